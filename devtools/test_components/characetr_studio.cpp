/*
 * Registers a component type with no fields or methods to expose.
 */
#include "devtools/test_components/characetr_studio.h"

ENGINE_DEFINE_TYPE(CharacetrStudio, "CharacetrStudio") {}

/*
 * Registers HidingPoint by name, adding no fields or methods.
 */
#include "core/environment/hiding_point.h"

ENGINE_DEFINE_TYPE(Corvale::Environment::HidingPoint, "HidingPoint") {}

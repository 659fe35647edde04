/*
 * Registers the abstract indicator type with the engine; subclasses supply the behaviour.
 */
#include "core/seams/direction_indicator.h"

ENGINE_DEFINE_TYPE(Corvale::Seams::DirectionIndicator, "DirectionIndicator") {}

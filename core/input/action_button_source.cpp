/*
 * Registers the abstract button type with no fields of its own.
 */
#include "core/input/action_button_source.h"

ENGINE_DEFINE_TYPE(Corvale::Input::ActionButtonSource, "ActionButtonSource") {}

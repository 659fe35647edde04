/*
 * Registers the abstract canvas switch type with the engine by name.
 */
#include "core/seams/player_canvas_switch.h"

ENGINE_DEFINE_TYPE(Corvale::Seams::PlayerCanvasSwitch, "PlayerCanvasSwitch") {}

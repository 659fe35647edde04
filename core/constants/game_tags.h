/*
 * Fixes the spelling of each object tag in one place as compile-time strings; a tag must match
 * exactly, and "Dynamic Environment" is the one value here that contains a space.
 */
#pragma once
// The tags the game's objects carry.
namespace Corvale::Constants {

struct GameTags {
    static constexpr const char* NPC = "Npc";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* WORLD_SPACE_UI_CAMERA = "WorldSpaceUICamera";
    static constexpr const char* KILL_RANGE_TRIGGER = "KillRangeTrigger";
    static constexpr const char* VISIBILITY_RANGE_TRIGGER = "VisibilityRangeTrigger";
    static constexpr const char* DYNAMIC_ENVIRONMENT = "Dynamic Environment";
};

}  // namespace Corvale::Constants

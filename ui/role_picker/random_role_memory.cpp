/*
 * Draws a role at even odds and swaps it when the same draw keeps coming, using static state
 * shared by all callers.
 */
#include "ui/role_picker/random_role_memory.h"

#include "core/level_management/level_data.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::UI {

using Managers::GameModes;

GameModes RandomRoleMemory::Pick() {
    const GameModes draw = Pellbrook::Utilities::RandomNumber::CheckProbability(0.5f)
                               ? GameModes::Crewmate
                               : GameModes::Imposter;
    // The memory starts as UnSet, which no draw equals, so the first draw always lands here.
    if (draw != _LastGameMode) {
        _LastGameMode = draw;
        _LastModeStreak = 0;
        return draw;
    }
    ++_LastModeStreak;
    return _LastModeStreak >= MAX_ALLOWED_RANDOM_MODE_STREAK
               ? LevelManagement::LevelData::GetOtherMode(draw)
               : draw;
}

void RandomRoleMemory::ResetForTests() {
    _LastGameMode = GameModes::UnSet;
    _LastModeStreak = 0;
}

}  // namespace Corvale::UI

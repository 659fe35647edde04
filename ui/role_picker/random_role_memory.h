#pragma once
// RandomRoleMemory: the role picker's random button, with a memory that lasts
// the whole run (across levels). Each pick draws CheckProbability(0.5):
// Crewmate on success, Imposter otherwise. A draw equal to the last one adds 1
// to the streak, and once the streak reaches MAX_ALLOWED_RANDOM_MODE_STREAK the
// other role is given instead; the memory keeps the draw, not the role given.
// A different draw is remembered with a streak of 0. So the third identical
// draw in a row, and every further one, is flipped until a different draw
// comes: imposter draws on three levels give imposter, imposter, crewmate.
#include "core/managers/game_mode.h"

namespace Corvale::UI {

class RandomRoleMemory {
public:
    static constexpr int MAX_ALLOWED_RANDOM_MODE_STREAK = 2;

    RandomRoleMemory() = delete;

    static Managers::GameModes Pick();

    static Managers::GameModes LastGameMode() { return _LastGameMode; }
    static int LastModeStreak() { return _LastModeStreak; }
    // Back to the start of a run: no draw remembered.
    static void ResetForTests();

private:
    static inline Managers::GameModes _LastGameMode = Managers::GameModes::UnSet;
    static inline int _LastModeStreak = 0;
};

}  // namespace Corvale::UI

#pragma once
// What the level records read of the player's chase controller, which the
// characters do not carry yet: once it exists it registers these two facts.
// While nothing is registered the records read "not chasing" and "no chase
// lost", and the first such read of the process logs one warning.
#include <functional>

namespace Corvale::LevelManagement {

struct CrewmatePlayerFacts {
    // The player's chase controller is chasing the imposter.
    static inline std::function<bool()> IsChasing;
    // Chases the player's chase controller lost in this level.
    static inline std::function<int()> ChaseLostCount;

    // Both facts unregistered, and the warning armed again (a fresh process).
    static void Clear() {
        IsChasing = nullptr;
        ChaseLostCount = nullptr;
        warnedMissing = false;
    }

    // Whether the missing chase controller has been reported.
    static inline bool warnedMissing = false;
};

}  // namespace Corvale::LevelManagement

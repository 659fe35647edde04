#pragma once
// What the interface hides when the player is revived: the mission progress
// bar and the gem label.
#include <functional>

namespace Corvale::Seams {

struct RevivePresentationSeam {
    static inline std::function<void()> HideMissionProgress;
    static inline std::function<void()> HideGemLabel;
};

}  // namespace Corvale::Seams

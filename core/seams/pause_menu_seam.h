#pragma once
// The pause menu lives in the interface; the application object reaches it
// through this one seam, which the menu fills when it is created.
//   CanOpen: a pause menu exists and the level is started and not completed.
//   Open:    shows the pause menu (which pauses the game again).
#include <functional>

namespace Corvale::Seams {

struct PauseMenuSeam {
    static inline std::function<bool()> CanOpen;
    static inline std::function<void()> Open;
};

}  // namespace Corvale::Seams

#pragma once
// Input and Screen: static read access to the current world's input system
// for game code (see input_system.h for the rules). Without a current world
// they read as no touches, zero axes and released buttons.
#include <string_view>
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class Input {
public:
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    // The touch at `index` in the list; an index out of range logs an error
    // and gives a default touch.
    static Touch GetTouch(int index);
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

class Screen {
public:
    static float Width();
    static float Height();
    static float Dpi();
};

}  // namespace engine

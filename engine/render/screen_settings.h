#pragma once
// ScreenSettings: the size of the screen the world is shown on, in pixels.
// Cameras take their aspect and pixel coordinates from it. The host (the
// program or a test) sets it; a world starts at kDefaultWidth x kDefaultHeight.
#include "engine/core/world_system.h"

namespace engine {

class ScreenSettings final : public WorldSystem {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit ScreenSettings(World& world) : WorldSystem(world) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }
    // Sizes below one pixel are refused (logged) and change nothing.
    bool SetSize(int width, int height);

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
};

}  // namespace engine

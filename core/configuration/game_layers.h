#pragma once
// Physics layer numbers of the game's objects.
namespace Corvale::Configuration {

struct GameLayers {
    static constexpr int CHARACTERS = 8;
    static constexpr int ENVIRONMENT = 9;
    static constexpr int GROUND = 10;
    static constexpr int WALL = 11;
    static constexpr int WORLDSPACE_UI = 12;
    static constexpr int HINGE_DOOR = 24;
};

}  // namespace Corvale::Configuration

#pragma once
// The game's start: the earliest start-up stage (before the first scene
// exists) and the first scene, the loading screen at build index 0.
namespace engine {
class World;
}

namespace Corvale::Managers {

struct Startup {
    // The role back to UnSet and its listeners gone; the layer masks loaded.
    static void RunEarliestStage();
    // The earliest stage, then the loading scene; false when it cannot load.
    static bool Boot(engine::World& world);
};

}  // namespace Corvale::Managers

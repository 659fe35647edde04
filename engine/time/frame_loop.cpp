/*
 * Drives one frame of a world by calling its hooks and its systems' phases in a fixed order. A
 * phase finishes for all systems before the next begins, so every simulation in a step is done
 * before any OnAfterPhysicsStep runs.
 */
#include "engine/time/frame_loop.h"

#include "engine/core/world.h"

namespace engine {
namespace {

template <typename Phase>
void ForEachSystem(World& world, Phase phase) {
    // Systems may be added while a phase runs; walk a copy.
    const std::vector<WorldSystem*> systems = world.Systems();
    for (WorldSystem* system : systems) phase(*system);
}

}  // namespace

void RunFrame(World& world, double realDelta) {
    world.MakeCurrent();
    Clock& clock = world.clock();
    clock.BeginFrame(realDelta);

    int steps = 0;
    while (clock.PhysicsStepDue() && steps < clock.MaxPhysicsStepsPerFrame()) {
        clock.BeginPhysicsStep();
        world.RunPhysicsStepHooks();
        const float step = clock.FixedDeltaTime();
        ForEachSystem(world, [step](WorldSystem& s) { s.OnPhysicsSimulate(step); });
        ForEachSystem(world, [](WorldSystem& s) { s.OnAfterPhysicsStep(); });
        clock.EndPhysicsStep();
        ++steps;
    }
    // A step still due here means the cap ended the loop.
    if (clock.PhysicsStepDue()) clock.DropPhysicsBacklog();

    ForEachSystem(world, [](WorldSystem& s) { s.OnFrameInput(); });
    world.RunStarts();
    world.RunUpdates();
    ForEachSystem(world, [](WorldSystem& s) { s.OnFrameTimers(); });
    world.RunLateUpdates();
    ForEachSystem(world, [](WorldSystem& s) { s.OnEndOfFrame(); });
    world.ProcessDeferredDestroys();
}

}  // namespace engine

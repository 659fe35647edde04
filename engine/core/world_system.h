#pragma once
// WorldSystem: a per-world service that takes part in the frame (physics,
// input, routines, delayed calls, tweens, ...). Modules add theirs lazily with
// World::System<T>(). Within a phase, systems run by PhaseOrder (lower first),
// then by the order they were added.
namespace engine {

class Behaviour;
class Object;
class World;

class WorldSystem {
public:
    explicit WorldSystem(World& world) : _world(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    World& world() const { return _world; }
    virtual int PhaseOrder() const { return 0; }

    // 1. After the physics-step hooks of one step: simulation and contacts.
    virtual void OnPhysicsSimulate(float /*step*/) {}
    // 1. After the simulation of one step: routines waiting for the step.
    virtual void OnAfterPhysicsStep() {}
    // 2. The frame's input.
    virtual void OnFrameInput() {}
    // 5. After the frame hooks: routines, delayed calls, tweens.
    virtual void OnFrameTimers() {}
    // 6. After the late hooks, before deferred destruction.
    virtual void OnEndOfFrame() {}

    // A scene is about to replace the loaded ones: every pending delayed call
    // and tween dies here, but those the engine marks as surviving.
    virtual void OnSceneChange() {}

    // A behaviour's object stopped being active in the hierarchy (or is being
    // destroyed).
    virtual void OnBehaviourDeactivated(Behaviour& /*behaviour*/) {}
    // An object (game object or component) is about to be freed.
    virtual void OnObjectDestroyed(Object& /*object*/) {}

private:
    World& _world;
};

}  // namespace engine

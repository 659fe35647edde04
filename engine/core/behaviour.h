#pragma once
// Behaviour: a component with an enabled flag and lifecycle hooks.
//
// Hook          | When it runs
// --------------|-------------------------------------------------------------
// OnCreate      | Once, when the component first lives in an active hierarchy:
//               | at AddComponent on an active object, inside a scene load or
//               | a clone (after every object of the batch exists and has its
//               | fields), or when an inactive object is first activated. An
//               | object created inactive gives its components no hook until
//               | then. A disabled component still gets OnCreate.
// OnActivate    | Right after OnCreate, and whenever the component becomes
//               | active and enabled again (object activated, SetEnabled(true)).
// OnStart       | Once, in the frame's start phase, before the first OnUpdate,
//               | only once the component is active and enabled. A component
//               | created during a frame's updates starts in the next frame.
// OnPhysicsStep | Every physics step while active, enabled and started.
// OnUpdate      | Every frame while active, enabled and started.
// OnLateUpdate  | After the frame's timers, while active, enabled and started.
// OnDeactivate  | Synchronously when it stops being active and enabled (object
//               | or a parent deactivated, SetEnabled(false), destruction).
// OnDestroy     | Once, when the component is destroyed, if OnCreate ran.
//
// Order: within one phase hooks run by ExecutionOrder() (lower first), then by
// creation order. Batches (scene loads, clones) run OnCreate in that order too.
// Deactivation and activation of a hierarchy visit the object, then its
// children, depth first. Destroying a hierarchy runs every OnDeactivate of the
// hierarchy first, then every OnDestroy, both parents first.
//
// A hook that throws is logged with its object's name; the frame goes on.
// Components of an object whose destruction is pending get no more frame,
// physics or late hooks. Routines of a component end when its object is
// deactivated or destroyed (not when only the component is disabled).
#include "engine/core/component.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
    ENGINE_TYPE(Behaviour, Component)
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    // Per-type order of hooks within a phase; lower runs first.
    virtual int ExecutionOrder() const { return 0; }

protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Physics callbacks (delivered by the physics module).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class HookDispatch;

    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _activeHooked = false;  // OnActivate ran without a matching OnDeactivate
};

}  // namespace engine

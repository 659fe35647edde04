#pragma once
// HookDispatch: the one place that calls a behaviour's lifecycle and physics
// hooks. Every call is guarded: an exception is logged as an error naming the
// hook, the component's type and its object, and the caller goes on.
#include <exception>
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {

class HookDispatch {
public:
    static void Create(Behaviour& b) {
        Guard(b, "OnCreate", [&] { b.OnCreate(); });
    }
    static void Activate(Behaviour& b) {
        Guard(b, "OnActivate", [&] { b.OnActivate(); });
    }
    static void Start(Behaviour& b) {
        Guard(b, "OnStart", [&] { b.OnStart(); });
    }
    static void PhysicsStep(Behaviour& b) {
        Guard(b, "OnPhysicsStep", [&] { b.OnPhysicsStep(); });
    }
    static void Update(Behaviour& b) {
        Guard(b, "OnUpdate", [&] { b.OnUpdate(); });
    }
    static void LateUpdate(Behaviour& b) {
        Guard(b, "OnLateUpdate", [&] { b.OnLateUpdate(); });
    }
    static void Deactivate(Behaviour& b) {
        Guard(b, "OnDeactivate", [&] { b.OnDeactivate(); });
    }
    static void Destroy(Behaviour& b) {
        Guard(b, "OnDestroy", [&] { b.OnDestroy(); });
    }
    static void ApplicationPause(Behaviour& b, bool paused) {
        Guard(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    }
    static void ApplicationFocus(Behaviour& b, bool focused) {
        Guard(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); });
    }
    static void TriggerEnter(Behaviour& b, Collider& other) {
        Guard(b, "OnTriggerEnter", [&] { b.OnTriggerEnter(other); });
    }
    static void TriggerStay(Behaviour& b, Collider& other) {
        Guard(b, "OnTriggerStay", [&] { b.OnTriggerStay(other); });
    }
    static void TriggerExit(Behaviour& b, Collider& other) {
        Guard(b, "OnTriggerExit", [&] { b.OnTriggerExit(other); });
    }
    static void CollisionEnter(Behaviour& b, const Collision& c) {
        Guard(b, "OnCollisionEnter", [&] { b.OnCollisionEnter(c); });
    }
    static void CollisionStay(Behaviour& b, const Collision& c) {
        Guard(b, "OnCollisionStay", [&] { b.OnCollisionStay(c); });
    }
    static void CollisionExit(Behaviour& b, const Collision& c) {
        Guard(b, "OnCollisionExit", [&] { b.OnCollisionExit(c); });
    }

    // Runs `body` and logs what it throws, naming `what` and the component.
    template <typename F>
    static void Guard(const Component& component, std::string_view what, F&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            Report(component, what, error.what());
        } catch (...) {
            Report(component, what, "unknown exception");
        }
    }

private:
    static void Report(const Component& component, std::string_view what, std::string_view message);
};

}  // namespace engine

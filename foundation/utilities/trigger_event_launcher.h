#pragma once
// TriggerEventLauncher: relays the trigger notifications of its own object's
// volume to listeners in code. Each event carries (the relay's own object,
// the other collider) as handles: a collider destroyed inside the volume is
// still reported, by a handle that reads none but equals the one its enter
// carried.
//
// Plain mode: every enter, stay and exit the physics delivers is raised as it
// comes. A collider disabled, deactivated or destroyed inside the volume
// leaves without an exit.
//
// Advanced mode (m_UseAdvanceCheckForExit): enter and stay are raised as in
// plain mode; the volume's own exit notification is ignored. Instead, after
// every physics step, each collider that reported a stay in the step before
// but none in this one gets an exit, in the order of the previous step's
// list: one step after it stops staying, however it left (moved out,
// disabled, deactivated or destroyed), and also when another collider
// arrived in the same step. The check runs while the relay is active and
// enabled; deactivating the relay forgets the colliders it listed, so a later
// activation starts afresh (the physics gives fresh enters).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class Collider;
}

namespace Pellbrook::Utilities {

class TriggerEventLauncher : public engine::Behaviour {
    ENGINE_TYPE(TriggerEventLauncher, engine::Behaviour)
public:
    using TriggerEvent =
        engine::Event<engine::Ref<engine::GameObject>, engine::Ref<engine::Collider>>;

    bool m_UseAdvanceCheckForExit = false;

    TriggerEvent OnTriggerEnterEvent;
    TriggerEvent OnTriggerStayEvent;
    TriggerEvent OnTriggerExitEvent;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine CheckExitsAfterEachStep();
    engine::Ref<engine::GameObject> Self() {
        return engine::Ref<engine::GameObject>(&gameObject());
    }

    // Colliders that reported a stay in the current step, and in the step before.
    std::vector<engine::Ref<engine::Collider>> _inTouch;
    std::vector<engine::Ref<engine::Collider>> _inTouchPrevious;
    engine::RoutineHandle _exitCheck;
};

}  // namespace Pellbrook::Utilities

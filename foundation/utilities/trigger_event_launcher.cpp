/*
 * Passes trigger callbacks on to code listeners, with two ways to detect an exit. In plain mode
 * the physics callback raises it. In advanced mode OnTriggerStay gathers colliders in a list, and
 * a routine that resumes after each physics step compares that list with the one from the step
 * before.
 */
#include "foundation/utilities/trigger_event_launcher.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace Pellbrook::Utilities {

ENGINE_DEFINE_TYPE(TriggerEventLauncher, "TriggerEventLauncher") {
    type.Field("m_UseAdvanceCheckForExit", &TriggerEventLauncher::m_UseAdvanceCheckForExit);
}

void TriggerEventLauncher::OnActivate() {
    // Set the flag before activation: the routine starts only here, while the stay and exit
    // handlers read the flag on each call.
    if (m_UseAdvanceCheckForExit)
        _exitCheck = engine::StartRoutine(*this, CheckExitsAfterEachStep());
}

void TriggerEventLauncher::OnDeactivate() {
    _exitCheck.Stop();
    _inTouch.clear();
    _inTouchPrevious.clear();
}

void TriggerEventLauncher::OnTriggerEnter(engine::Collider& other) {
    OnTriggerEnterEvent.Raise(Self(), engine::Ref<engine::Collider>(&other));
}

void TriggerEventLauncher::OnTriggerStay(engine::Collider& other) {
    const engine::Ref<engine::Collider> collider(&other);
    // The search keeps a collider in the list once, so repeated stays in one step cannot lead to
    // several exits.
    if (m_UseAdvanceCheckForExit &&
        std::find(_inTouch.begin(), _inTouch.end(), collider) == _inTouch.end()) {
        _inTouch.push_back(collider);
    }
    OnTriggerStayEvent.Raise(Self(), collider);
}

void TriggerEventLauncher::OnTriggerExit(engine::Collider& other) {
    if (m_UseAdvanceCheckForExit) return;
    OnTriggerExitEvent.Raise(Self(), engine::Ref<engine::Collider>(&other));
}

engine::Routine TriggerEventLauncher::CheckExitsAfterEachStep() {
    for (;;) {
        co_await engine::WaitPhysicsStep{};
        // By index: a listener may deactivate the relay, which empties the lists.
        for (size_t i = 0; i < _inTouchPrevious.size(); ++i) {
            // This must be a copy: a listener that deactivates the relay clears the vector, and a
            // reference into it would dangle during the raise.
            const engine::Ref<engine::Collider> collider = _inTouchPrevious[i];
            // With A and B listed a step ago and only B now, A gets its exit here.
            if (std::find(_inTouch.begin(), _inTouch.end(), collider) == _inTouch.end()) {
                OnTriggerExitEvent.Raise(Self(), collider);
            }
        }
        // The step's list becomes the previous one; the next step fills an empty list.
        _inTouchPrevious.swap(_inTouch);
        _inTouch.clear();
    }
}

}  // namespace Pellbrook::Utilities

/*
 * Flips a component's enabled flag and runs the matching activate or deactivate hook, provided the
 * component is created and its object active in the hierarchy.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/hook_dispatch.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_created || !gameObject().ActiveInHierarchy()) return;
    if (enabled && !_activeHooked) {
        // Set before the hook runs, so a SetEnabled(false) made inside it sees the flag and
        // deactivates.
        _activeHooked = true;
        HookDispatch::Activate(*this);
    } else if (!enabled && _activeHooked) {
        _activeHooked = false;
        HookDispatch::Deactivate(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && gameObject().ActiveInHierarchy();
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Behaviour, "Behaviour") {
    type.Property("enabled", &engine::Behaviour::Enabled, &engine::Behaviour::SetEnabled);
}

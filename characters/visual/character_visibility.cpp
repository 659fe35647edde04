#include "characters/visual/character_visibility.h"

#include "characters/controllers/character_controller.h"
#include "engine/core/game_object.h"

namespace Corvale::Character::Visual {

bool CharacterVisibility::SetVisibility(bool visible, bool /*instant*/) {
    if (visible) {
        const auto* body = GetComponent<Controllers::CharacterController>();
        if (!body || !body->IsSpawned()) return false;
    }
    const VisibilityState target = visible ? VisibilityState::Visible : VisibilityState::Invisible;
    if (_visibilityState == target) return true;
    _visibilityState = target;
    _currentAlpha = visible ? 1.0f : 0.0f;
    CharacterVisibilityChanged.Raise();
    return true;
}

}  // namespace Corvale::Character::Visual

ENGINE_DEFINE_TYPE(Corvale::Character::Visual::CharacterVisibility, "CharacterVisibility") {
    using Corvale::Character::Visual::CharacterVisibility;
    type.Property("CurrentAlpha", &CharacterVisibility::CurrentAlpha);
}

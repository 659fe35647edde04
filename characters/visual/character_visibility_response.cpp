/*
 * Ties an attachment component to the CharacterVisibility above it. Creation finds the source and
 * subscribes, and each change event then reaches the subclass through the virtual
 * OnCharacterVisibilityChanged. With no source, an error is logged and nothing is subscribed.
 */
#include "characters/visual/character_visibility_response.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Corvale::Character::Visual {

void CharacterVisibilityResponse::OnCreate() {
    m_CharacterVisibility = GetComponentInParent<CharacterVisibility>(true);
    CharacterVisibility* visibility = m_CharacterVisibility.Get();
    if (!visibility) {
        engine::Log::Error("{} on '{}': no CharacterVisibility on the object or a parent",
                           GetType().Name(), Name());
        return;
    }
    // A subclass that overrides OnCreate must call this one to be subscribed. The handler is not
    // called here for the state at creation.
    visibility->CharacterVisibilityChanged.Add(*this, [this] { OnCharacterVisibilityChanged(); });
}

CharacterVisibility::VisibilityState CharacterVisibilityResponse::VisibilityState() const {
    const CharacterVisibility* visibility = m_CharacterVisibility.Get();
    return visibility ? visibility->State() : CharacterVisibility::VisibilityState::Visible;
}

}  // namespace Corvale::Character::Visual

ENGINE_DEFINE_TYPE(Corvale::Character::Visual::CharacterVisibilityResponse,
                   "CharacterVisibilityResponse") {
    using Corvale::Character::Visual::CharacterVisibilityResponse;
    type.Field("m_CharacterVisibility", &CharacterVisibilityResponse::m_CharacterVisibility);
}

#pragma once
// CharacterVisibilityResponse: the base of the small components that switch a
// character's attachments on and off as its visibility changes.
//
// At creation it takes the CharacterVisibility on its own object or the
// nearest parent into m_CharacterVisibility (replacing any authored value) and
// calls OnCharacterVisibilityChanged on every change of it, for the rest of
// its life (also while disabled). Subclasses read the state from
// m_CharacterVisibility.
#include "characters/visual/character_visibility.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Corvale::Character::Visual {

class CharacterVisibilityResponse : public engine::Behaviour {
    ENGINE_TYPE(CharacterVisibilityResponse, engine::Behaviour)
public:
    engine::Ref<CharacterVisibility> m_CharacterVisibility;

    virtual void OnCharacterVisibilityChanged() = 0;

protected:
    void OnCreate() override;
    // The visibility's state; Visible when there is none.
    CharacterVisibility::VisibilityState VisibilityState() const;
};

}  // namespace Corvale::Character::Visual

#pragma once
// CharacterSkin: the per-character skin switcher. For now it shows no model:
// it gives no animation controller and no hand mount, and its blinks do
// nothing; the skin models come with the skin work.
//
// Which skin is worn: at creation DefaultSkin and the worn skin are
// m_DefaultSkin. SetSkin wears another (CreateNew and Devil both wear Devil);
// SetDefaultSkin changes DefaultSkin only.
#include "characters/data/crewmate_type.h"
#include "characters/data/skin.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace Corvale::Character::Skins {

class CharacterSkin : public engine::Behaviour {
    ENGINE_TYPE(CharacterSkin, engine::Behaviour)
public:
    // Authored.
    Skin m_DefaultSkin = Skin::CreateNew;

    // The shown model's animation controller; none.
    engine::Animator* ActiveAnimator() const { return nullptr; }
    // The shown model's right-hand weapon mount; none.
    engine::Transform* GetRightHandContainer() const { return nullptr; }
    Skin CurrentSkin() const { return _currentSkin; }
    Skin DefaultSkin() const { return _defaultSkin; }
    void SetDefaultSkin(Skin skin) { _defaultSkin = skin; }
    void SetSkin(Skin skin);

    void BlinkSkin(Skin /*skin*/, int /*repeat*/, engine::Color /*start*/, engine::Color /*end*/,
                   float /*duration*/) {}
    void StopBlinkSkin(Skin /*skin*/, bool /*resetColor*/) {}

protected:
    void OnCreate() override;

private:
    Skin _defaultSkin = Skin::CreateNew;
    Skin _currentSkin = Skin::CreateNew;
};

}  // namespace Corvale::Character::Skins

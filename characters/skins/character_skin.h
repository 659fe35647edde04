#pragma once
// CharacterSkin: the per-character skin switcher. For now it shows no model:
// it gives no animation controller and no hand mount, and its blinks do
// nothing; the skin models come with the skin work.
#include "characters/data/crewmate_type.h"
#include "characters/data/skin.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace Corvale::Character::Skins {

class CharacterSkin : public engine::Behaviour {
    ENGINE_TYPE(CharacterSkin, engine::Behaviour)
public:
    // The shown model's animation controller; none.
    engine::Animator* ActiveAnimator() const { return nullptr; }
    // The shown model's right-hand weapon mount; none.
    engine::Transform* GetRightHandContainer() const { return nullptr; }
    Skin CurrentSkin() const { return Skin::CreateNew; }

    void BlinkSkin(Skin /*skin*/, int /*repeat*/, engine::Color /*start*/, engine::Color /*end*/,
                   float /*duration*/) {}
    void StopBlinkSkin(Skin /*skin*/, bool /*resetColor*/) {}
};

}  // namespace Corvale::Character::Skins

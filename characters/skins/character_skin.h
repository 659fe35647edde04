#pragma once
// CharacterSkin: the per-character skin switcher. For now it shows no model:
// it gives no animation controller and no hand mount, and its blinks do
// nothing; the skin models come with the skin work.
//
// Which skin is worn: at creation DefaultSkin and the worn skin are
// m_DefaultSkin. SetSkin wears another (CreateNew and Devil both wear Devil);
// SetDefaultSkin changes DefaultSkin only.
//
// Equipment: the switcher keeps the list of equipment shown, in the order it
// was shown, each once. EnableEquipment adds to it; DisableEquipment and
// DropEquipment (the shield thrown off, with a force away from a point)
// remove from it. No equipment model exists yet, so nothing else changes.
#include <vector>

#include "characters/data/crewmate_type.h"
#include "characters/data/equipment.h"
#include "characters/data/skin.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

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

    const std::vector<Equipment>& CurrentActiveEquipments() const { return _activeEquipments; }
    bool IsEquipmentActive(Equipment equipment) const;
    void EnableEquipment(Equipment equipment);
    void DisableEquipment(Equipment equipment);
    // Throws the equipment off with `force` along the direction from `sourcePoint` to the
    // character.
    void DropEquipment(Equipment equipment, float force, engine::Vec3 sourcePoint);

protected:
    void OnCreate() override;

private:
    Skin _defaultSkin = Skin::CreateNew;
    Skin _currentSkin = Skin::CreateNew;
    std::vector<Equipment> _activeEquipments;
};

}  // namespace Corvale::Character::Skins

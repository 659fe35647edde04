#include "characters/skins/character_skin.h"

#include <algorithm>

namespace Corvale::Character::Skins {

void CharacterSkin::OnCreate() {
    _defaultSkin = m_DefaultSkin;
    _currentSkin = m_DefaultSkin;
}

void CharacterSkin::SetSkin(Skin skin) {
    _currentSkin = static_cast<int>(skin) < static_cast<int>(Skin::Punk2) ? Skin::Devil : skin;
}

bool CharacterSkin::IsEquipmentActive(Equipment equipment) const {
    return std::ranges::find(_activeEquipments, equipment) != _activeEquipments.end();
}

void CharacterSkin::EnableEquipment(Equipment equipment) {
    if (!IsEquipmentActive(equipment)) _activeEquipments.push_back(equipment);
}

void CharacterSkin::DisableEquipment(Equipment equipment) {
    std::erase(_activeEquipments, equipment);
}

void CharacterSkin::DropEquipment(Equipment equipment, float /*force*/,
                                  engine::Vec3 /*sourcePoint*/) {
    // No model to throw yet: dropped equipment is no longer worn.
    DisableEquipment(equipment);
}

}  // namespace Corvale::Character::Skins

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::CharacterSkin, "CharacterSkin") {
    using Corvale::Character::Skins::CharacterSkin;
    type.Field("m_DefaultSkin", &CharacterSkin::m_DefaultSkin);
    type.Method("SetSkin", &CharacterSkin::SetSkin);
}

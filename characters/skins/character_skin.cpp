#include "characters/skins/character_skin.h"

namespace Corvale::Character::Skins {

void CharacterSkin::OnCreate() {
    _defaultSkin = m_DefaultSkin;
    _currentSkin = m_DefaultSkin;
}

void CharacterSkin::SetSkin(Skin skin) {
    _currentSkin = static_cast<int>(skin) < static_cast<int>(Skin::Punk2) ? Skin::Devil : skin;
}

}  // namespace Corvale::Character::Skins

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::CharacterSkin, "CharacterSkin") {
    using Corvale::Character::Skins::CharacterSkin;
    type.Field("m_DefaultSkin", &CharacterSkin::m_DefaultSkin);
    type.Method("SetSkin", &CharacterSkin::SetSkin);
}

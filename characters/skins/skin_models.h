#pragma once
// SkinModels: the root of a models template (content/templates/skins/): the
// skin models and equipment models a character may show, laid out as the
// template's children, with the lists that name them. A skin switcher whose
// m_Models names such a template and which lists no model of its own copies
// the template under itself at creation and takes over these lists (see
// character_skin.h); one models template then serves every character.
#include <vector>

#include "characters/skins/skin_model_data.h"
#include "engine/core/behaviour.h"

namespace Corvale::Character::Skins {

class SkinModels : public engine::Behaviour {
    ENGINE_TYPE(SkinModels, engine::Behaviour)
public:
    std::vector<CharacterSkinData> m_SkinData;
    std::vector<CharacterEquipmentData> m_EquipmentData;
    std::vector<engine::Ref<engine::Renderer>> m_AllRenderers;
};

}  // namespace Corvale::Character::Skins

/*
 * Registers SkinModels with its skin, equipment and renderer lists as named fields of the type.
 */
#include "characters/skins/skin_models.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::SkinModels, "SkinModels") {
    using Corvale::Character::Skins::SkinModels;
    type.Field("m_SkinData", &SkinModels::m_SkinData);
    type.Field("m_EquipmentData", &SkinModels::m_EquipmentData);
    type.Field("m_AllRenderers", &SkinModels::m_AllRenderers);
}

/*
 * Registers three model records with the engine's type system, each field under its own string
 * name. CharacterSkinData holds a list of SkinRenderer entries and CharacterEquipmentData a single
 * one, so one record serves both.
 */
#include "characters/skins/skin_model_data.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::SkinRenderer, "SkinRenderer") {
    using Corvale::Character::Skins::SkinRenderer;
    type.Field("m_Renderer", &SkinRenderer::m_Renderer);
    type.Field("m_NormalMaterial", &SkinRenderer::m_NormalMaterial);
    // The cached copies are not registered, since SetCachedMaterials fills them at run time.
    type.Field("m_FadeMaterial", &SkinRenderer::m_FadeMaterial);
}

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::CharacterSkinData, "CharacterSkinData") {
    using Corvale::Character::Skins::CharacterSkinData;
    type.Field("m_SkinName", &CharacterSkinData::m_SkinName);
    type.Field("m_SkinRoot", &CharacterSkinData::m_SkinRoot);
    type.Field("m_SkinRenderers", &CharacterSkinData::m_SkinRenderers);
}

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::CharacterEquipmentData, "CharacterEquipmentData") {
    using Corvale::Character::Skins::CharacterEquipmentData;
    type.Field("m_EquipmentName", &CharacterEquipmentData::m_EquipmentName);
    type.Field("m_SkinRenderer", &CharacterEquipmentData::m_SkinRenderer);
}

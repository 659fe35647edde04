#pragma once
// The records a skin switcher lists its models with.
//
// SkinRenderer: one renderer of a model with its two authored materials, the
// normal one and the fade one (drawn while the character is not fully
// visible), and the per-character copies of both that the switcher makes each
// time the model or equipment is shown (none until then). Alpha, blink and the
// visibility switch write only the copies, never the shared materials.
//
// CharacterSkinData: one model: its skin, its root and its renderers.
// CharacterEquipmentData: one equipment model (sword, rifle, shield, bat) and
// its renderer.
#include <vector>

#include "characters/data/equipment.h"
#include "characters/data/skin.h"
#include "characters/skins/skin_root.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Corvale::Character::Skins {

struct SkinRenderer {
    ENGINE_RECORD(SkinRenderer)
    engine::Ref<engine::Renderer> m_Renderer;
    engine::Ref<engine::Material> m_NormalMaterial;
    engine::Ref<engine::Material> m_FadeMaterial;

    engine::Renderer* Renderer() const { return m_Renderer.Get(); }
    engine::Material* NormalMaterial() const { return m_NormalMaterial.Get(); }
    engine::Material* FadedMaterial() const { return m_FadeMaterial.Get(); }
    engine::Material* CachedFadeMaterial() const { return _cachedFadeMaterial.Get(); }
    engine::Material* CachedNormalMaterial() const { return _cachedNormalMaterial.Get(); }
    void SetCachedMaterials(engine::Ref<engine::Material> normal,
                            engine::Ref<engine::Material> fade) {
        _cachedNormalMaterial = std::move(normal);
        _cachedFadeMaterial = std::move(fade);
    }

private:
    engine::Ref<engine::Material> _cachedFadeMaterial;
    engine::Ref<engine::Material> _cachedNormalMaterial;
};

struct CharacterSkinData {
    ENGINE_RECORD(CharacterSkinData)
    Skin m_SkinName = Skin::CreateNew;
    engine::Ref<SkinRoot> m_SkinRoot;
    std::vector<SkinRenderer> m_SkinRenderers;

    Skin SkinName() const { return m_SkinName; }
    std::vector<SkinRenderer>& SkinRenderers() { return m_SkinRenderers; }
};

// The common base of the records named by an enumeration value.
struct EnumBasedData {};

struct CharacterEquipmentData : EnumBasedData {
    ENGINE_RECORD(CharacterEquipmentData)
    Equipment m_EquipmentName = Equipment::CreateNew;
    SkinRenderer m_SkinRenderer;

    Equipment EquipmentName() const { return m_EquipmentName; }
    SkinRenderer& GetSkinRenderer() { return m_SkinRenderer; }
};

}  // namespace Corvale::Character::Skins

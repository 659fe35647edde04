#pragma once
// CharacterSkin: the per-character skin switcher. It holds every skin model
// the character may wear (its children) and shows exactly one from its start
// on; it gives the body the shown model's animation controller and weapon
// mounts, switches the model between its normal and fade materials as the
// character's visibility changes, writes the visibility alpha into the fade
// materials, blinks the model on damage, shows and drops the equipment models
// and hands every shown renderer to the character's outline drawer.
//
// Models: m_SkinData, m_EquipmentData and m_AllRenderers list them. When the
// switcher lists no model and m_Models names a models template
// (skin_models.h), it copies that template's children under itself at
// creation and takes over the template's lists.
//
// At creation: the outline drawer is the one on the parent object (may be
// none); DefaultSkin and the worn skin are the skin manager's crewmate skin
// for the body when m_RandomSkinOnStartup (m_DefaultSkin when the manager has
// none to give), else m_DefaultSkin; every renderer object and every child
// object is deactivated.
// When it starts: the worn model is loaded and the switcher follows the
// visibility's changes; it stops following while deactivated and follows
// again when activated (so a character hidden and shown again keeps fading).
//
// Loading a model: its root is activated and every other model root
// deactivated (the equipment keeps its state); its renderers' objects are
// activated, fresh copies of both materials made ("<source>(Cached)"); the
// normal copy is drawn without a visibility component, while Visible, or on a
// bonus level, else the fade copy at the current alpha; with a visibility
// component every renderer is handed to the outline drawer. Unloading puts
// every renderer back on its authored normal material and deactivates it.
// SetSkin: values below Punk2 (CreateNew, Devil) wear Devil; the shown model
// becomes the previous one and is unloaded, the new one loaded. A skin with no
// model of this character shows none (a warning line).
//
// Equipment: the list of equipment shown, each once, in the order shown.
// EnableEquipment lists it, shows its model with fresh copies (normal or fade
// as the visibility stands) and hands it to the outline drawer;
// DisableEquipment unlists it, back to normal material, hidden. DropEquipment
// (shown equipment only) unlists it, back to normal material, detaches it from
// the character, turns on its box collider, makes its rigid body dynamic with
// gravity and throws it with an impulse of `force` along the direction from
// `sourcePoint` to the character. Equipment with no model is listed only.
//
// Blink: BlinkSkin animates the blink factor of the skin's renderers from 0
// to 1 over duration / repeat x 0.5 seconds, back and forth 2 x repeat times,
// then writes 0 (a repeat below 1 counts as 1; a new blink replaces the
// running one). StopBlinkSkin ends it and writes 0. The colours take no part.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "characters/data/equipment.h"
#include "characters/data/skin.h"
#include "characters/skins/skin_model_data.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/outline/outline_drawer.h"
#include "engine/tween/tween.h"

namespace Corvale::Character::Controllers {
class CharacterController;
}
namespace Corvale::Character::Visual {
class CharacterVisibility;
}

namespace Corvale::Character::Skins {

class CharacterSkin : public engine::Behaviour {
    ENGINE_TYPE(CharacterSkin, engine::Behaviour)
public:
    // Authored.
    bool m_RandomSkinOnStartup = false;
    Skin m_DefaultSkin = Skin::CreateNew;
    engine::Ref<engine::GameObject> m_Models;
    std::vector<CharacterSkinData> m_SkinData;
    std::vector<CharacterEquipmentData> m_EquipmentData;
    std::vector<engine::Ref<engine::Renderer>> m_AllRenderers;
    engine::Ref<Visual::CharacterVisibility> m_CharacterVisibility;
    engine::Ref<Controllers::CharacterController> m_CharacterController;

    // Shader property ids of "_BaseColor", "_BlinkColor" and "_BlinkFactor".
    static int ColorId();
    static int BlinkColorId();
    static int BlinkFactorId();

    // The shown model's animation controller, or none.
    engine::Animator* ActiveAnimator() const { return _activeAnimator.Get(); }
    // The shown model's weapon mounts, or none.
    engine::Transform* GetRightHandContainer() const;
    engine::Transform* GetLeftHandContainer() const;

    Skin CurrentSkin() const { return _currentSkin; }
    Skin PreviousSkin() const { return _previousSkin; }
    const CharacterSkinData* CurrentSkinData() const { return Entry(_currentSkinData); }
    const CharacterSkinData* PreviousSkinData() const { return Entry(_previousSkinData); }
    Skin DefaultSkin() const { return _defaultSkin; }
    void SetDefaultSkin(Skin skin) { _defaultSkin = skin; }
    void SetSkin(Skin skin);

    // The first entry with that name, or none.
    CharacterSkinData* GetSkinData(Skin skin);
    CharacterEquipmentData* GetEquipmentData(Equipment equipment);

    void BlinkSkin(Skin skin, int repeat, engine::Color start, engine::Color end, float duration);
    void StopBlinkSkin(Skin skin, bool resetColor);

    const std::vector<Equipment>& CurrentActiveEquipments() const { return _activeEquipments; }
    std::vector<CharacterEquipmentData*> CurrentActiveEquipmentsData();
    bool IsEquipmentActive(Equipment equipment) const;
    void EnableEquipment(Equipment equipment);
    void DisableEquipment(Equipment equipment);
    void DisableAllActiveEquipments();
    void DropEquipment(Equipment equipment, float force, engine::Vec3 sourcePoint);

    // Writes the visibility's alpha into the fade copies of the shown model and
    // of the shown equipment (nothing without a visibility component).
    void UpdateSkinMaterialParameters();

    // The fade copy's "_BaseColor" with `alpha`; "_BlinkFactor" of both copies.
    static void SetSkinRendererAlpha(SkinRenderer& renderer, float alpha);
    static void SetSkinRendererBlinkFactor(SkinRenderer& renderer, float factor);
    // Hands the renderer to the outline drawer the first time it is seen.
    void AddNewRenderer(engine::Renderer& renderer);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;

private:
    using Copies = std::pair<std::unique_ptr<engine::Material>, std::unique_ptr<engine::Material>>;

    const CharacterSkinData* Entry(int index) const;
    int IndexOf(Skin skin) const;
    void TakeModelsFromTemplate();
    void LoadCurrentSkin();
    void UnloadPreviousSkin();
    void MakeCopies(SkinRenderer& renderer);
    // The normal copy, or the fade copy at the current alpha when `faded`.
    static void Draw(SkinRenderer& renderer, bool faded, float alpha);
    bool FadedByVisibility() const;
    float CurrentAlpha() const;
    void Follow();
    void OnVisibilityChanged();
    void WriteBlinkFactor(Skin skin, float factor);
    // Takes the equipment off the list and its model back to normal material.
    CharacterEquipmentData* Unlist(Equipment equipment);

    Skin _defaultSkin = Skin::CreateNew;
    Skin _currentSkin = Skin::CreateNew;
    int _currentSkinData = -1;
    Skin _previousSkin = Skin::CreateNew;
    int _previousSkinData = -1;
    std::vector<Equipment> _activeEquipments;
    engine::Ref<engine::Animator> _activeAnimator;
    std::vector<engine::Ref<engine::Renderer>> _usedRenderer;
    engine::Ref<engine::OutlineDrawer> _outlineDrawer;
    engine::TweenHandle _blinkTween;
    engine::Connection _visibilityConnection;
    std::unordered_map<engine::Ref<engine::Renderer>, Copies> _copies;
};

}  // namespace Corvale::Character::Skins

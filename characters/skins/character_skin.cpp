/*
 * Switches a character between its models and keeps what is drawn in step with its visibility.
 * Creation picks the starting skin and hides every model; start then finds the matching model,
 * shows it and begins to follow visibility changes. A skin change puts the old renderers back on
 * their authored materials before the new ones get private copies, and alpha and blinking are
 * written to those copies only. Equipment takes the same copy-and-draw steps but keeps its own
 * active list. An index of -1 means that no model matches the worn skin.
 */
#include "characters/skins/character_skin.h"

#include <algorithm>

#include "characters/controllers/character_controller.h"
#include "characters/skins/skin_manager.h"
#include "characters/skins/skin_models.h"
#include "characters/visual/character_visibility.h"
#include "core/environment/level_specifics.h"
#include "engine/core/clone.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shader.h"
#include "engine/tween/tweens.h"

namespace Corvale::Character::Skins {

namespace {

constexpr std::string_view kCopySuffix = "(Cached)";

bool IsBonusLevel() {
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    return level && level->m_IsBonusLevel;
}

// A part without a source material gets a null copy, which Draw and the alpha and blink writers
// check for.
std::unique_ptr<engine::Material> CopyOf(const engine::Material* source) {
    return source ? source->Copy(source->Name() + std::string(kCopySuffix)) : nullptr;
}

}  // namespace

int CharacterSkin::ColorId() {
    static const int id = engine::Shader::PropertyToId("_BaseColor");
    return id;
}

int CharacterSkin::BlinkColorId() {
    static const int id = engine::Shader::PropertyToId("_BlinkColor");
    return id;
}

int CharacterSkin::BlinkFactorId() {
    static const int id = engine::Shader::PropertyToId("_BlinkFactor");
    return id;
}

// Creation and start ----------------------------------------------------------

void CharacterSkin::OnCreate() {
    // The outline drawer is looked up on the parent object; without one, renderers are still
    // recorded but get no outline.
    if (engine::Transform* parent = transform().Parent()) {
        _outlineDrawer = parent->gameObject().GetComponent<engine::OutlineDrawer>();
    }
    // Runs before the hiding loops below, so that models taken from the template start hidden like
    // authored ones. Models authored directly on this component take precedence.
    if (m_SkinData.empty() && m_Models) TakeModelsFromTemplate();
    Skin chosen = m_DefaultSkin;
    if (m_RandomSkinOnStartup) {
        if (SkinManager* skins = SkinManager::Instance()) {
            const Skin drawn = skins->GetCrewmateSkin(m_CharacterController.Get());
            // CreateNew counts as no draw, so the character keeps its authored default skin.
            if (drawn != Skin::CreateNew) chosen = drawn;
        } else {
            engine::Log::Error(
                "CharacterSkin on '{}': no SkinManager to draw a skin from; it "
                "wears {}",
                Name(), engine::EnumName(chosen));
        }
    }
    _defaultSkin = chosen;
    _currentSkin = chosen;
    // Everything starts hidden; LoadCurrentSkin later turns on just the root and renderers of the
    // worn skin.
    for (const engine::Ref<engine::Renderer>& renderer : m_AllRenderers) {
        if (renderer && renderer->gameObject().ActiveSelf())
            renderer->gameObject().SetActive(false);
    }
    for (engine::Transform* child : std::vector(transform().Children())) {
        child->gameObject().SetActive(false);
    }
}

void CharacterSkin::TakeModelsFromTemplate() {
    engine::GameObject& copy = engine::Instantiate(*m_Models, &transform());
    const SkinModels* models = copy.GetComponent<SkinModels>();
    if (!models) {
        engine::Log::Error("CharacterSkin on '{}': m_Models '{}' has no SkinModels; no model",
                           Name(), m_Models->Name());
        // Without SkinModels the lists stay as they were, and the useless copy is removed.
        world().Destroy(copy);
        return;
    }
    // The lists refer to objects inside the copy, so those objects have to be moved out before the
    // copy is destroyed.
    m_SkinData = models->m_SkinData;
    m_EquipmentData = models->m_EquipmentData;
    m_AllRenderers = models->m_AllRenderers;
    // The models become this switcher's own children, as if authored under it.
    for (engine::Transform* child : std::vector(copy.transform().Children())) {
        // The loop walks a snapshot of the children, because each move takes one out of the copy's
        // own child list.
        child->SetParent(&transform(), false);
    }
    world().Destroy(copy);
}

void CharacterSkin::OnStart() {
    // Creation set only the skin's name; its index is resolved here, before the first load depends
    // on it.
    _currentSkinData = IndexOf(_currentSkin);
    LoadCurrentSkin();
    Follow();
}

void CharacterSkin::OnActivate() {
    // On the first activation OnStart has not run yet and will connect by itself. Later
    // activations restore the connection that OnDeactivate dropped.
    if (HasStarted()) Follow();
}

void CharacterSkin::OnDeactivate() {
    _visibilityConnection.Disconnect();
}

void CharacterSkin::Follow() {
    Visual::CharacterVisibility* visibility = m_CharacterVisibility.Get();
    // The connected check keeps a second call from adding another listener, which would redraw the
    // skin twice per change.
    if (!visibility || _visibilityConnection.IsConnected()) return;
    _visibilityConnection =
        visibility->CharacterVisibilityChanged.Add(*this, [this] { OnVisibilityChanged(); });
}

// Models ----------------------------------------------------------------------

const CharacterSkinData* CharacterSkin::Entry(int index) const {
    return index >= 0 && index < static_cast<int>(m_SkinData.size()) ? &m_SkinData[index] : nullptr;
}

// Returns the first entry with that name, so a later duplicate is not reached, or -1 when there is
// none.
int CharacterSkin::IndexOf(Skin skin) const {
    for (size_t i = 0; i < m_SkinData.size(); ++i) {
        if (m_SkinData[i].m_SkinName == skin) return static_cast<int>(i);
    }
    return -1;
}

CharacterSkinData* CharacterSkin::GetSkinData(Skin skin) {
    const int index = IndexOf(skin);
    // The pointer leads into m_SkinData itself, so it must not be kept across a change to that
    // list.
    return index < 0 ? nullptr : &m_SkinData[index];
}

CharacterEquipmentData* CharacterSkin::GetEquipmentData(Equipment equipment) {
    auto it =
        std::ranges::find(m_EquipmentData, equipment, &CharacterEquipmentData::m_EquipmentName);
    return it == m_EquipmentData.end() ? nullptr : &*it;
}

engine::Transform* CharacterSkin::GetRightHandContainer() const {
    const CharacterSkinData* entry = CurrentSkinData();
    const SkinRoot* root = entry ? entry->m_SkinRoot.Get() : nullptr;
    return root ? root->m_RightHandContainer.Get() : nullptr;
}

engine::Transform* CharacterSkin::GetLeftHandContainer() const {
    const CharacterSkinData* entry = CurrentSkinData();
    const SkinRoot* root = entry ? entry->m_SkinRoot.Get() : nullptr;
    return root ? root->m_LeftHandContainer.Get() : nullptr;
}

void CharacterSkin::SetSkin(Skin skin) {
    // Any value numbered below Punk2 is replaced by Devil before the lookup, so such a value is
    // not stored as the current skin.
    if (static_cast<int>(skin) < static_cast<int>(Skin::Punk2)) skin = Skin::Devil;
    _previousSkin = _currentSkin;
    _previousSkinData = _currentSkinData;
    _currentSkin = skin;
    _currentSkinData = IndexOf(skin);
    // Unloading has to come first. When the same skin is set again, both indices name the same
    // entry: unloading hides its renderers and loading shows them again, whereas the reverse order
    // would leave the character invisible.
    UnloadPreviousSkin();
    LoadCurrentSkin();
}

void CharacterSkin::LoadCurrentSkin() {
    for (size_t i = 0; i < m_SkinData.size(); ++i) {
        if (SkinRoot* root = m_SkinData[i].m_SkinRoot.Get()) {
            // With an index of -1 no entry matches, so every root is switched off.
            root->gameObject().SetActive(static_cast<int>(i) == _currentSkinData);
        }
    }
    CharacterSkinData* entry = _currentSkinData < 0 ? nullptr : &m_SkinData[_currentSkinData];
    const SkinRoot* root = entry ? entry->m_SkinRoot.Get() : nullptr;
    // The animator belongs to the model, so it is fetched again at each load and becomes null when
    // the skin has no model or root.
    _activeAnimator = root ? root->GetComponent<engine::Animator>() : nullptr;
    if (!entry) {
        engine::Log::Warning("CharacterSkin on '{}': no model for skin {}; none is shown", Name(),
                             engine::EnumName(_currentSkin));
        return;
    }
    const Visual::CharacterVisibility* visibility = m_CharacterVisibility.Get();
    // On a bonus level a newly loaded skin starts on its normal material, whatever the visibility
    // state.
    const bool faded = FadedByVisibility() && !IsBonusLevel();
    for (SkinRenderer& part : entry->m_SkinRenderers) {
        engine::Renderer* renderer = part.Renderer();
        if (!renderer) continue;
        // Showing the root is not enough, since creation or an earlier unload switched the
        // renderer's own object off.
        renderer->gameObject().SetActive(true);
        // Copies come before drawing, because Draw chooses only among the cached copies.
        MakeCopies(part);
        Draw(part, faded, CurrentAlpha());
        if (visibility) AddNewRenderer(*renderer);
    }
}

void CharacterSkin::UnloadPreviousSkin() {
    if (_previousSkinData < 0) return;
    for (SkinRenderer& part : m_SkinData[_previousSkinData].m_SkinRenderers) {
        engine::Renderer* renderer = part.Renderer();
        if (!renderer) continue;
        // The authored material goes back on, so a hidden renderer does not hold on to a private
        // copy.
        renderer->SetSharedMaterial(part.m_NormalMaterial);
        renderer->gameObject().SetActive(false);
    }
}

// Gives the part its own materials, so that changing alpha or blink does not touch the shared
// assets. The part keeps plain pointers while _copies owns the materials, keyed by renderer;
// moving the owners into the map leaves those pointers valid.
void CharacterSkin::MakeCopies(SkinRenderer& part) {
    Copies copies{CopyOf(part.NormalMaterial()), CopyOf(part.FadedMaterial())};
    part.SetCachedMaterials(copies.first.get(), copies.second.get());
    // The renderer draws a new copy right after; the old ones are dropped here.
    _copies[part.m_Renderer] = std::move(copies);
}

void CharacterSkin::Draw(SkinRenderer& part, bool faded, float alpha) {
    engine::Renderer* renderer = part.Renderer();
    if (!renderer) return;
    engine::Material* normal = part.CachedNormalMaterial();
    engine::Material* fade = part.CachedFadeMaterial();
    // Each state falls back to the other's material. A faded part without a faded material, for
    // example, draws the normal one, and the alpha write below then has no effect.
    engine::Material* drawn = faded ? (fade ? fade : normal) : (normal ? normal : fade);
    if (drawn) renderer->SetSharedMaterial(drawn);
    if (faded) SetSkinRendererAlpha(part, alpha);
}

// Every state other than Visible counts as faded; a character without a visibility component never
// does.
bool CharacterSkin::FadedByVisibility() const {
    const Visual::CharacterVisibility* visibility = m_CharacterVisibility.Get();
    return visibility &&
           visibility->State() != Visual::CharacterVisibility::VisibilityState::Visible;
}

float CharacterSkin::CurrentAlpha() const {
    const Visual::CharacterVisibility* visibility = m_CharacterVisibility.Get();
    return visibility ? visibility->CurrentAlpha() : 1.0f;
}

// Reuses the copies made at load: only the choice of material and, when faded, its alpha change.
void CharacterSkin::OnVisibilityChanged() {
    if (_currentSkinData < 0) return;
    const bool faded = FadedByVisibility();
    for (SkinRenderer& part : m_SkinData[_currentSkinData].m_SkinRenderers) {
        Draw(part, faded, CurrentAlpha());
    }
}

// Materials -------------------------------------------------------------------

void CharacterSkin::UpdateSkinMaterialParameters() {
    if (!m_CharacterVisibility) return;
    const float alpha = CurrentAlpha();
    if (_currentSkinData >= 0) {
        for (SkinRenderer& part : m_SkinData[_currentSkinData].m_SkinRenderers) {
            SetSkinRendererAlpha(part, alpha);
        }
    }
    for (CharacterEquipmentData* equipment : CurrentActiveEquipmentsData()) {
        SetSkinRendererAlpha(equipment->m_SkinRenderer, alpha);
    }
}

void CharacterSkin::SetSkinRendererAlpha(SkinRenderer& part, float alpha) {
    engine::Material* fade = part.CachedFadeMaterial();
    if (!fade) return;
    // Reads the colour back first, so that only its alpha changes and the tint stays.
    fade->SetColor(ColorId(), fade->GetColor(ColorId()).WithAlpha(alpha));
}

void CharacterSkin::SetSkinRendererBlinkFactor(SkinRenderer& part, float factor) {
    // Both copies get the factor, so a blink carries on unbroken when visibility swaps one for the
    // other.
    for (engine::Material* copy : {part.CachedNormalMaterial(), part.CachedFadeMaterial()}) {
        if (copy) copy->SetFloat(BlinkFactorId(), factor);
    }
}

void CharacterSkin::AddNewRenderer(engine::Renderer& renderer) {
    const engine::Ref<engine::Renderer> handle(&renderer);
    // A renderer is registered once, even if its skin is worn again or its equipment is enabled
    // again, so the outline drawer gets no duplicates.
    if (std::ranges::find(_usedRenderer, handle) != _usedRenderer.end()) return;
    _usedRenderer.push_back(handle);
    if (engine::OutlineDrawer* drawer = _outlineDrawer.Get()) drawer->AddTarget(renderer);
}

// Blink -----------------------------------------------------------------------

void CharacterSkin::BlinkSkin(Skin skin, int repeat, engine::Color /*start*/, engine::Color /*end*/,
                              float duration) {
    // The running blink has to stop first, or two tweens would write factors at the same time.
    _blinkTween.Kill();
    // A repeat of zero or less still blinks once, which also keeps the division below away from
    // zero.
    const int times = std::max(repeat, 1);
    // One blink is a rise and a fall, so it takes two yoyo loops. With a duration of 1 s and a
    // repeat of 2, half is 0.25 s and four loops run 0-1-0-1-0, filling the whole second.
    const double half = static_cast<double>(duration) / times * 0.5;
    // The callbacks capture this object, hence the link that ties the tween's life to it.
    _blinkTween = engine::Tweens::Float(
                      0, 1, half, [this, skin](float factor) { WriteBlinkFactor(skin, factor); })
                      .SetLoops(2 * times, engine::LoopType::Yoyo)
                      .SetLink(*this)
                      .OnComplete([this, skin] { WriteBlinkFactor(skin, 0); });
}

void CharacterSkin::StopBlinkSkin(Skin skin, bool /*resetColor*/) {
    _blinkTween.Kill();
    // The tween may be stopped at any point of a blink, so the factor is put back to 0 here.
    WriteBlinkFactor(skin, 0);
}

void CharacterSkin::WriteBlinkFactor(Skin skin, float factor) {
    // The skin is looked up by name at each write, so a blink stays with the skin it was started
    // for even if another is put on meanwhile.
    CharacterSkinData* entry = GetSkinData(skin);
    if (!entry) return;
    for (SkinRenderer& part : entry->m_SkinRenderers) SetSkinRendererBlinkFactor(part, factor);
}

// Equipment -------------------------------------------------------------------

bool CharacterSkin::IsEquipmentActive(Equipment equipment) const {
    return std::ranges::find(_activeEquipments, equipment) != _activeEquipments.end();
}

std::vector<CharacterEquipmentData*> CharacterSkin::CurrentActiveEquipmentsData() {
    std::vector<CharacterEquipmentData*> shown;
    for (Equipment equipment : _activeEquipments) {
        // Active equipment without a data entry is left out, so the result can be shorter than the
        // active list.
        if (CharacterEquipmentData* data = GetEquipmentData(equipment)) shown.push_back(data);
    }
    return shown;
}

void CharacterSkin::EnableEquipment(Equipment equipment) {
    // The item is listed before its model is checked, so equipment without a model still counts as
    // active. Enabling it twice adds no second entry.
    if (!IsEquipmentActive(equipment)) _activeEquipments.push_back(equipment);
    CharacterEquipmentData* data = GetEquipmentData(equipment);
    engine::Renderer* renderer = data ? data->m_SkinRenderer.Renderer() : nullptr;
    if (!renderer) {
        engine::Log::Warning("CharacterSkin on '{}': no model for equipment {}", Name(),
                             engine::EnumName(equipment));
        return;
    }
    renderer->gameObject().SetActive(true);
    MakeCopies(data->m_SkinRenderer);
    Draw(data->m_SkinRenderer, FadedByVisibility(), CurrentAlpha());
    AddNewRenderer(*renderer);
}

// Takes the item off the active list and restores its authored material. Null means there is no
// renderer to handle, so callers may use the renderer of a non-null result without checking it.
CharacterEquipmentData* CharacterSkin::Unlist(Equipment equipment) {
    std::erase(_activeEquipments, equipment);
    CharacterEquipmentData* data = GetEquipmentData(equipment);
    engine::Renderer* renderer = data ? data->m_SkinRenderer.Renderer() : nullptr;
    if (!renderer) return nullptr;
    renderer->SetSharedMaterial(data->m_SkinRenderer.m_NormalMaterial);
    return data;
}

void CharacterSkin::DisableEquipment(Equipment equipment) {
    if (CharacterEquipmentData* data = Unlist(equipment)) {
        data->m_SkinRenderer.Renderer()->gameObject().SetActive(false);
    }
}

void CharacterSkin::DisableAllActiveEquipments() {
    // Iterates over a copy, because each DisableEquipment call erases from the active list.
    for (Equipment equipment : std::vector(_activeEquipments)) DisableEquipment(equipment);
}

void CharacterSkin::DropEquipment(Equipment equipment, float force, engine::Vec3 sourcePoint) {
    // An item that is not active is left alone, so a second drop does not push it again.
    if (!IsEquipmentActive(equipment)) return;
    CharacterEquipmentData* data = Unlist(equipment);
    if (!data) return;
    engine::GameObject& dropped = data->m_SkinRenderer.Renderer()->gameObject();
    // The item leaves the character's hierarchy before physics takes over, so it no longer moves
    // with the body.
    dropped.transform().SetParent(nullptr, true);
    if (auto* box = dropped.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    if (auto* body = dropped.GetComponent<engine::Rigidbody>()) {
        body->m_IsKinematic = false;
        body->m_UseGravity = true;
        // The push runs from the source through the character, not through the item. With the
        // character at (3, 0, 0), the source at (1, 0, 0) and a force of 5, the impulse is (5, 0,
        // 0).
        const engine::Vec3 away = (transform().Position() - sourcePoint).Normalized();
        body->AddForce(away * force, engine::ForceMode::Impulse);
    }
}

}  // namespace Corvale::Character::Skins

// The strings tie authored values and calls by name to the members, so they must stay in step with
// the data that uses them.
ENGINE_DEFINE_TYPE(Corvale::Character::Skins::CharacterSkin, "CharacterSkin") {
    using Corvale::Character::Skins::CharacterSkin;
    type.Field("m_RandomSkinOnStartup", &CharacterSkin::m_RandomSkinOnStartup);
    type.Field("m_DefaultSkin", &CharacterSkin::m_DefaultSkin);
    type.Field("m_Models", &CharacterSkin::m_Models);
    type.Field("m_SkinData", &CharacterSkin::m_SkinData);
    type.Field("m_EquipmentData", &CharacterSkin::m_EquipmentData);
    type.Field("m_AllRenderers", &CharacterSkin::m_AllRenderers);
    type.Field("m_CharacterVisibility", &CharacterSkin::m_CharacterVisibility);
    type.Field("m_CharacterController", &CharacterSkin::m_CharacterController);
    type.Property("CurrentSkin", &CharacterSkin::CurrentSkin);
    type.Property("DefaultSkin", &CharacterSkin::DefaultSkin);
    type.Method("SetSkin", &CharacterSkin::SetSkin);
    type.Method("SetDefaultSkin", &CharacterSkin::SetDefaultSkin);
    type.Method("UpdateSkinMaterialParameters", &CharacterSkin::UpdateSkinMaterialParameters);
}

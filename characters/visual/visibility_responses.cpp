/*
 * Passes a character's visibility on to the things attached to it. Each response reads the current
 * state when notified and acts on one referenced attachment, skipping it when the reference is
 * empty. The particle response also works between notifications: it waits in its update for the
 * last particles to go before it turns the renderers off. A flag shared by its notification and
 * its update limits that to once per invisible spell.
 */
#include "characters/visual/visibility_responses.h"

#include "core/managers/game_mode.h"
#include "engine/core/game_object.h"

namespace Corvale::Character::Visual {

using State = CharacterVisibility::VisibilityState;

void CharacterChunkHealthVisibilityResponse::OnCharacterVisibilityChanged() {
    if (Abilities::ChunkHealth* chunks = m_ChunkHealth.Get()) {
        chunks->SetAsVisible(VisibilityState() != State::Invisible);
    }
}

void CharacterCoolDownVisibilityResponse::OnCharacterVisibilityChanged() {
    if (engine::Behaviour* bar = m_killCoolDown.Get()) {
        bar->gameObject().SetActive(VisibilityState() != State::Invisible);
    }
}

void CharacterEmojiVisibilityResponse::OnCharacterVisibilityChanged() {
    Pellbrook::EmotionSystem::EmotionContainer* bubble = m_EmotionContainer.Get();
    if (!bubble) return;
    if (VisibilityState() == State::Invisible) {
        // Both calls are needed: this one ends the bubble now showing, the next refuses new ones
        // until a state other than Invisible arrives.
        bubble->Stop(true);
        bubble->SetAllowed(false);
    } else {
        bubble->SetAllowed(true);
    }
}

void CharacterParticlesVisibilityResponse::OnCreate() {
    CharacterVisibilityResponse::OnCreate();
    // A system on this object replaces the authored reference, which otherwise stays in use.
    if (auto* own = GetComponent<engine::ParticleSystem>()) m_ParticleSystem = own;
    // The list is rebuilt only here, so renderers added later are not switched with the others.
    _particleRenderers.clear();
    for (engine::ParticleSystemRenderer* renderer :
         GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
        _particleRenderers.emplace_back(renderer);
    }
}

void CharacterParticlesVisibilityResponse::OnCharacterVisibilityChanged() {
    const State state = VisibilityState();
    if (state == State::Invisible) {
        // The renderers stay on at this point, so particles already in the air can live out their
        // time; OnUpdate turns the renderers off afterwards.
        if (engine::ParticleSystem* particles = m_ParticleSystem.Get()) particles->Stop(true);
    } else if (state == State::FadingIn) {
        EnableRenderers(true);
        // Cleared so that the next invisible spell can disable the renderers again.
        _allRenderersDisabled = false;
    }
}

void CharacterParticlesVisibilityResponse::OnUpdate() {
    if (VisibilityState() != State::Invisible || _allRenderersDisabled) return;
    const engine::ParticleSystem* particles = m_ParticleSystem.Get();
    // An empty reference counts as no particles left, so the renderers go off at the first update
    // while Invisible.
    if (particles && particles->IsAlive(true)) return;
    EnableRenderers(false);
    _allRenderersDisabled = true;
}

void CharacterParticlesVisibilityResponse::EnableRenderers(bool enabled) {
    for (const auto& ref : _particleRenderers) {
        if (engine::ParticleSystemRenderer* renderer = ref.Get()) renderer->SetEnabled(enabled);
    }
}

void CharacterViewConeVisibilityResponse::OnCharacterVisibilityChanged() {
    if (Managers::GameMode::Mode() == Managers::GameModes::Crewmate) return;
    Pellbrook::ViewCone::ViewCone* cone = m_ViewCone.Get();
    if (!cone) return;
    const State state = VisibilityState();
    if (state == State::Invisible) {
        // The states in between leave the cone alone. Going from Invisible through FadingIn to
        // Visible, it stays hidden during the fade and appears only at the end.
        cone->setAsVisible(false);
    } else if (state == State::Visible && !cone->IsVisible()) {
        cone->setAsVisible(true);
    }
}

}  // namespace Corvale::Character::Visual

using namespace Corvale::Character::Visual;

ENGINE_DEFINE_TYPE(CharacterChunkHealthVisibilityResponse,
                   "CharacterChunkHealthVisibilityResponse") {
    type.Field("m_ChunkHealth", &CharacterChunkHealthVisibilityResponse::m_ChunkHealth);
}

ENGINE_DEFINE_TYPE(CharacterCoolDownVisibilityResponse, "CharacterCoolDownVisibilityResponse") {
    type.Field("m_killCoolDown", &CharacterCoolDownVisibilityResponse::m_killCoolDown);
}

ENGINE_DEFINE_TYPE(CharacterEmojiVisibilityResponse, "CharacterEmojiVisibilityResponse") {
    type.Field("m_EmotionContainer", &CharacterEmojiVisibilityResponse::m_EmotionContainer);
}

ENGINE_DEFINE_TYPE(CharacterParticlesVisibilityResponse, "CharacterParticlesVisibilityResponse") {
    type.Field("m_ParticleSystem", &CharacterParticlesVisibilityResponse::m_ParticleSystem);
}

ENGINE_DEFINE_TYPE(CharacterViewConeVisibilityResponse, "CharacterViewConeVisibilityResponse") {
    type.Field("m_ViewCone", &CharacterViewConeVisibilityResponse::m_ViewCone);
}

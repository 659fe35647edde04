#pragma once
// The responses that switch a character's attachments as its visibility
// changes (base: character_visibility_response.h). Only Invisible hides;
// FadingIn, FadingOut and SemiTransparent count as shown.
//
// - CharacterChunkHealthVisibilityResponse: the chunk icons visible exactly
//   when not Invisible.
// - CharacterCoolDownVisibilityResponse: the cooldown bar's object (any
//   behaviour on it) active exactly when not Invisible.
// - CharacterEmojiVisibilityResponse: Invisible stops the bubble (completing
//   its animation) and disallows plays; any other state allows them.
// - CharacterParticlesVisibilityResponse: at creation takes the particle
//   system on its own object (when there is one) and the particle renderers of
//   its object and children. Invisible stops emission (children included);
//   FadingIn enables every renderer again. Each frame while Invisible, once
//   the particles (children included) are all gone, it disables the renderers
//   (once). It never restarts emission, and an instant show does not enable
//   the renderers.
// - CharacterViewConeVisibilityResponse: nothing while the player plays the
//   crewmate role; otherwise Invisible hides the cone and Visible shows it
//   when hidden.
#include <vector>

#include "characters/abilities/chunk_health.h"
#include "characters/visual/character_visibility_response.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "foundation/emotion_system/emotion_container.h"
#include "foundation/view_cone/view_cone.h"

namespace Corvale::Character::Visual {

class CharacterChunkHealthVisibilityResponse : public CharacterVisibilityResponse {
    ENGINE_TYPE(CharacterChunkHealthVisibilityResponse, CharacterVisibilityResponse)
public:
    engine::Ref<Abilities::ChunkHealth> m_ChunkHealth;

    void OnCharacterVisibilityChanged() override;
};

class CharacterCoolDownVisibilityResponse : public CharacterVisibilityResponse {
    ENGINE_TYPE(CharacterCoolDownVisibilityResponse, CharacterVisibilityResponse)
public:
    // The kill cooldown bar (the interface's component; only its object is used).
    engine::Ref<engine::Behaviour> m_killCoolDown;

    void OnCharacterVisibilityChanged() override;
};

class CharacterEmojiVisibilityResponse : public CharacterVisibilityResponse {
    ENGINE_TYPE(CharacterEmojiVisibilityResponse, CharacterVisibilityResponse)
public:
    engine::Ref<Pellbrook::EmotionSystem::EmotionContainer> m_EmotionContainer;

    void OnCharacterVisibilityChanged() override;
};

class CharacterParticlesVisibilityResponse : public CharacterVisibilityResponse {
    ENGINE_TYPE(CharacterParticlesVisibilityResponse, CharacterVisibilityResponse)
public:
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;

    void OnCharacterVisibilityChanged() override;
    bool AllRenderersDisabled() const { return _allRenderersDisabled; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void EnableRenderers(bool enabled);

    std::vector<engine::Ref<engine::ParticleSystemRenderer>> _particleRenderers;
    bool _allRenderersDisabled = false;
};

class CharacterViewConeVisibilityResponse : public CharacterVisibilityResponse {
    ENGINE_TYPE(CharacterViewConeVisibilityResponse, CharacterVisibilityResponse)
public:
    engine::Ref<Pellbrook::ViewCone::ViewCone> m_ViewCone;

    void OnCharacterVisibilityChanged() override;
};

}  // namespace Corvale::Character::Visual

/*
 * Passes emotion requests on to a bubble looked up once, at creation. SetCurrentEmotion only
 * stores the kind; PlayEmotion resolves it in the shared table when it runs, so changing
 * m_CurrentEmotion leaves a bubble already requested alone. A missing bubble or table makes a play
 * do nothing.
 */
#include "characters/abilities/character_emotions.h"

#include "characters/game_switches.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "foundation/emotion_system/emotion_db.h"

namespace Corvale::Character::Abilities {

using Pellbrook::EmotionSystem::EmotionDB;

ENGINE_DEFINE_TYPE(CharacterEmotions, "CharacterEmotions") {
    type.Field("m_CurrentEmotion", &CharacterEmotions::m_CurrentEmotion);
    type.Method("PlayEmotion", &CharacterEmotions::PlayEmotion);
}

void CharacterEmotions::OnCreate() {
    auto* bubble =
        gameObject().GetComponentInChildren<Pellbrook::EmotionSystem::EmotionContainer>(true);
    // Stored before the null check, so without a bubble the reference is empty and PlayEmotion has
    // to test it again.
    _emotionContainer = engine::Ref<Pellbrook::EmotionSystem::EmotionContainer>(bubble);
    if (!bubble) return;
    engine::GameObject* cameraObject = world().FindWithTag(kWorldSpaceUICameraTag);
    bubble->Init(cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr);
    if (!SwitchOn(&Managers::GameConfigABTest::zoomedOutCamera)) {
        // 85 % of its authored size (a world-space canvas is authored tiny).
        bubble->transform().SetLocalScale(bubble->transform().LocalScale() * kZoomedInBubbleScale);
    }
}

void CharacterEmotions::SetCurrentEmotion(EmotionType emotion, bool play, float duration) {
    m_CurrentEmotion = emotion;
    if (play) PlayEmotion(duration);
}

void CharacterEmotions::PlayEmotion(float duration) {
    const float now = engine::Time::Now();
    const EmotionDB* table = EmotionDB::Instance();
    // With a bubble at 10.0 s, a request at 12.9 is dropped and one at 13.0 passes.
    if (now - _lastShownAt < DELAY || !table) return;
    // Stamped before the lookup, so a play that finds no emotion or no bubble still starts the
    // wait.
    _lastShownAt = now;
    const Pellbrook::EmotionSystem::Emotion* emotion = table->GetEmotion(m_CurrentEmotion);
    if (Pellbrook::EmotionSystem::EmotionContainer* bubble = _emotionContainer.Get();
        emotion && bubble) {
        bubble->PlayEmotion(*emotion, duration);
    }
}

}  // namespace Corvale::Character::Abilities

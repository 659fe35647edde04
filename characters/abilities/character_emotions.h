#pragma once
// CharacterEmotions: the emoji bubble of a character (an EmotionContainer
// among its children).
//
// - At creation: takes the bubble, gives it the camera of the object tagged
//   "WorldSpaceUICamera" (none when there is no such object) and, unless the
//   remote switch zoomedOutCamera is on, scales the bubble's object to 0.85
//   of its authored scale.
// - SetCurrentEmotion(emotion, play, duration): stores the kind; with `play`,
//   PlayEmotion(duration).
// - PlayEmotion(duration): dropped (not queued) within 3 s of game time of
//   the last bubble this character showed, or without the emotion table;
//   otherwise stamps the time, draws a random picture of the current kind
//   and plays it on the bubble for `duration` when both exist. The first
//   bubble of a character is never held back.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "foundation/emotion_system/emotion_container.h"
#include "foundation/emotion_system/emotion_type.h"

namespace Corvale::Character::Abilities {

class CharacterEmotions : public engine::Behaviour {
    ENGINE_TYPE(CharacterEmotions, engine::Behaviour)
public:
    using EmotionType = Pellbrook::EmotionSystem::EmotionType;

    static constexpr float DELAY = 3.0f;
    static constexpr float kZoomedInBubbleScale = 0.85f;
    static constexpr const char* kWorldSpaceUICameraTag = "WorldSpaceUICamera";

    // Authored (the kind a play draws from).
    EmotionType m_CurrentEmotion = EmotionType::CreateNew;

    void SetCurrentEmotion(EmotionType emotion, bool play, float duration);
    void PlayEmotion(float duration);
    // The roles' and controllers' shorthand: the kind, played for `seconds`.
    void ShowEmotion(EmotionType emotion, float seconds) {
        SetCurrentEmotion(emotion, true, seconds);
    }

    Pellbrook::EmotionSystem::EmotionContainer* EmotionContainer() const {
        return _emotionContainer.Get();
    }
    float LastShownAt() const { return _lastShownAt; }

protected:
    void OnCreate() override;

private:
    // Before any bubble: far enough back that the first play passes.
    float _lastShownAt = -DELAY;
    engine::Ref<Pellbrook::EmotionSystem::EmotionContainer> _emotionContainer;
};

}  // namespace Corvale::Character::Abilities

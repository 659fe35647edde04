/*
 * Registers the emotion record's fields under their member names. Each override flag is registered
 * beside its colours, because the bubble applies those colours only when the flag is set.
 */
#include "foundation/emotion_system/emotion.h"

ENGINE_DEFINE_TYPE(Pellbrook::EmotionSystem::Emotion, "Emotion") {
    using Pellbrook::EmotionSystem::Emotion;
    type.Field("m_EmotionSprite", &Emotion::m_EmotionSprite);
    type.Field("m_OverrideSpriteTint", &Emotion::m_OverrideSpriteTint);
    type.Field("m_EmotionSpriteTint", &Emotion::m_EmotionSpriteTint);
    type.Field("m_OverrideFrameColors", &Emotion::m_OverrideFrameColors);
    type.Field("m_FrameBorderColor", &Emotion::m_FrameBorderColor);
    type.Field("m_FrameFillColor", &Emotion::m_FrameFillColor);
}

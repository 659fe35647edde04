#pragma once
// Emotion: one authored emotion picture of the table: the sprite a bubble
// shows, an optional tint of that sprite and optional colours of the bubble's
// frame and its fill. Held by value inside the table (EmotionDB), so a bubble
// playing one keeps its own copy.
#include <string>

#include "engine/core/type_builder.h"
#include "engine/math/color.h"

namespace Pellbrook::EmotionSystem {

struct Emotion {
    ENGINE_RECORD(Emotion)

    // The picture: a sprite id.
    std::string m_EmotionSprite;
    bool m_OverrideSpriteTint = false;
    engine::Color m_EmotionSpriteTint = engine::Color::White();
    bool m_OverrideFrameColors = false;
    engine::Color m_FrameBorderColor = engine::Color::White();
    engine::Color m_FrameFillColor = engine::Color::White();

    const std::string& EmotionSprite() const { return m_EmotionSprite; }
    bool OverrideSpriteTint() const { return m_OverrideSpriteTint; }
    engine::Color EmotionSpriteTint() const { return m_EmotionSpriteTint; }
    bool OverrideFrameColors() const { return m_OverrideFrameColors; }
    engine::Color FrameBorderColor() const { return m_FrameBorderColor; }
    engine::Color FrameFillColor() const { return m_FrameFillColor; }
};

}  // namespace Pellbrook::EmotionSystem

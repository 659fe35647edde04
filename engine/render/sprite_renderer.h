#pragma once
// SpriteRenderer: draws a flat sprite (named by m_Sprite) in the object's x-y
// plane, m_Size world units across before the object's scale, centred on the
// object, tinted by m_Color and optionally mirrored.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_TYPE(SpriteRenderer, Renderer)
public:
    std::string m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    Vec2 m_Size = Vec2::One();

    engine::Bounds Bounds() const override {
        return ToWorld({Vec3::Zero(), Vec3{m_Size.x, m_Size.y, 0.0f} * 0.5f});
    }
};

}  // namespace engine

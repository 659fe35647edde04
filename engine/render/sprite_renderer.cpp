/*
 * Binds the authored field names of a sprite renderer to its members: sprite name, tint, mirroring
 * flags and size.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

ENGINE_DEFINE_TYPE(engine::SpriteRenderer, "SpriteRenderer") {
    using engine::SpriteRenderer;
    type.Field("m_Sprite", &SpriteRenderer::m_Sprite);
    type.Field("m_Color", &SpriteRenderer::m_Color);
    type.Field("m_FlipX", &SpriteRenderer::m_FlipX);
    type.Field("m_FlipY", &SpriteRenderer::m_FlipY);
    type.Field("m_Size", &SpriteRenderer::m_Size);
}

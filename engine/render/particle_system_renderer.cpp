/*
 * Registers ParticleSystemRenderer with the centre and size of its authored box, from which
 * Bounds() is worked out.
 */
#include "engine/render/particle_system_renderer.h"

ENGINE_DEFINE_TYPE(engine::ParticleSystemRenderer, "ParticleSystemRenderer") {
    using engine::ParticleSystemRenderer;
    type.Field("m_BoundsCenter", &ParticleSystemRenderer::m_BoundsCenter);
    type.Field("m_BoundsSize", &ParticleSystemRenderer::m_BoundsSize);
}

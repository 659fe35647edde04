#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on its
// object. Its bounds are the authored local box (centre and size) in world
// space.
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
    ENGINE_TYPE(ParticleSystemRenderer, Renderer)
public:
    Vec3 m_BoundsCenter;
    Vec3 m_BoundsSize = Vec3::One();

    engine::Bounds Bounds() const override {
        return ToWorld(engine::Bounds::FromCenterSize(m_BoundsCenter, m_BoundsSize));
    }
};

}  // namespace engine

#pragma once
// SkinnedMeshRenderer: draws an authored, animated model named by m_MeshId.
// Its bounds are the authored local box (centre and size, in the object's
// space) in world space.
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    ENGINE_TYPE(SkinnedMeshRenderer, Renderer)
public:
    std::string m_MeshId;
    Vec3 m_BoundsCenter;
    Vec3 m_BoundsSize;
    Ref<Transform> m_RootBone;

    engine::Bounds Bounds() const override {
        return ToWorld(engine::Bounds::FromCenterSize(m_BoundsCenter, m_BoundsSize));
    }
};

}  // namespace engine

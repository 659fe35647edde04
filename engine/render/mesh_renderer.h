#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object. Its bounds are
// the run-time mesh's bounds in world space (an empty box at the object when
// there is no filter or no run-time mesh).
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_TYPE(MeshRenderer, Renderer)
public:
    engine::Bounds Bounds() const override;
};

}  // namespace engine

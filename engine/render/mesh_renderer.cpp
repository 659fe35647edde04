/*
 * Computes a mesh renderer's world box, looking up the filter and its mesh on every call, so a
 * swapped mesh counts at once.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

engine::Bounds MeshRenderer::Bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    return mesh ? ToWorld(mesh->Bounds()) : Renderer::Bounds();
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::MeshRenderer, "MeshRenderer") {}

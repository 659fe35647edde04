/*
 * Binds the authored field names of a skinned mesh renderer to its members: the mesh id, local
 * bounds box and root bone.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/transform.h"

ENGINE_DEFINE_TYPE(engine::SkinnedMeshRenderer, "SkinnedMeshRenderer") {
    using engine::SkinnedMeshRenderer;
    type.Field("m_MeshId", &SkinnedMeshRenderer::m_MeshId);
    type.Field("m_BoundsCenter", &SkinnedMeshRenderer::m_BoundsCenter);
    type.Field("m_BoundsSize", &SkinnedMeshRenderer::m_BoundsSize);
    type.Field("m_RootBone", &SkinnedMeshRenderer::m_RootBone);
}

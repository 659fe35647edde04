/*
 * Turns authored collider fields and a lossy scale into the plain geometry the physics code
 * consumes. Box, sphere and capsule sizes are computed on each call from absolute values, so
 * negative sizes or mirrored scales give the same shape as positive ones. A mesh instead shares
 * one cached vertex list and passes the signed scale along beside it.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float AxisValue(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

ColliderShape BoxCollider::Shape(Vec3 lossyScale) const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = Scale(Abs(m_Size), Abs(lossyScale)) * 0.5f;
    return shape;
}

ColliderShape SphereCollider::Shape(Vec3 lossyScale) const {
    const Vec3 s = Abs(lossyScale);
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = std::abs(m_Radius) * std::max({s.x, s.y, s.z});
    return shape;
}

ColliderShape CapsuleCollider::Shape(Vec3 lossyScale) const {
    const Vec3 s = Abs(lossyScale);
    const int axis = m_Direction >= kAxisX && m_Direction <= kAxisZ ? m_Direction : kAxisY;
    // The modulo picks the two axes other than the capsule's own: axis 2 gives 0 and 1.
    const float across = std::max(AxisValue(s, (axis + 1) % 3), AxisValue(s, (axis + 2) % 3));
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(m_Radius) * across;
    // With radius 0.5, height 2 and scale (4, 1, 1) along Y, the radius becomes 2 and the scaled
    // height 2 is raised to 4, which leaves no cylinder.
    shape.height = std::max(std::abs(m_Height) * AxisValue(s, axis), 2.0f * shape.radius);
    return shape;
}

void MeshCollider::SetMesh(TriangleMesh mesh) {
    // The fields are copied before the mesh is moved from; the other order would read emptied
    // vectors.
    m_Vertices = mesh.vertices;
    m_Indices = mesh.indices;
    _mesh = std::make_shared<const TriangleMesh>(std::move(mesh));
}

// The authored fields keep their old content. Passing null drops the cached mesh, so the next Mesh
// call rebuilds it from those fields.
void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh) {
    _mesh = std::move(mesh);
}

std::shared_ptr<const TriangleMesh> MeshCollider::Mesh() const {
    if (!_mesh) _mesh = std::make_shared<const TriangleMesh>(TriangleMesh{m_Vertices, m_Indices});
    return _mesh;
}

ColliderShape MeshCollider::Shape(Vec3 lossyScale) const {
    ColliderShape shape;
    shape.kind = ShapeKind::Mesh;
    shape.mesh = Mesh();
    shape.meshScale = lossyScale;
    return shape;
}

std::string CheckTriangleMesh(const TriangleMesh& mesh) {
    if (mesh.indices.empty()) return "the mesh has no triangle";
    if (mesh.indices.size() % 3 != 0) {
        return fmt::format("{} indices is not a whole number of triangles", mesh.indices.size());
    }
    // The empty case was handled above because 0 % 3 would pass; this loop stops at the first bad
    // index, such as 3 in a mesh of 3 vertices.
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const int32_t index = mesh.indices[i];
        if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) {
            return fmt::format("index {} names vertex {} of {}", i, index, mesh.vertices.size());
        }
    }
    return {};
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::BoxCollider, "BoxCollider") {
    type.Field("m_Center", &engine::BoxCollider::m_Center);
    type.Field("m_Size", &engine::BoxCollider::m_Size);
}

ENGINE_DEFINE_TYPE(engine::SphereCollider, "SphereCollider") {
    type.Field("m_Center", &engine::SphereCollider::m_Center);
    type.Field("m_Radius", &engine::SphereCollider::m_Radius);
}

ENGINE_DEFINE_TYPE(engine::CapsuleCollider, "CapsuleCollider") {
    type.Field("m_Center", &engine::CapsuleCollider::m_Center);
    type.Field("m_Radius", &engine::CapsuleCollider::m_Radius);
    type.Field("m_Height", &engine::CapsuleCollider::m_Height);
    type.Field("m_Direction", &engine::CapsuleCollider::m_Direction).Range(0, 2);
}

ENGINE_DEFINE_TYPE(engine::MeshCollider, "MeshCollider") {
    type.Field("m_Vertices", &engine::MeshCollider::m_Vertices);
    type.Field("m_Indices", &engine::MeshCollider::m_Indices);
}

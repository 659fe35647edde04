#pragma once
// The collider types scenes place: box, sphere, capsule and triangle mesh.
// Their fields are authored; code may change them at any time and the physics
// world picks the change up at its next step (queries: see physics.h). Half
// sizes and radii below 0.0001 are raised to it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
public:
    Vec3 m_Center;
    Vec3 m_Size = Vec3::One();

    ColliderShape Shape(Vec3 lossyScale) const override;
    Vec3 LocalCenter() const override { return m_Center; }
};

class SphereCollider : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
public:
    Vec3 m_Center;
    float m_Radius = 0.5f;

    ColliderShape Shape(Vec3 lossyScale) const override;
    Vec3 LocalCenter() const override { return m_Center; }
};

// A capsule along one local axis: m_Height is the whole length, caps
// included; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
public:
    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    Vec3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = kAxisY;  // values outside 0-2 count as Y

    ColliderShape Shape(Vec3 lossyScale) const override;
    Vec3 LocalCenter() const override { return m_Center; }
};

// A static triangle mesh (winding as in static_geometry.h: Cross(b - a, c - a)
// points outwards; rays hit the front faces only). The mesh is either the
// authored m_Vertices / m_Indices or a shared mesh set by code.
// - The fields are read the first time the mesh is needed; edit them through
//   SetMesh afterwards. A shared mesh is not an authored field, so clones do
//   not carry it.
// - A mesh whose index count is not a multiple of 3, or that names a missing
//   vertex, or has no triangle, takes no part in physics (one warning).
// - A non-trigger mesh collider belonging to a rigid body takes no part in
//   physics either (one warning): meshes are static geometry. A trigger mesh
//   may move with a body.
class MeshCollider : public Collider {
    ENGINE_TYPE(MeshCollider, Collider)
public:
    std::vector<Vec3> m_Vertices;
    std::vector<int32_t> m_Indices;

    void SetMesh(TriangleMesh mesh);
    void SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh);
    std::shared_ptr<const TriangleMesh> Mesh() const;

    ColliderShape Shape(Vec3 lossyScale) const override;

private:
    mutable std::shared_ptr<const TriangleMesh> _mesh;
};

// An empty string when `mesh` can be used, else what is wrong with it.
std::string CheckTriangleMesh(const TriangleMesh& mesh);

}  // namespace engine

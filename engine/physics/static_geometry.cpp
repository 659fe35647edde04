/*
 * Builds one world-space mesh from the colliders that pass a filter: each shape becomes triangles
 * in its own frame, is moved by its pose and is appended to the result.
 */
#include "engine/physics/static_geometry.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_triangles.h"

namespace engine {
namespace {

bool Contributes(const Collider& collider, LayerMask layers) {
    if (!collider.IsActiveAndEnabled() || collider.m_IsTrigger) return false;
    if (collider.IsDestroyPending() || collider.gameObject().IsDestroyPending()) return false;
    if (!layers.Contains(collider.Layer())) return false;
    // A collider with no body counts as static, and so does one whose body is kinematic.
    const Rigidbody* body = collider.AttachedRigidbody();
    return !body || body->m_IsKinematic;
}

}  // namespace

TriangleMesh CollectStaticGeometry(World& world, LayerMask layers) {
    TriangleMesh geometry;
    for (const Collider* collider : world.FindObjectsOfType<Collider>()) {
        if (!Contributes(*collider, layers)) continue;
        // One scale value feeds both the shape and the pose, so the two agree.
        const Vec3 scale = collider->transform().LossyScale();
        const ColliderShape shape = collider->Shape(scale);
        // ShapeTriangles needs a mesh that passes the check, so a failing one is left out whole.
        if (shape.kind == ShapeKind::Mesh && !CheckTriangleMesh(*shape.mesh).empty()) continue;
        TriangleMesh triangles = ShapeTriangles(shape);
        const ShapePose pose = collider->PoseFor(scale);
        for (Vec3& vertex : triangles.vertices) vertex = pose.TransformPoint(vertex);
        geometry.Append(triangles);
    }
    return geometry;
}

}  // namespace engine

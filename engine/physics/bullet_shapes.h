#pragma once
// Internal: conversions between our math types and Bullet's, and Bullet shapes
// built from a ColliderShape. Only the physics module's sources include this.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider_shape.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized();
}
inline btTransform ToBullet(const ShapePose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

// A Bullet shape and the triangle storage a mesh shape reads from.
struct BulletShape {
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

// The smallest size, radius or height a shape is given.
inline constexpr float kMinShapeSize = 1e-4f;

// `shape` must be usable: a mesh passes CheckTriangleMesh.
BulletShape BuildBulletShape(const ColliderShape& shape);

}  // namespace engine

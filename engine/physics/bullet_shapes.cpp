#include "engine/physics/bullet_shapes.h"

#include <algorithm>

#include "engine/physics/shape_triangles.h"

namespace engine {
namespace {

// Bullet's usual collision margin, reduced for thin boxes so that the margin
// never exceeds a fifth of the thinnest half extent (the box keeps its size).
constexpr float kBoxMargin = 0.04f;

// Bounding boxes reach this far beyond the shape. A compound tests its
// children's boxes against the other object's before looking for contacts;
// a child resting exactly on a surface would otherwise lose its contact every
// few steps.
constexpr float kBoundsPadding = 0.02f;

template <typename Shape>
class Padded final : public Shape {
public:
    using Shape::Shape;

    void getAabb(const btTransform& transform, btVector3& min, btVector3& max) const override {
        Shape::getAabb(transform, min, max);
        const btVector3 padding(kBoundsPadding, kBoundsPadding, kBoundsPadding);
        min -= padding;
        max += padding;
    }
};

std::unique_ptr<btCollisionShape> Capsule(float radius, float cylinder, int axis) {
    switch (axis) {
        case 0:
            return std::make_unique<Padded<btCapsuleShapeX>>(radius, cylinder);
        case 2:
            return std::make_unique<Padded<btCapsuleShapeZ>>(radius, cylinder);
        default:
            return std::make_unique<Padded<btCapsuleShape>>(radius, cylinder);
    }
}

}  // namespace

BulletShape BuildBulletShape(const ColliderShape& shape) {
    BulletShape built;
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vec3 half =
                Max(shape.halfExtents, Vec3{kMinShapeSize, kMinShapeSize, kMinShapeSize});
            auto box = std::make_unique<Padded<btBoxShape>>(ToBullet(half));
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            built.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            built.shape =
                std::make_unique<Padded<btSphereShape>>(std::max(shape.radius, kMinShapeSize));
            break;
        case ShapeKind::Capsule: {
            const float radius = std::max(shape.radius, kMinShapeSize);
            const float cylinder = std::max(shape.height - 2.0f * radius, 0.0f);
            built.shape = Capsule(radius, cylinder, shape.axis);
            break;
        }
        case ShapeKind::Mesh: {
            const TriangleMesh mesh = ShapeTriangles(shape);
            built.triangles = std::make_unique<btTriangleMesh>();
            auto vertex = [&mesh](int32_t index) {
                return ToBullet(mesh.vertices[static_cast<size_t>(index)]);
            };
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                built.triangles->addTriangle(vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]),
                                             vertex(mesh.indices[i + 2]));
            }
            built.shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
            break;
        }
    }
    return built;
}

}  // namespace engine

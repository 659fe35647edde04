#pragma once
// Internal: the Bullet side of a PhysicsWorld. It mirrors the scene's
// colliders and rigid bodies into a Bullet dynamics world (Sync), steps it,
// writes dynamic bodies back, lists the touching pairs and answers queries.
//
// Mirroring: a static collider or any trigger is a Bullet collision object of
// its own; the solid colliders of a rigid body are the children of one
// compound shape on one Bullet rigid body. Every Bullet object points back to
// its slot (user pointer; the user index says which kind), and every Bullet
// shape built for a collider points to the collider's slot.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/ref.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class LayerMatrix;
class Rigidbody;
class Transform;
struct BodySlot;

struct ColliderSlot {
    Ref<Collider> collider;
    const Transform* transform = nullptr;  // the collider's, valid while it is a member
    uint64_t serial = 0;
    uint64_t ticket = 0;  // 0 once the collider left; a new one each time it joins
    const LayerMatrix* layers = nullptr;

    // What the Bullet side was built from (valid while `built`).
    bool built = false;
    ColliderShape shape;
    bool trigger = false;
    int layer = 0;
    BodySlot* owner = nullptr;  // the live body it moves with
    bool warned = false;        // a warning about this collider was given

    // Change detection.
    uint64_t stamp = 0;
    uint64_t bodyGeneration = 0;
    Vec3 scale;

    // Bullet side: a shape (none when the collider cannot take part), and
    // either an object of its own or a place in the owner's compound.
    BulletShape bullet;
    std::unique_ptr<btCollisionObject> object;
    bool child = false;
    int childIndex = -1;

    bool Solid() const { return bullet.shape != nullptr; }
};

struct BodySlot {
    Ref<Rigidbody> body;
    uint64_t serial = 0;
    bool member = false;
    bool live = false;
    bool dirty = true;  // rebuild the compound and the Bullet body
    bool posesDirty = false;
    bool kinematic = false;
    float mass = 0;
    uint32_t layers = 0;                  // the layers of its compound's children
    uint64_t stamp = 0;                   // the object's transform as last applied or written
    Vec3 stepVelocity;                    // velocity as the latest step began
    std::vector<ColliderSlot*> children;  // compound order = creation order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
};

struct QueryFilter {
    LayerMask mask;
    bool triggers = false;

    // Also false for a collider about to be destroyed (a light sync keeps it).
    bool Accepts(const ColliderSlot& slot) const;
};

class PhysicsScene {
public:
    explicit PhysicsScene(const LayerMatrix& layers);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void SetGravity(Vec3 gravity) { _gravity = gravity; }
    // The layer matrix changed: every pair is filtered again at the next sync.
    void LayersChanged() { _refilter = true; }

    // Brings Bullet up to date. A full sync (before a step) reads every
    // collider's fields and every body's settings and pending moves; a light
    // one (before a query) only what moved, joined or left (colliders about to
    // be destroyed stay until the next full sync; queries skip them).
    void Sync(bool full);
    // Full sync, forces, one simulation step, write-back.
    void Step(float step);
    // The pairs touching in the latest step, sorted as ContactTracker needs.
    std::vector<ContactPair> Touching() const;
    bool IsMember(const ContactSide& side) const;

    // Queries; `direction` need not be unit length. See physics.h.
    std::vector<RaycastHit> Ray(Vec3 origin, Vec3 direction, float maxDistance,
                                const QueryFilter& filter, bool all);
    std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance, const QueryFilter& filter);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter);

private:
    void ListColliders();
    void SyncCollider(ColliderSlot& slot, bool full);
    void Attach(ColliderSlot& slot, const Collider& collider);
    void Detach(ColliderSlot& slot);
    void SyncBody(BodySlot& body);
    void Rebuild(BodySlot& body, Rigidbody& rigidbody);
    void UpdateChildPoses(BodySlot& body, const Rigidbody& rigidbody);
    void RemoveRigid(BodySlot& body);
    void Place(btCollisionObject& object, const ShapePose& pose);
    void PrepareStep(float step);
    void WriteBack();
    BodySlot* LiveBodyFor(const Rigidbody* body) const;
    // How far a query may reach along a ray before it leaves every object's
    // bounds (grown by `margin`); 0 when the ray misses them all.
    float Reach(Vec3 origin, Vec3 direction, float maxDistance, float margin) const;

    const LayerMatrix& _layers;
    Vec3 _gravity;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    // Slots by creation serial; they outlive the Bullet objects pointing at
    // them. The order list is rebuilt when slots come or go.
    std::map<uint64_t, std::unique_ptr<ColliderSlot>> _colliders;
    std::vector<ColliderSlot*> _colliderOrder;
    bool _colliderSetChanged = false;
    bool _collidersLeft = false;
    std::map<uint64_t, std::unique_ptr<BodySlot>> _bodies;
    // Shapes of colliders that left a compound, kept until it is rebuilt.
    std::vector<BulletShape> _retired;
    uint64_t _nextTicket = 0;
    uint64_t _bodyGeneration = 1;
    bool _refilter = false;
};

}  // namespace engine

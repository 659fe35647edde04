#pragma once
// PhysicsWorld: the world's physics (Bullet inside), a WorldSystem reached by
// world.System<PhysicsWorld>(). Colliders and rigid bodies join and leave it
// through their activation hooks; the physics facade (physics.h) forwards to
// the current world's instance.
//
// One physics step (OnPhysicsSimulate, after the physics-step hooks):
//  1. Bring the scene in: colliders and bodies that appeared, left, changed
//     shape, trigger flag, layer, body or kinematic switch; the poses of
//     static colliders, triggers and kinematic bodies from their transforms;
//     dynamic bodies moved by code; pending MovePosition / MoveRotation.
//  2. Apply velocities, drag, forces and impulses; simulate one step.
//  3. Write dynamic bodies' poses to their transforms, read their velocities.
//  4. Deliver contact and trigger callbacks (below).
//
// Which pairs touch: at least one of the two colliders belongs to a rigid
// body, their layers collide (LayerMatrix), they belong to different bodies,
// and either one is a trigger (trigger pair) or at least one belongs to a
// dynamic body (collision pair). A static or kinematic collider never gets
// collision callbacks from another static or kinematic one. Touching is
// judged at the poses the step began with: a trigger pair when the shapes
// overlap or touch, a collision pair when they are within kContactOffset.
//
// Callbacks of a step, after the simulation, in this order:
//  1. exits of pairs that touched in the previous step and no longer do,
//  2. enters of pairs that touch now and did not,
//  3. stays of pairs that touched in both steps (so no stay in the step of
//     the enter).
// Within each group pairs go by the creation order of their earlier collider,
// then of the later one; each pair calls its earlier collider's side first.
// A side's callbacks go to the behaviours of the collider's object, then, when
// its rigid body sits on another object, to that object's behaviours; only to
// behaviours that are active, enabled and not being destroyed, in component
// order (started or not). A trigger pair calls OnTrigger* on each side with
// the other collider; a collision pair calls OnCollision* with a Collision
// seen from that side (collision.h).
//
// Leaving without an exit: a collider that is disabled, deactivated, destroyed
// or about to be destroyed drops out of its pairs silently, also when that
// happens in a callback of the same step (its pairs' later callbacks are not
// made). When it takes part again it gets a fresh enter where it overlaps; the
// same holds for a trigger enabled over a collider already inside (enter, then
// stays). Callbacks may move, create and destroy objects and make queries.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class ContactTracker;
class PhysicsScene;
class Rigidbody;

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    static constexpr float kContactOffset = 0.01f;

    // Loads the layer matrix from LayerMatrix::kContentPath.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(Vec3 gravity);
    const LayerMatrix& Layers() const { return _layers; }
    void SetLayers(const LayerMatrix& layers);
    void SetLayersCollide(int a, int b, bool collide);

    // Queries: see physics.h for the rules.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask, QueryTriggers triggers);
    bool Linecast(Vec3 start, Vec3 end, RaycastHit* hit, LayerMask mask, QueryTriggers triggers);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float maxDistance,
                    LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);

    int64_t QueryCount() const { return _queryCount; }
    void ResetQueryCount() { _queryCount = 0; }

    // Membership, called by the components' activation hooks.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void OnPhysicsSimulate(float step) override;

private:
    Vec3 _gravity = kDefaultGravity;
    LayerMatrix _layers;
    std::unique_ptr<PhysicsScene> _scene;
    std::unique_ptr<ContactTracker> _contacts;
    int64_t _queryCount = 0;
};

}  // namespace engine

/*
 * Puts one front on the Bullet scene: settings, membership and queries are forwarded to
 * PhysicsScene, and queries are counted on the way. A step simulates first, then hands the pairs
 * touching in it to the contact tracker, which makes the callbacks. The layer matrix is shared: it
 * is owned here and the scene holds a reference to it, so each edit must be followed by
 * LayersChanged or pairs keep their old filtering.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world)
    : WorldSystem(world),
      _layers(LayerMatrix::Load()),
      _scene(std::make_unique<PhysicsScene>(_layers)),
      _contacts(std::make_unique<ContactTracker>()) {}

// Defaulted here because the header only declares PhysicsScene and ContactTracker, and unique_ptr
// needs the full types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _gravity = gravity;
    _scene->SetGravity(gravity);
}

void PhysicsWorld::SetLayers(const LayerMatrix& layers) {
    // Assigned in place, so the scene's reference stays valid; pairs are filtered again at the
    // next sync.
    _layers = layers;
    _scene->LayersChanged();
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    _layers.SetCollide(a, b, collide);
    _scene->LayersChanged();
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    ++_queryCount;
    std::vector<RaycastHit> hits = _scene->Ray(origin, direction, maxDistance,
                                               {mask, triggers == QueryTriggers::Collide}, false);
    if (hits.empty()) return false;
    // On a miss `hit` keeps its old contents, and it may be null when only the yes or no matters.
    if (hit) *hit = std::move(hits.front());
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    ++_queryCount;
    return _scene->Ray(origin, direction, maxDistance, {mask, triggers == QueryTriggers::Collide},
                       true);
}

bool PhysicsWorld::Linecast(Vec3 start, Vec3 end, RaycastHit* hit, LayerMask mask,
                            QueryTriggers triggers) {
    // The direction goes in unnormalised with its length as the limit: (0, 0, 0) to (0, 0, 5)
    // casts along (0, 0, 5) for at most 5. Raycast does the counting, so one line counts as one
    // query.
    return Raycast(start, end - start, hit, Distance(start, end), mask, triggers);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    ++_queryCount;
    std::optional<RaycastHit> found = _scene->SphereCast(
        origin, radius, direction, maxDistance, {mask, triggers == QueryTriggers::Collide});
    if (!found) return false;
    if (hit) *hit = std::move(*found);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    ++_queryCount;
    return _scene->OverlapSphere(center, radius, {mask, triggers == QueryTriggers::Collide});
}

void PhysicsWorld::Add(Collider& collider) {
    _scene->Add(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    _scene->Remove(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    _scene->Add(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    _scene->Remove(body);
}

void PhysicsWorld::OnPhysicsSimulate(float step) {
    _scene->Step(step);
    // The pairs are a list made before callbacks run, while membership is asked through the
    // lambda, because a callback may remove a collider that is still in the list.
    _contacts->Deliver(_scene->Touching(),
                       [this](const ContactSide& side) { return _scene->IsMember(side); });
}

}  // namespace engine

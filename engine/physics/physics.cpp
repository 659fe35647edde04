/*
 * Gives game code static access to the physics of whichever world is current. Each call looks that
 * world up again and forwards its arguments to the PhysicsWorld system, so nothing is remembered
 * between calls. With no current world, queries report no hit or an empty list, setters do
 * nothing, and getters return a default.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

PhysicsWorld* Current() {
    World* world = World::Current();
    // Null here means that no world is current; the callers test for it before forwarding.
    return world ? &world->System<PhysicsWorld>() : nullptr;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    // The null argument stands where the other overload passes its hit record, as this one reports
    // just whether something was hit.
    return physics && physics->Raycast(origin, direction, nullptr, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    // Without a current world the call returns false and leaves hit as the caller had it, so read
    // it after a true result.
    return physics && physics->Raycast(origin, direction, &hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    if (!physics) return {};
    return physics->RaycastAll(origin, direction, maxDistance, mask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    return physics && physics->Linecast(start, end, nullptr, mask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask,
                       QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    return physics && physics->Linecast(start, end, &hit, mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    return physics &&
           physics->SphereCast(origin, radius, direction, &hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    if (!physics) return {};
    return physics->OverlapSphere(center, radius, mask, triggers);
}

int64_t Physics::QueryCount() {
    PhysicsWorld* physics = Current();
    return physics ? physics->QueryCount() : 0;
}

void Physics::ResetQueryCount() {
    if (PhysicsWorld* physics = Current()) physics->ResetQueryCount();
}

Vec3 Physics::Gravity() {
    PhysicsWorld* physics = Current();
    // The fallback is the default gravity rather than zero, so code running without a world still
    // gets a usable value.
    return physics ? physics->Gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(Vec3 gravity) {
    // A value set while no world is current is dropped, not kept for the next world.
    if (PhysicsWorld* physics = Current()) physics->SetGravity(gravity);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* physics = Current();
    // The stored meaning is "collides", hence the negation. Without a world the answer is false,
    // meaning not ignored, in line with a default matrix where every pair collides.
    return physics && !physics->Layers().Collide(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The flag is inverted on the way in: ignore = true becomes collide = false.
    if (PhysicsWorld* physics = Current()) physics->SetLayersCollide(a, b, !ignore);
}

}  // namespace engine

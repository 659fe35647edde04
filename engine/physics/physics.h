#pragma once
// Physics: the query and settings facade for the current world's physics
// (PhysicsWorld). Without a current world queries find nothing.
//
// Query rules (all of them):
// - Only colliders taking part in physics (collider.h) on a layer of `mask`
//   are found; triggers only with QueryTriggers::Collide. The layer matrix
//   does not apply.
// - They see transforms, activation, enabling and destruction as they are at
//   the call, also changes made since the last physics step. Changes to a
//   collider's fields (size, trigger flag, mesh) and to layers reach queries
//   with the next physics step.
// - A ray starting inside a box, sphere or capsule does not hit it; rays hit
//   only the front faces of mesh colliders. A sphere cast does not report
//   colliders the sphere overlaps at its start.
// - A zero direction, a distance or radius <= 0 finds nothing.
// - Every call counts as one query (QueryCount), whatever it finds.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/layer_mask.h"
#include "engine/math/vec3.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider the ray meets, once each (its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // A ray from start to end; true when something lies between them.
    static bool Linecast(Vec3 start, Vec3 end, LayerMask mask = LayerMask::Everything(),
                         QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit,
                         LayerMask mask = LayerMask::Everything(),
                         QueryTriggers triggers = QueryTriggers::Ignore);
    // A sphere of `radius` swept from origin along direction; distance is how
    // far its centre travelled to the first contact.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders overlapping (or touching) the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Ignore);

    // Queries made since the world began or the last reset.
    static int64_t QueryCount();
    static void ResetQueryCount();

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

}  // namespace engine

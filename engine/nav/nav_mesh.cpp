/*
 * Looks up the current world's NavWorld anew on each call and forwards the query to it, so nothing
 * here holds state or outlives a world. When there is no current world, the outputs are reset to a
 * nothing-found result, so a caller does not read values left from an earlier query.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/world.h"
#include "engine/nav/nav_world.h"

namespace engine {
namespace {

NavWorld* Current() {
    World* world = World::Current();
    return world ? &world->System<NavWorld>() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (NavWorld* nav = Current()) return nav->SamplePosition(source, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, int areaMask, NavPath& path) {
    if (NavWorld* nav = Current()) return nav->CalculatePath(from, to, areaMask, path);
    path.ClearCorners();
    return false;
}

bool NavMesh::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask) {
    if (NavWorld* nav = Current()) return nav->Raycast(from, to, hit, areaMask);
    hit = NavMeshHit{};
    // Without a world the ray counts as stopped at its start; returning false here would tell the
    // caller that the way to `to` is clear.
    hit.position = from;
    hit.hit = true;
    return true;
}

float NavMesh::PathLength(Vec3 from, Vec3 to) {
    NavWorld* nav = Current();
    return nav ? nav->PathLength(from, to) : 0.0f;
}

int NavMesh::AreaFromName(std::string_view name) {
    NavWorld* nav = Current();
    return nav ? nav->AreaFromName(name) : -1;
}

float NavMesh::AreaCost(int area) {
    NavWorld* nav = Current();
    return nav ? nav->AreaCost(area) : 0.0f;
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (NavWorld* nav = Current()) nav->SetAreaCost(area, cost);
}

}  // namespace engine

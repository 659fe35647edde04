/*
 * Feeds the static colliders of the chosen layers to the world's NavWorld and ties the resulting
 * mesh to the surface that asked for it.
 */
#include "engine/nav/nav_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/static_geometry.h"

namespace engine {

ENGINE_DEFINE_TYPE(NavMeshSurface, "NavMeshSurface") {
    type.Field("m_Layers", &NavMeshSurface::m_Layers);
    type.Field("m_BakeOnStart", &NavMeshSurface::m_BakeOnStart);
    type.Method("Bake", &NavMeshSurface::Bake);
}

bool BakeNavMeshFromScene(World& world, LayerMask layers, const Object* owner) {
    return world.System<NavWorld>().Bake(CollectStaticGeometry(world, layers), owner);
}

bool NavMeshSurface::Bake() {
    const bool baked = BakeNavMeshFromScene(world(), m_Layers, this);
    if (!baked) Log::Warning("{}: the navigation mesh has no walkable surface", Name());
    return baked;
}

void NavMeshSurface::OnStart() {
    if (m_BakeOnStart) Bake();
}

void NavMeshSurface::OnDestroy() {
    // The surface passed itself as owner when baking, so this clears the mesh only while it is
    // still the owner; a mesh baked since for another owner stays.
    if (NavWorld* nav = world().FindSystem<NavWorld>()) nav->ReleaseFrom(*this);
}

}  // namespace engine

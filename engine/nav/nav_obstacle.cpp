/*
 * Ties a box obstacle to the world's navigation: activation registers the component with NavWorld,
 * deactivation takes it out again, and the box is described as a Not Walkable volume in world
 * space.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_world.h"

namespace engine {

ENGINE_DEFINE_TYPE(NavMeshObstacle, "NavMeshObstacle") {
    type.Field("m_Center", &NavMeshObstacle::m_Center);
    type.Field("m_Size", &NavMeshObstacle::m_Size);
    type.Field("m_Carve", &NavMeshObstacle::m_Carve);
    type.Field("m_MoveThreshold", &NavMeshObstacle::m_MoveThreshold).Range(0, 100);
    type.Field("m_TimeToStationary", &NavMeshObstacle::m_TimeToStationary).Range(0, 100);
    type.Field("m_CarveOnlyStationary", &NavMeshObstacle::m_CarveOnlyStationary);
    type.Property("IsCarved", &NavMeshObstacle::IsCarved);
}

NavVolume NavMeshObstacle::WorldVolume() const {
    return BoxVolume(transform(), m_Center, m_Size, NavSettings::kNotWalkable);
}

void NavMeshObstacle::OnActivate() {
    world().System<NavWorld>().AddObstacle(*this);
}

void NavMeshObstacle::OnDeactivate() {
    // FindSystem can yield null where System gives a reference; with no NavWorld there is no
    // registration to undo.
    if (NavWorld* nav = world().FindSystem<NavWorld>()) nav->RemoveObstacle(*this);
}

}  // namespace engine

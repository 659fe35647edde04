#pragma once
// NPCAssistantDevilSpawnPointManager: the optional manager of a level's
// assistant-devil points (static Instance, set at creation). Its points are
// used only on level 1 and from NPCAssistantDevilSpawnPoint::MIN_LEVEL on:
// on other levels initialization empties the filtered list, so Total() is 0
// and the registry places no assistant devil (the hand-out lists are left as
// they are). It runs no level gates on its points.
//
// The registry, in crewmate mode only, places one assistant devil per point:
// Total() times GetRandomSpawnPoint().
#include "core/environment/npc_spawn_point.h"
#include "core/environment/spawn_points_manager.h"

namespace Corvale::Environment {

class NPCAssistantDevilSpawnPointManager : public SpawnPointsManager {
    ENGINE_TYPE(NPCAssistantDevilSpawnPointManager, SpawnPointsManager)
public:
    static NPCAssistantDevilSpawnPointManager* Instance();

    // As the base; every point of this manager is an NPCSpawnPoint.
    NPCSpawnPoint* GetRandomSpawnPoint() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void PostInitialization() override;
    const engine::TypeInfo& PointType() const override { return NPCSpawnPoint::StaticType(); }
};

}  // namespace Corvale::Environment

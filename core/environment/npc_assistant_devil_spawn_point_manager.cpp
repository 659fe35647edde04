/*
 * Limits assistant-devil points to the levels that use them, by emptying the filtered list once
 * the base manager has built it. Creation claims the scene instance that Instance returns, and
 * destruction releases it.
 */
#include "core/environment/npc_assistant_devil_spawn_point_manager.h"

#include "core/environment/npc_assistant_devil_spawn_point.h"
#include "core/level_management/level_manager.h"
#include "engine/core/instance.h"

namespace Corvale::Environment {

NPCAssistantDevilSpawnPointManager* NPCAssistantDevilSpawnPointManager::Instance() {
    return engine::SceneInstance<NPCAssistantDevilSpawnPointManager>::Get();
}

NPCSpawnPoint* NPCAssistantDevilSpawnPointManager::GetRandomSpawnPoint() {
    // The downcast holds because CollectPoints admits only points that match PointType; a null
    // result stays null.
    return static_cast<NPCSpawnPoint*>(SpawnPointsManager::GetRandomSpawnPoint());
}

void NPCAssistantDevilSpawnPointManager::OnCreate() {
    engine::SceneInstance<NPCAssistantDevilSpawnPointManager>::Claim(
        *this, engine::InstancePolicy::LatestWins);
}

void NPCAssistantDevilSpawnPointManager::OnDestroy() {
    engine::SceneInstance<NPCAssistantDevilSpawnPointManager>::Release(*this);
}

void NPCAssistantDevilSpawnPointManager::PostInitialization() {
    const int l = LevelManagement::LevelManager::CurrentLevelNumber();
    // Levels 2 to 34 end up with no points, as does a level number of -1, while 35 keeps them.
    if (l < NPCAssistantDevilSpawnPoint::MIN_LEVEL && l != 1) _spawnPoints.clear();
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::NPCAssistantDevilSpawnPointManager,
                   "NPCAssistantDevilSpawnPointManager") {}

/*
 * Boots the game in a fixed order: the world becomes current, the role, layer masks and emotion
 * data are set up, and then scene 0 loads, so its objects find them ready.
 */
#include "core/managers/startup.h"

#include "core/asset_singletons/game_layer_masks.h"
#include "core/managers/game_mode.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "foundation/emotion_system/emotion_db.h"

namespace Corvale::Managers {

void Startup::RunEarliestStage() {
    GameMode::OnStartup();
    AssetSingletons::GameLayerMasks::OnStartup();
    Pellbrook::EmotionSystem::EmotionDB::OnStartup();
}

bool Startup::Boot(engine::World& world) {
    world.MakeCurrent();
    RunEarliestStage();
    return world.System<engine::SceneManager>().LoadScene(0);
}

}  // namespace Corvale::Managers

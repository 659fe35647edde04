#include "tests/characters/npc/npc_level.h"

#include <memory>

#include "characters/roles/crewmate.h"
#include "core/configuration/game_layers.h"
#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"

namespace Corvale::Character::Testing {

using Controllers::NpcController;

void NpcLevel::PlayLevel(int number) {
    engine::AssetStore& assets = test.world().System<engine::AssetStore>();
    if (!levels) {
        auto collection = std::make_unique<LevelManagement::LevelCollection>();
        LevelManagement::WorldData world;
        int global = 0;
        for (int m = 0; m < kMissions; ++m) {
            LevelManagement::MissionData mission;
            mission.m_MissionIndex = m;
            mission.m_MissionIndexGlobal = m;
            for (int l = 0; l < kLevelsPerMission; ++l, ++global) {
                LevelManagement::LevelData level;
                level.m_LevelIndex = l;
                level.m_GlobalLevelIndex = global;
                level.m_BuildIndex = 1 + global;
                mission.m_AllLevels.push_back(level);
            }
            world.m_AllMissions.push_back(mission);
        }
        collection->m_AllWorlds.push_back(world);
        auto& made = static_cast<LevelManagement::LevelCollection&>(
            assets.Add("tests/npc/collection", std::move(collection)));
        auto manager = std::make_unique<LevelManagement::LevelManager>();
        manager->m_LevelCollections.emplace_back(&made);
        levels = &static_cast<LevelManagement::LevelManager&>(
            assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        levels->Initialize();
    }
    levels->ResetSavedData();
    auto info = levels->GetMissionInfo(number);
    ASSERT_TRUE(info.has_value()) << number;
    levels->SetMissionInfo(*info);
    levels->Initialize();
    ASSERT_EQ(LevelManagement::LevelManager::Instance(), levels);
    ASSERT_EQ(LevelManagement::LevelManager::CurrentLevelNumber(), number);
}

void NpcLevel::BakeFloor() {
    ASSERT_TRUE(engine::BakeNavMeshFromScene(
        test.world(), engine::LayerMask::FromLayers({Configuration::GameLayers::GROUND})));
}

void NpcLevel::AddAssistantDevilTemplate() {
    engine::World& world = test.world();
    if (!_templates) {
        _templates = &world.CreateGameObject("Templates");
        _templates->SetActive(false);
    }
    engine::GameObject* copy = world.System<engine::TemplateStore>().Instantiate(
        kAssistantDevilTemplate, &_templates->transform());
    ASSERT_NE(copy, nullptr);
    registry->m_AssistantDevilNPC = copy->GetComponent<NpcController>();
}

Environment::NPCSpawnPoint& NpcLevel::AddPoint(
    engine::Vec3 at, const std::function<void(Environment::NPCSpawnPoint&)>& init,
    engine::Transform* manager) {
    engine::GameObject& object = test.world().CreateGameObject("Point", manager);
    object.transform().SetPosition(at);
    return object.AddComponent<Environment::NPCSpawnPoint>(init);
}

NpcController& NpcLevel::CopyNpc(std::string_view templatePath) {
    engine::GameObject* copy =
        test.world().System<engine::TemplateStore>().Instantiate(templatePath, npcHolder);
    EXPECT_NE(copy, nullptr) << templatePath;
    return *copy->GetComponent<NpcController>();
}

Environment::NPCCage& NpcLevel::GiveCage(NpcController& npc) {
    engine::GameObject& object = test.world().CreateGameObject("Cage", &npc.transform());
    object.SetActive(false);
    Environment::NPCCage& cage = object.AddComponent<Environment::NPCCage>();
    npc.m_NPCCage = &cage;
    return cage;
}

std::vector<NpcController*> NpcLevel::Npcs() const {
    std::vector<NpcController*> npcs;
    if (!npcHolder) return npcs;
    for (int i = 0; i < npcHolder->ChildCount(); ++i) {
        if (auto* npc = npcHolder->GetChild(i)->GetComponent<NpcController>()) npcs.push_back(npc);
    }
    return npcs;
}

}  // namespace Corvale::Character::Testing

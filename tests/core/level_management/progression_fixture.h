#pragma once
// Level collections built in code and LevelManagers over them, with the
// preferences of fresh test services.
#include <memory>
#include <string>
#include <vector>

#include "core/level_management/level_manager.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "engine/scene/asset.h"
#include "engine/services/services.h"
#include "engine/testing/test_world.h"

namespace Corvale::LevelManagement::testing {

// shape[w][m] = the number of levels of mission m of world w.
using Shape = std::vector<std::vector<int>>;

class ProgressionFixture {
public:
    engine::testing::TestWorld test;
    engine::services::ScopedServices services{{}, test.world()};
    engine::AssetStore& assets = test.world().System<engine::AssetStore>();

    LevelCollection& MakeCollection(const Shape& shape) {
        auto collection = std::make_unique<LevelCollection>();
        int missionGlobal = 0;
        int levelGlobal = 0;
        for (size_t w = 0; w < shape.size(); ++w) {
            WorldData world;
            world.m_WorldIndex = static_cast<int>(w);
            for (size_t m = 0; m < shape[w].size(); ++m) {
                MissionData mission;
                mission.m_MissionIndex = static_cast<int>(m);
                mission.m_MissionIndexGlobal = missionGlobal++;
                for (int l = 0; l < shape[w][m]; ++l) {
                    LevelData level;
                    level.m_LevelIndex = l;
                    level.m_GlobalLevelIndex = levelGlobal;
                    level.m_BuildIndex = 1 + levelGlobal;
                    ++levelGlobal;
                    mission.m_AllLevels.push_back(level);
                }
                world.m_AllMissions.push_back(mission);
            }
            collection->m_AllWorlds.push_back(world);
        }
        return static_cast<LevelCollection&>(assets.Add(NextPath(), std::move(collection)));
    }

    // A LevelManager over `collections`, initialised as at its first load.
    LevelManager& MakeManager(const std::vector<LevelCollection*>& collections, int loopFrom = 1,
                              int collectionToUse = 0) {
        auto config = std::make_unique<Managers::GameConfigABTest>();
        config->levelCollectionToUse = collectionToUse;
        auto& configAsset =
            static_cast<Managers::GameConfigABTest&>(assets.Add(NextPath(), std::move(config)));
        auto manager = std::make_unique<LevelManager>();
        for (LevelCollection* c : collections) manager->m_LevelCollections.emplace_back(c);
        manager->m_StartLoopingFrom = loopFrom;
        manager->m_GameConfig = engine::Ref<Managers::GameConfigABTest>(&configAsset);
        LevelManager& made = *manager;
        assets.Add(NextPath(), std::move(manager));
        made.Initialize();
        return made;
    }

    // What a level scene finds once the game has booted: a configuration asset (every switch
    // off), the game's LevelManager over a collection of `shape` using it, initialised, and
    // the application object holding the configuration.
    struct Game {
        Managers::GameConfigABTest* config = nullptr;
        LevelManager* levels = nullptr;
    };
    Game InstallGame(const Shape& shape) {
        Game game;
        game.config = &static_cast<Managers::GameConfigABTest&>(
            assets.Add(NextPath(), std::make_unique<Managers::GameConfigABTest>()));
        auto manager = std::make_unique<LevelManager>();
        manager->m_LevelCollections.emplace_back(&MakeCollection(shape));
        manager->m_GameConfig = game.config;
        game.levels = &static_cast<LevelManager&>(
            assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        game.levels->Initialize();
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController")
                .AddComponent<Managers::GameController>(
                    [&](Managers::GameController& c) { c.m_GameConfig = game.config; });
        });
        return game;
    }

    // A second manager over the same collections, as the next process would start.
    LevelManager& Restart(const LevelManager& previous) {
        std::vector<LevelCollection*> collections;
        for (const auto& c : previous.m_LevelCollections) collections.push_back(c.Get());
        return MakeManager(collections, previous.m_StartLoopingFrom,
                           previous.m_GameConfig->levelCollectionToUse);
    }

private:
    std::string NextPath() { return "test/asset" + std::to_string(++_next); }
    int _next = 0;
};

}  // namespace Corvale::LevelManagement::testing

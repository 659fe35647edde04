/*
 * Fills a level collection, stores it and a level manager pointing at it in the world's asset
 * store, and then lets a test pick the level being played. The constructor does the building and
 * the first Initialize; Play can then be called as often as needed, since it clears the saved data
 * each time.
 */
#pragma once
// A progression made in code and installed as the game's LevelManager: one
// world of kMissions missions of kLevelsPerMission levels, level n on build
// index n.
#include <memory>

#include <gtest/gtest.h>

#include "core/level_management/level_manager.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"

namespace Corvale::Character::Testing {

// Holds a plain pointer to a manager handed over to the asset store, so it must not be used after
// the world is gone.
class Progression {
public:
    static constexpr int kLevelsPerMission = 10;
    static constexpr int kMissions = 4;

    explicit Progression(engine::World& world) {
        engine::AssetStore& assets = world.System<engine::AssetStore>();
        auto collection = std::make_unique<LevelManagement::LevelCollection>();
        LevelManagement::WorldData playable;
        int global = 0;
        for (int m = 0; m < kMissions; ++m) {
            LevelManagement::MissionData mission;
            mission.m_MissionIndex = m;
            mission.m_MissionIndexGlobal = m;
            // `l` restarts in each mission while `global` runs on. The third level of the second
            // mission has l 2, global 12 and build index 13, which is also its 1-based number.
            for (int l = 0; l < kLevelsPerMission; ++l, ++global) {
                LevelManagement::LevelData level;
                level.m_LevelIndex = l;
                level.m_GlobalLevelIndex = global;
                level.m_BuildIndex = 1 + global;
                mission.m_AllLevels.push_back(level);
            }
            playable.m_AllMissions.push_back(mission);
        }
        collection->m_AllWorlds.push_back(playable);
        // The collection is stored before the manager is made, because the manager's list needs
        // the address of the stored object.
        auto& made = static_cast<LevelManagement::LevelCollection&>(
            assets.Add("tests/characters/collection", std::move(collection)));
        auto manager = std::make_unique<LevelManagement::LevelManager>();
        manager->m_LevelCollections.emplace_back(&made);
        _levels = &static_cast<LevelManagement::LevelManager&>(
            assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        _levels->Initialize();
    }

    LevelManagement::LevelManager& Levels() const { return *_levels; }

    // Level `number` (1-based) made current, played fresh.
    void Play(int number) {
        // Saved data goes first so that progress from an earlier Play cannot carry over.
        // Initialize then runs again after the new mission info is set, and the last assertion
        // confirms that the manager reports the requested number.
        _levels->ResetSavedData();
        auto info = _levels->GetMissionInfo(number);
        ASSERT_TRUE(info.has_value()) << number;
        _levels->SetMissionInfo(*info);
        _levels->Initialize();
        ASSERT_EQ(LevelManagement::LevelManager::CurrentLevelNumber(), number);
    }

private:
    LevelManagement::LevelManager* _levels = nullptr;
};

}  // namespace Corvale::Character::Testing

#pragma once
// A level world for the spawn points: the progression (a LevelManager over a
// collection of two worlds of 20 levels, the second looping, installed as the
// game's LevelManager), the application object with its configuration, and
// builders for managers and their points.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/level_specifics.h"
#include "core/environment/npc_assistant_devil_spawn_point.h"
#include "core/environment/npc_assistant_devil_spawn_point_manager.h"
#include "core/environment/npc_spawn_point.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/environment/spawn_point.h"
#include "core/environment/spawn_points_manager.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "engine/core/game_object.h"
#include "tests/core/level_management/progression_fixture.h"

namespace Corvale::Environment::Testing {

using Character::Roles::CrewmateType;
using LevelManagement::LevelType;
using Managers::GameModes;

class SpawnFixture : public ::testing::Test {
protected:
    static constexpr int kLevelsPerWorld = 20;
    static constexpr int kTotalLevels = 2 * kLevelsPerWorld;

    SpawnFixture() {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
        auto made = std::make_unique<Managers::GameConfigABTest>();
        made->hasNPCUpdate = true;  // as the boot forces it
        config = &static_cast<Managers::GameConfigABTest&>(
            progression.assets.Add("test/spawn-config", std::move(made)));
        InstallProgression({&progression.MakeCollection({{kLevelsPerWorld}, {kLevelsPerWorld}})});
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController")
                .AddComponent<Managers::GameController>(
                    [&](Managers::GameController& c) { c.m_GameConfig = config; });
        });
    }
    ~SpawnFixture() override {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
    }

    // The game's LevelManager over `collections` (what the resource folder
    // would give), initialised as at its first load.
    void InstallProgression(const std::vector<LevelManagement::LevelCollection*>& collections) {
        auto manager = std::make_unique<LevelManagement::LevelManager>();
        for (auto* c : collections) manager->m_LevelCollections.emplace_back(c);
        manager->m_GameConfig = config;
        levels = &static_cast<LevelManagement::LevelManager&>(
            progression.assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        levels->Initialize();
        ASSERT_EQ(LevelManagement::LevelManager::Instance(), levels);
    }

    // Moves the progression to level `number` (a fresh progression played up
    // to it) and makes that entry of the given type. Level numbers above the
    // collection's 40 levels lie in the loop.
    void GoToLevel(int number, LevelType type = LevelType::Regular) {
        levels->ResetSavedData();
        auto info = levels->GetMissionInfo(number);
        ASSERT_TRUE(info.has_value()) << number;
        levels->SetMissionInfo(*info);
        levels->Initialize();
        ASSERT_EQ(LevelManagement::LevelManager::CurrentLevelNumber(), number);
        ASSERT_EQ(levels->IsInLoop(), number > kTotalLevels + 1) << number;
        levels->CurrentLevelData()->m_LevelType = type;
    }

    // The level's settings, for bonus-level scenes.
    void MakeLevelSpecifics(bool bonus) {
        test.Create("LevelSpecifics").AddComponent<LevelSpecifics>([&](LevelSpecifics& s) {
            s.m_IsBonusLevel = bonus;
        });
    }

    template <typename Manager>
    Manager& MakeManager(const std::string& name = "SpawnPoints") {
        return test.Create(name).AddComponent<Manager>();
    }

    // A point as the next child of `manager` (or of `parent`).
    template <typename Point = SpawnPoint>
    Point& AddPoint(SpawnPointsManager& manager, const std::string& name,
                    const std::type_identity_t<std::function<void(Point&)>>& init = nullptr,
                    engine::Transform* parent = nullptr) {
        engine::GameObject& object = test.Create(name, parent ? parent : &manager.transform());
        return object.AddComponent<Point>(init);
    }

    // Plain NPC points named P0, P1, ... with the given setup.
    std::vector<NPCSpawnPoint*> AddNPCPoints(
        SpawnPointsManager& manager, int count,
        const std::function<void(NPCSpawnPoint&, int)>& init = nullptr) {
        std::vector<NPCSpawnPoint*> points;
        for (int i = 0; i < count; ++i) {
            points.push_back(
                &AddPoint<NPCSpawnPoint>(manager, "P" + std::to_string(i), [&](NPCSpawnPoint& p) {
                    if (init) init(p, i);
                }));
        }
        return points;
    }

    static std::vector<std::string> Names(const SpawnPointsManager::PointList& list) {
        std::vector<std::string> names;
        for (const auto& point : list) names.push_back(point ? point->Name() : "(none)");
        return names;
    }

    LevelManagement::testing::ProgressionFixture progression;
    engine::testing::TestWorld& test = progression.test;
    Managers::GameConfigABTest* config = nullptr;
    LevelManagement::LevelManager* levels = nullptr;
};

}  // namespace Corvale::Environment::Testing

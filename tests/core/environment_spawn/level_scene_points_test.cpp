// Every level scene but the power-up ones places its NPCs on authored points:
// enough for each role, a free point for the NPC imposter, nothing but NPC
// spawn points under the NPC managers; and it has hiding and alert points.
// Every such place lies on the scene's baked navigation mesh, clear of the
// player's start.
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "characters/controllers/player_controller.h"
#include "core/environment/alert_point.h"
#include "core/environment/hiding_points_manager.h"
#include "core/environment/level_specifics.h"
#include "core/environment/npc_assistant_devil_spawn_point_manager.h"
#include "core/environment/npc_spawn_point.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/managers/game_mode.h"
#include "engine/content/content.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_surface.h"
#include "engine/testing/test_world.h"

namespace Corvale::Environment::Testing {
namespace {

using LevelManagement::LevelType;
using Managers::GameModes;

// Scenes are numbered from 1, so this is also the number of the last one, Level_16.
constexpr int kLevelScenes = 16;
// Lower bound on usable points for each role, applied even where the scene asks for fewer NPCs.
constexpr int kMinPointsPerRole = 7;
// Least straight-line distance between the player's start and any authored place; exactly 2 still
// passes.
constexpr float kClearOfPlayer = 2;

// The build indices that the shipped collection plays as power-up levels.
std::set<int> PowerUpBuilds() {
    std::set<int> builds;
    const auto collection = engine::Content::ReadJson("levels/Collection0.json");
    // An unreadable collection yields an empty set, so no scene is skipped and each one has to
    // meet the full requirements.
    if (!collection) return builds;
    for (const auto& world : (*collection)["m_AllWorlds"]) {
        for (const auto& mission : world["m_AllMissions"]) {
            for (const auto& level : mission["m_AllLevels"]) {
                if (level.value("m_LevelType", "") == "PowerUp") {
                    // A level without a build index is entered as 0, which matches no scene
                    // because the test parameters start at 1.
                    builds.insert(level.value("m_BuildIndex", 0));
                }
            }
        }
    }
    return builds;
}

// The order decides when both flags are set: tutorial wins over bonus. The result is what the
// points' level type filter is asked about.
LevelType SceneLevelType(const LevelSpecifics& specifics) {
    if (specifics.m_IsTutorialLevel) return LevelType::Tutorial;
    if (specifics.m_IsBonusLevel) return LevelType::Bonus;
    return LevelType::Regular;
}

// The manager's children, each of which must be an NPC spawn point.
std::vector<NPCSpawnPoint*> PointsOf(const engine::Component& manager) {
    std::vector<NPCSpawnPoint*> points;
    // Only direct children are looked at. A child without the component is reported by name and
    // left out, so one run lists every wrong child and callers never receive a null pointer.
    for (engine::Transform* child : manager.transform().Children()) {
        auto* point = child->GetComponent<NPCSpawnPoint>();
        EXPECT_NE(point, nullptr) << child->gameObject().Name() << " is not an NPC spawn point";
        if (point) points.push_back(point);
    }
    return points;
}

class LevelScenePoints : public ::testing::TestWithParam<int> {
protected:
    // The role is process-wide state, so it is reset before each scene and again afterwards, to
    // keep it from leaking into the tests that follow.
    LevelScenePoints() { Managers::GameMode::OnStartup(); }
    ~LevelScenePoints() override { Managers::GameMode::OnStartup(); }
    engine::testing::TestWorld test;
};

TEST_P(LevelScenePoints, SuitEveryRoleAndLieOnTheMesh) {
    const int build = GetParam();
    // Checked before the load, so a power-up scene is skipped without being opened.
    if (PowerUpBuilds().count(build)) GTEST_SKIP() << "a power-up level places no NPCs";
    // The number is padded to two digits: build 3 loads Level_03.json and build 12 loads
    // Level_12.json.
    ASSERT_TRUE(test.LoadScene(fmt::format("scenes/Level_{:02}.json", build)));
    auto* surface = test.world().FindObjectOfType<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    // The mesh samples at the end of the test need this bake; without a mesh no place could be
    // found on it.
    ASSERT_TRUE(surface->Bake());
    auto* manager = test.world().FindObjectOfType<NPCSpawnPointsManager>();
    auto* specifics = LevelSpecifics::Instance();
    auto* player = Character::Controllers::PlayerController::Instance();
    ASSERT_TRUE(manager && specifics && player);
    const LevelType type = SceneLevelType(*specifics);
    const std::vector<NPCSpawnPoint*> points = PointsOf(*manager);

    for (GameModes role : {GameModes::Imposter, GameModes::Crewmate}) {
        SCOPED_TRACE(static_cast<int>(role));
        int usable = 0;
        bool freeDevilPoint = false;
        for (const NPCSpawnPoint* point : points) {
            // A point counts for a role only when it passes all three filters; failing one is
            // enough to leave it out.
            if (!point->PassesRole(role) || !point->PassesLevelType(type) ||
                !point->PassesLoop(false)) {
                continue;
            }
            ++usable;
            // One marked, uncaged point among the usable ones is enough. A marked point that is
            // caged does not help, since the NPC imposter never takes a caged one.
            freeDevilPoint |= point->ForDevil && !point->IsCaged;
        }
        const int npcs = role == GameModes::Imposter ? specifics->m_TotalNPC.Imposter
                                                     : specifics->m_TotalNPC.Crewmate;
        // Both bounds hold together: a scene with 5 NPCs still needs 7 usable points, and one with
        // 9 needs 9.
        EXPECT_GE(usable, kMinPointsPerRole);
        EXPECT_GE(usable, npcs);
        // The NPC imposter is needed only when the player is a crewmate, so the imposter role
        // makes no demand for a free marked point.
        if (role == GameModes::Crewmate) {
            EXPECT_TRUE(freeDevilPoint);
        }
    }

    // Every authored place a character goes to: spawn points, hiding points and alert points.
    std::vector<const engine::Component*> all(points.begin(), points.end());
    // The assistant-devil manager is optional in a scene, so its absence is no failure; where it
    // exists its children get the same checks.
    if (auto* devils = test.world().FindObjectOfType<NPCAssistantDevilSpawnPointManager>()) {
        for (NPCSpawnPoint* point : PointsOf(*devils)) all.push_back(point);
    }
    auto* hiding = HidingPointsManager::Instance();
    ASSERT_NE(hiding, nullptr);
    EXPECT_FALSE(hiding->HidingPoints().empty());
    for (const auto& point : hiding->HidingPoints()) all.push_back(point.Get());
    // Alert points are collected by type from the world, which does not depend on their having
    // started and registered themselves.
    const std::vector<AlertPoint*> alerts = test.world().FindObjectsOfType<AlertPoint>();
    EXPECT_FALSE(alerts.empty());
    all.insert(all.end(), alerts.begin(), alerts.end());
    const engine::Vec3 start = player->transform().Position();
    for (const engine::Component* point : all) {
        const engine::Vec3 at = point->transform().Position();
        engine::NavMeshHit hit;
        // The place may be up to 0.2 off the mesh, which allows for small height differences but
        // not for a point beside the walkable area.
        EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.2f)) << point->Name();
        EXPECT_GE(engine::Distance(at, start), kClearOfPlayer) << point->Name();
    }
}

// The upper end of Range is exclusive, so the + 1 is what includes scene 16.
INSTANTIATE_TEST_SUITE_P(Scenes, LevelScenePoints, ::testing::Range(1, kLevelScenes + 1));

// The scene played as level 1 offers two crewmate-only points to assistant devils.
TEST(AssistantDevilPoints, TheFirstLevelOffersTwoCrewmateOnlyPoints) {
    // This test has no fixture to reset the process-wide role, so it does so itself at both ends.
    Managers::GameMode::OnStartup();
    engine::testing::TestWorld test;
    ASSERT_TRUE(test.LoadScene("scenes/Level_01.json"));
    auto* devils = test.world().FindObjectOfType<NPCAssistantDevilSpawnPointManager>();
    ASSERT_NE(devils, nullptr);
    const std::vector<NPCSpawnPoint*> points = PointsOf(*devils);
    // Fatal on purpose of the loop below, which would pass without checking anything if the list
    // were empty.
    ASSERT_EQ(points.size(), 2u);
    for (const NPCSpawnPoint* point : points) {
        EXPECT_TRUE(point->PassesRole(GameModes::Crewmate));
        EXPECT_FALSE(point->PassesRole(GameModes::Imposter));
    }
    Managers::GameMode::OnStartup();
}

}  // namespace
}  // namespace Corvale::Environment::Testing

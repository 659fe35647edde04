// NPCs in a level: the referee readies a small level (baked floor, a wall,
// the registry and spawn managers) and the NPCs come in one after another on
// their points, walk on the mesh, run their graphs and see through cones that
// the wall cuts.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/roles/assistant_devil.h"
#include "characters/roles/imposter.h"
#include "core/environment/npc_assistant_devil_spawn_point.h"
#include "core/environment/npc_assistant_devil_spawn_point_manager.h"
#include "engine/bt/graph_owner.h"
#include "engine/core/game_object.h"
#include "foundation/view_cone/view_cone.h"
#include "tests/characters/npc/npc_level.h"

namespace Corvale::Character::Testing {
namespace {

using Controllers::NpcController;
using Environment::GameModeFilter;
using Managers::GameModes;
using Pellbrook::ViewCone::ViewCone;

class NpcScene : public NpcLevel {
protected:
    // The level: `points` NPC points under an NPC manager, each facing along
    // its yaw, the player at the origin, a wall at (0, 1, 2.5) across z.
    void Build(int totalNpc, const std::vector<engine::Vec3>& at, const std::vector<float>& yaw,
               int level) {
        BuildApplication();
        BuildLevel({.totalNpc = totalNpc});
        registry->m_InitialNpcDelay = 0.5f;
        registry->m_SequentialNpcDelay = 0.4f;
        AddAssistantDevilTemplate();
        AddWall(kWallAt, {3, 2, 0.4f});
        BakeFloor();
        PlayLevel(level);
        engine::GameObject& manager = test.world().CreateGameObject("NPCSpawnPoints");
        manager.AddComponent<Environment::NPCSpawnPointsManager>();
        for (size_t i = 0; i < at.size(); ++i) {
            points.push_back(&AddPoint(
                at[i],
                [&](Environment::NPCSpawnPoint& p) {
                    p.transform().SetRotation(engine::Quat::Euler(0, yaw[i], 0));
                },
                &manager.transform()));
        }
    }

    static engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

    static ViewCone& Cone(const NpcController& npc) {
        return *npc.gameObject().GetComponentInChildren<ViewCone>();
    }

    // The number of cone points (before the arc) that stop short of the
    // cone's reach.
    static int CutRays(ViewCone& cone) {
        const int conePoints = 3 * cone.stepCount + 1;
        int cut = 0;
        for (int m = 0; m < conePoints; ++m) {
            const float reach = Flat(cone.vertices[static_cast<size_t>(m + 1)]).Length();
            if (reach < cone.viewDistance - 0.01f) ++cut;
        }
        return cut;
    }

    static constexpr engine::Vec3 kWallAt{0, 1, 2.5f};
    std::vector<Environment::NPCSpawnPoint*> points;
};

TEST_F(NpcScene, OnTheFirstLevelNpcsComeInOneAfterAnotherAndSeeAroundTheWall) {
    // Behind the player, facing it; across the wall from it, facing it; far off.
    const std::vector<engine::Vec3> at = {{0, 0, -5}, {0, 0, 5}, {-10, 0, -5}};
    Build(3, at, {0, 180, 0}, 1);
    ReadyLevel(GameModes::Imposter);
    const std::vector<NpcController*> npcs = Npcs();
    ASSERT_EQ(npcs.size(), 3u);

    // NPC i shows up at 0.5 + 0.4 i + 0.5 (its spawn delay); its graph 0.5 later.
    double t = 0;
    std::vector<double> spawnedAt(3, -1), graphAt(3, -1);
    while (t < 3) {
        test.Frame();
        t += kFrameSeconds;
        for (size_t i = 0; i < npcs.size(); ++i) {
            if (npcs[i]->IsSpawned() && spawnedAt[i] < 0) spawnedAt[i] = t;
            if (npcs[i]->FSM()->IsRunning() && graphAt[i] < 0) graphAt[i] = t;
        }
    }
    std::set<std::vector<float>> used;
    for (size_t i = 0; i < npcs.size(); ++i) {
        // Within a frame of the due time (the readying frame ran the spawn),
        // the stagger apart.
        const double due = 0.5 + 0.4 * static_cast<double>(i) + 0.5;
        EXPECT_NEAR(spawnedAt[i], due, kFrameSeconds + 1e-6) << i;
        EXPECT_NEAR(graphAt[i] - spawnedAt[i], 0.5, kFrameSeconds + 1e-6) << i;
        if (i > 0) {
            EXPECT_NEAR(spawnedAt[i] - spawnedAt[i - 1], 0.4, kFrameSeconds + 1e-6) << i;
        }
        const NpcController& npc = *npcs[i];
        EXPECT_EQ(npc.Name(), "Crew_Punk");
        EXPECT_TRUE(npc.Agent()->IsOnNavMesh());
        EXPECT_EQ(npc.FSM()->CurrentState(), "Idle");
        const engine::Vec3 p = npc.transform().Position();
        used.insert({p.x, p.z});
        EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&p](engine::Vec3 a) {
            return (Flat(a) - Flat(p)).Length() < 1e-3f;
        })) << "on a point";
    }
    EXPECT_EQ(used.size(), 3u) << "each on its own point";

    // The cones: 165 vertices each; only the one across the wall is cut.
    auto npcAt = [&npcs](engine::Vec3 a) -> NpcController& {
        return **std::find_if(npcs.begin(), npcs.end(), [a](NpcController* npc) {
            return (Flat(npc->transform().Position()) - a).Length() < 1e-3f;
        });
    };
    for (NpcController* npc : npcs) {
        EXPECT_EQ(Cone(*npc).vertextCount, 165);
        EXPECT_EQ(Cone(*npc).vertices.size(), 165u);
        EXPECT_EQ(Cone(*npc).mesh->VertexCount(), 165);
    }
    EXPECT_GT(CutRays(Cone(npcAt(at[1]))), 0);
    EXPECT_EQ(CutRays(Cone(npcAt(at[0]))), 0);
    EXPECT_EQ(CutRays(Cone(npcAt(at[2]))), 0);

    // The player at the origin: seen in the open, not through the wall.
    engine::Ref<engine::GameObject> target(&player->gameObject());
    EXPECT_TRUE(Cone(npcAt(at[0])).canSee(target));
    EXPECT_FALSE(Cone(npcAt(at[1])).canSee(target));
    EXPECT_FALSE(Cone(npcAt(at[2])).canSee(target)) << "too far";
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

TEST_F(NpcScene, ActivationsAreLoggedInSpawnOrder) {
    Build(3, {{0, 0, -5}, {6, 0, -5}, {-6, 0, -5}}, {0, 0, 0}, 1);
    ReadyLevel(GameModes::Imposter);
    std::vector<std::string> activated;
    for (const std::string& text : test.log().Texts(engine::LogLevel::Info)) {
        if (text.ends_with(" is activated")) activated.push_back(text);
    }
    // The player's role first, then each NPC as it is spawned.
    std::vector<std::string> expected;
    for (NpcController* npc : Npcs()) expected.push_back(npc->Name() + " is activated");
    ASSERT_GE(activated.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(activated.end() - static_cast<long>(expected.size()),
                                       activated.end()),
              expected);
}

class CrewmateRole : public NpcScene {
protected:
    void BuildWithDevils(int level) {
        Build(3, {{0, 0, -5}, {6, 0, -5}, {-6, 0, -5}, {6, 0, 6}}, {0, 0, 0, 180}, level);
        points[3]->ForDevil = true;
        engine::GameObject& manager = test.world().CreateGameObject("AssistantDevilPoints");
        manager.AddComponent<Environment::NPCAssistantDevilSpawnPointManager>();
        for (float x : {-6.0f, -9.0f}) {
            engine::GameObject& point =
                test.world().CreateGameObject("DevilPoint", &manager.transform());
            point.transform().SetPosition({x, 0, 6});
            point.AddComponent<Environment::NPCAssistantDevilSpawnPoint>(
                [](Environment::NPCAssistantDevilSpawnPoint& p) {
                    p.m_GameModeFilter = GameModeFilter::Crewmate;
                });
        }
        ReadyLevel(GameModes::Crewmate);
        test.StepScaledSeconds(3);
    }

    int Devils() const {
        int count = 0;
        for (NpcController* npc : Npcs()) {
            count += dynamic_cast<Roles::AssistantDevil*>(npc->Role()) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CrewmateRole, TheNpcImposterTakesTheDevilsPointAndAssistantDevilsComeOnLevelOne) {
    BuildWithDevils(1);
    const engine::Vec3 devilPoint = points[3]->transform().Position();
    int imposters = 0;
    for (NpcController* npc : Npcs()) {
        const bool onDevilPoint =
            (Flat(npc->transform().Position()) - Flat(devilPoint)).Length() < 1e-3f;
        const bool imposter = dynamic_cast<Roles::Imposter*>(npc->Role()) != nullptr;
        imposters += imposter ? 1 : 0;
        EXPECT_EQ(onDevilPoint, imposter) << npc->Name();
        EXPECT_TRUE(npc->IsSpawned()) << npc->Name();
        EXPECT_TRUE(npc->FSM()->IsRunning()) << npc->Name();
    }
    EXPECT_EQ(imposters, 1);
    EXPECT_EQ(Devils(), 2);
    EXPECT_EQ(registry->AssistantDevils().size(), 2u);
}

TEST_F(CrewmateRole, NoAssistantDevilsOnLevelThirty) {
    BuildWithDevils(30);
    EXPECT_EQ(Devils(), 0);
    EXPECT_EQ(Npcs().size(), 3u);
}

}  // namespace
}  // namespace Corvale::Character::Testing

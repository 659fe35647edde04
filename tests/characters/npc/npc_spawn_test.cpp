// The NPC body's spawn sequence: its timing in both roles, avoidance
// priorities, names, hit chunks, task lists, and the point without which it
// stays hidden.
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/abilities/chunk_health.h"
#include "characters/roles/crewmate.h"
#include "characters/skins/character_skin.h"
#include "characters/tasks/npc_task.h"
#include "characters/tasks/npc_task_controller.h"
#include "characters/visual/character_visibility.h"
#include "engine/bt/graph_owner.h"
#include "engine/core/clone.h"
#include "engine/random/random.h"
#include "engine/scene/template_store.h"
#include "tests/characters/npc/npc_level.h"

namespace Corvale::Character::Testing {
namespace {

using Controllers::NpcController;
using Managers::GameModes;
using Visibility = Visual::CharacterVisibility::VisibilityState;

// Says which NPC Copy should make. The assistant devil is separate because its template comes from
// the registry.
enum class Kind { Crewmate, Imposter, AssistantDevil };

// Tests set the game mode themselves before copying an NPC, as there is no referee here to ready
// the level in a mode.
class NpcSpawn : public NpcLevel {
protected:
    // The level has neither player nor referee, so NPCs spawn when a test calls Spawn. The
    // assistant-devil template is added last because it is stored on the registry.
    void SetUp() override {
        BuildApplication();
        BuildLevel({.withPlayer = false, .withReferee = false});
        AddAssistantDevilTemplate();
    }

    NpcController& Copy(Kind kind) {
        switch (kind) {
            case Kind::Crewmate:
                return CopyNpc(kCrewmateTemplate);
            case Kind::Imposter:
                return CopyNpc(kImposterTemplate);
            case Kind::AssistantDevil:
                break;
        }
        // Reached for the assistant devil alone, whose case breaks out of the switch. It is cloned
        // from the registry's template, which sits under an inactive holder, into npcHolder.
        return engine::Instantiate(*registry->m_AssistantDevilNPC.Get(), npcHolder);
    }

    static bool Visible(const NpcController& npc) {
        return npc.CharacterVisibility()->State() == Visibility::Visible;
    }
};

// Timing ---------------------------------------------------------------------

struct TimingCase {
    // The mode, kind, preSpawned and delay fields describe the spawn; fadesIn is the expected
    // result.
    const char* name;
    GameModes mode;
    Kind kind;
    bool preSpawned;
    float delay;
    bool fadesIn;  // shown when spawned (else it waits for the player's view)
};

class SpawnTiming : public NpcSpawn, public ::testing::WithParamInterface<TimingCase> {};

// Steps the world frame by frame, notes when each stage is first seen, then compares those times
// with the due times worked out from the delays.
TEST_P(SpawnTiming, EffectThenShowingUpThenTheGraph) {
    const TimingCase& c = GetParam();
    Managers::GameMode::SetMode(c.mode);
    NpcController& npc = Copy(c.kind);
    Environment::NPCSpawnPoint& point = AddPoint({3, 0, 2});
    int spawnedEvents = 0;
    // Subscribed before Spawn, because a pre-spawned NPC is already spawned when that call
    // returns.
    npc.NPCSpawned.Add([&spawnedEvents] { ++spawnedEvents; });
    EXPECT_FALSE(Visible(npc)) << "hidden from its creation";

    npc.Spawn(c.preSpawned, c.delay, &point);
    // When each step was first seen, seconds after the call (-1: never).
    double effectAt = -1, spawnedAt = -1, visibleAt = -1, graphAt = -1;
    // Keeps the first time a condition holds; later frames leave it alone because the value is no
    // longer negative.
    auto note = [](double& at, bool now, double t) {
        if (now && at < 0) at = t;
    };
    double t = 0;
    // Read once before any frame has run, so that a pre-spawned NPC is recorded at exactly 0.
    note(spawnedAt, npc.IsSpawned(), t);
    note(visibleAt, Visible(npc), t);
    // The loop runs on past the last stage. With a delay of 1 and the templates' two delays of
    // 0.5, the effect is due at 1, the NPC at 1.5 and its graph at 2, while the loop goes on to 3.
    while (t < c.delay + 2) {
        test.Frame();
        t += kFrameSeconds;
        note(effectAt, npc.m_SpawnParticle->PlayCount() > 0, t);
        note(spawnedAt, npc.IsSpawned(), t);
        note(visibleAt, Visible(npc), t);
        note(graphAt, npc.FSM()->IsRunning(), t);
    }
    // A pre-spawned NPC skips both its delay and the spawn delay, so it is due at 0 whatever delay
    // it was given.
    const double shown = c.preSpawned ? 0 : c.delay + npc.m_SpawnDelay;
    // A step due at s is seen in the first frame that reaches s.
    auto seenAt = [](double at, double due) {
        // The small tolerance absorbs the rounding that builds up in t as frame times are summed.
        EXPECT_GE(at, due - 1e-6);
        EXPECT_LE(at, due + kFrameSeconds + 1e-6);
    };
    if (c.preSpawned) {
        // Being there from the start, a pre-spawned NPC must not play the arrival effect.
        EXPECT_EQ(effectAt, -1);
        EXPECT_EQ(spawnedAt, 0);
    } else {
        seenAt(effectAt, c.delay);
        seenAt(spawnedAt, shown);
    }
    if (c.fadesIn) {
        if (c.preSpawned) {
            EXPECT_EQ(visibleAt, 0);
        } else {
            seenAt(visibleAt, shown);
        }
    } else {
        // Still hidden when the loop ends: the NPC is spawned, but this level has no player whose
        // view could reveal it.
        EXPECT_EQ(visibleAt, -1);
    }
    // The activation delay counts from the moment of showing up, and it applies to pre-spawned
    // NPCs as well.
    seenAt(graphAt, shown + npc.m_ActivationDelay);
    EXPECT_EQ(spawnedEvents, 1);
    EXPECT_EQ(npc.FSM()->CurrentState(), "Idle");
}

// In the crewmate role a crewmate that comes in later stays hidden, while a pre-spawned one is
// shown at once. The delay of 5 in PreSpawnedIgnoresItsDelay would push the graph to 6 seconds if
// it counted; it is expected at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnTiming,
    ::testing::Values(
        TimingCase{"ImposterRoleCrewmate", GameModes::Imposter, Kind::Crewmate, false, 1, true},
        TimingCase{"CrewmateRoleCrewmate", GameModes::Crewmate, Kind::Crewmate, false, 1, false},
        TimingCase{"CrewmateRoleImposter", GameModes::Crewmate, Kind::Imposter, false, 0.4f, false},
        TimingCase{"CrewmateRoleAssistantDevil", GameModes::Crewmate, Kind::AssistantDevil, false,
                   0.5f, true},
        TimingCase{"PreSpawnedIgnoresItsDelay", GameModes::Imposter, Kind::Crewmate, true, 5, true},
        TimingCase{"PreSpawnedInTheCrewmateRole", GameModes::Crewmate, Kind::Crewmate, true, 2,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The NPC is destroyed while its spawn delay of 0.5 seconds is still pending. Three seconds take
// the world past all the stages that were due, so a step still running on the destroyed NPC would
// have the time to log an error.
TEST_F(NpcSpawn, TheSequenceDiesWithTheNpc) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    NpcController& npc = Copy(Kind::Crewmate);
    npc.Spawn(false, 0.5f, &AddPoint({3, 0, 2}));
    test.world().Destroy(npc.gameObject());
    test.StepScaledSeconds(3);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

// Both ways of spawning are tried, because a pre-spawned NPC does its work within the call and the
// other one after a delay.
TEST_F(NpcSpawn, WithoutAPointItIsListedButStaysHiddenUnspawnedAndGraphless) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    std::vector<NpcController*> npcs;
    for (bool preSpawned : {true, false}) {
        npcs.push_back(&Copy(Kind::Crewmate));
        npcs.back()->Spawn(preSpawned, 0.2f, nullptr);
    }
    test.StepScaledSeconds(3);
    for (NpcController* npc : npcs) {
        EXPECT_FALSE(npc->IsSpawned());
        EXPECT_FALSE(Visible(*npc));
        EXPECT_FALSE(npc->FSM()->IsRunning());
        EXPECT_EQ(npc->m_SpawnParticle->PlayCount(), 0);
    }
    // One error for each of the two NPCs.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no spawn point"));
    // Their roles still count among the level's crewmates.
    EXPECT_EQ(registry->Crewmates().size(), 2u);
}

// Spawned pre-spawned, so the pose, the role's spawn position and the activation can be checked
// straight after the call.
TEST_F(NpcSpawn, ItTakesThePointsPoseAndActivatesItsRole) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    NpcController& npc = Copy(Kind::Crewmate);
    Environment::NPCSpawnPoint& point = AddPoint({4, 0, -3});
    // Turned after the point was made but before Spawn, so the NPC has to read the pose when it
    // spawns.
    point.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    npc.Spawn(true, 0, &point);
    EXPECT_EQ(npc.transform().Position(), (engine::Vec3{4, 0, -3}));
    // Compared with a tolerance, since the angle is converted to a quaternion and back.
    EXPECT_NEAR(npc.transform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(npc.Role()->SpawnPosition(), (engine::Vec3{4, 0, -3}));
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Crew_Punk is activated"));
}

// Priorities and names -----------------------------------------------------------

TEST_F(NpcSpawn, AssistantDevilsPushOthersAndTheRestDrawTheirPriority) {
    // In this test a lower priority number means that the agent pushes others: the pushing value
    // is 30, while ordinary NPCs draw from 50 up to 99.
    Managers::GameMode::SetMode(GameModes::Crewmate);
    std::set<int> drawn;
    for (uint32_t seed = 0; seed < 12; ++seed) {
        // Fixed seeds make the draws repeatable, and changing the seed for each crewmate lets the
        // values differ.
        engine::Random::Seed(seed);
        NpcController& crewmate = Copy(Kind::Crewmate);
        crewmate.Spawn(true, 0, &AddPoint({2, 0, 2}));
        const int priority = crewmate.Agent()->m_AvoidancePriority;
        EXPECT_GE(priority, NpcController::kNormalPriority);
        EXPECT_LE(priority, 99);
        drawn.insert(priority);
    }
    // Twelve draws from such a wide range must give more than three different values; a constant
    // priority would give one.
    EXPECT_GT(drawn.size(), 3u) << "the priority is drawn";
    NpcController& devil = Copy(Kind::AssistantDevil);
    devil.Spawn(true, 0, &AddPoint({2, 0, 2}));
    EXPECT_EQ(devil.Agent()->m_AvoidancePriority, NpcController::kPushingPriority);

    // This NPC is not spawned, so the setter is tested apart from the spawn sequence. The literal
    // numbers also pin down what the constants stand for.
    NpcController& npc = Copy(Kind::Crewmate);
    npc.SetPriorityToPushOthers(true);
    EXPECT_EQ(npc.Agent()->m_AvoidancePriority, 30);
    npc.SetPriorityToPushOthers(false);
    EXPECT_GE(npc.Agent()->m_AvoidancePriority, 50);
}

// The assigned skin is set on the spawn point, and name is what the object should be called after
// spawning.
struct NameCase {
    Kind kind;
    Skins::Skin assigned;
    const char* name;
};

class Naming : public NpcSpawn, public ::testing::WithParamInterface<NameCase> {};

// The name is made while spawning, from a prefix for the role and the skin the NPC ends up
// wearing, so no call to SetName is needed here.
TEST_P(Naming, TheRoleAndTheWornSkinNameTheObject) {
    Managers::GameMode::SetMode(GameModes::Crewmate);
    NpcController& npc = Copy(GetParam().kind);
    npc.Spawn(true, 0, &AddPoint({2, 0, 2}, [](Environment::NPCSpawnPoint& p) {
                  p.AssignedSkin = GetParam().assigned;
              }));
    EXPECT_EQ(npc.Name(), GetParam().name);
}

// CreateNew on a point assigns no particular skin, and the name then shows the one the NPC wears
// anyway: Punk for a crewmate, Devil for an imposter. The assistant devil keeps its fixed name
// even with Sheriff assigned.
INSTANTIATE_TEST_SUITE_P(
    Table, Naming,
    ::testing::Values(NameCase{Kind::Crewmate, Skins::Skin::CreateNew, "Crew_Punk"},
                      NameCase{Kind::Crewmate, Skins::Skin::Nurse, "Crew_Nurse"},
                      NameCase{Kind::Imposter, Skins::Skin::CreateNew, "Imp_Devil"},
                      NameCase{Kind::Imposter, Skins::Skin::Santa, "Imp_Santa"},
                      NameCase{Kind::AssistantDevil, Skins::Skin::Sheriff, "Assistant_Devil"}));

TEST_F(NpcSpawn, WithNoSkinWornTheDefaultSkinNames) {
    // A template that wears nothing at creation.
    engine::GameObject* original =
        test.world().System<engine::TemplateStore>().Get(kCrewmateTemplate);
    // Changes the stored template, not a copy, so it has to come before Copy for the new NPC to
    // start without a skin.
    original->GetComponentInChildren<Skins::CharacterSkin>(true)->m_DefaultSkin =
        Skins::Skin::CreateNew;
    NpcController& npc = Copy(Kind::Crewmate);
    Skins::CharacterSkin& skin = *npc.CharacterSkin();
    // Makes sure the NPC really wears nothing; otherwise the names below would come from a worn
    // skin and prove nothing about the default.
    ASSERT_EQ(skin.CurrentSkin(), Skins::Skin::CreateNew);
    // The default skin changes without being put on, so SetName has to fall back on it.
    skin.SetDefaultSkin(Skins::Skin::Rocker);
    npc.SetName();
    EXPECT_EQ(npc.Name(), "Crew_Rocker");
    // Once a skin is worn it names the NPC; wearing none means Devil.
    skin.SetSkin(Skins::Skin::CreateNew);
    npc.SetName();
    EXPECT_EQ(npc.Name(), "Crew_Devil");
}

// Hit chunks and kinds ---------------------------------------------------------------

struct ChunkCase {
    // The health and kind fields are what the point asks for; chunks and worn are what the NPC
    // should end up with.
    GameModes mode;
    int health;
    Roles::CrewmateType kind;
    int chunks;
    Roles::CrewmateType worn;
};

class Chunks : public NpcSpawn, public ::testing::WithParamInterface<ChunkCase> {};

// In the imposter role the NPC takes its hit count and kind from the point, while in the crewmate
// role both are ignored.
TEST_P(Chunks, TheImposterRoleTakesThePointsHitCountAndKind) {
    const ChunkCase& c = GetParam();
    Managers::GameMode::SetMode(c.mode);
    NpcController& npc = Copy(Kind::Crewmate);
    npc.Spawn(true, 0, &AddPoint({2, 0, 2}, [&c](Environment::NPCSpawnPoint& p) {
                  p.CrewmateHealth = c.health;
                  p.CrewmateType = c.kind;
              }));
    EXPECT_EQ(npc.ChunkHealth()->ChunkCount(), c.chunks);
    EXPECT_EQ(dynamic_cast<Roles::Crewmate*>(npc.Role())->GetCrewmateType(), c.worn);
}

// The hit count is kept between 1 and 3: 0 becomes 1, 2 stays 2 and 5 becomes 3. In the last row
// the point asks for 3 and Shield, but the crewmate role leaves the NPC with 1 chunk and the
// Regular kind.
INSTANTIATE_TEST_SUITE_P(
    Table, Chunks,
    ::testing::Values(ChunkCase{GameModes::Imposter, 0, Roles::CrewmateType::Regular, 1,
                                Roles::CrewmateType::Regular},
                      ChunkCase{GameModes::Imposter, 2, Roles::CrewmateType::Shield, 2,
                                Roles::CrewmateType::Shield},
                      ChunkCase{GameModes::Imposter, 5, Roles::CrewmateType::Ranged, 3,
                                Roles::CrewmateType::Ranged},
                      ChunkCase{GameModes::Crewmate, 3, Roles::CrewmateType::Shield, 1,
                                Roles::CrewmateType::Regular}));

// Task lists ---------------------------------------------------------------------

struct TaskCase {
    // With pointHasTasks false the point's list stays empty; takesPointsTasks says which list the
    // NPC should hold afterwards.
    const char* name;
    GameModes mode;
    Kind kind;
    bool pointHasTasks;
    bool takesPointsTasks;
};

class TaskLists : public NpcSpawn, public ::testing::WithParamInterface<TaskCase> {};

// The NPC starts with a list of its own, so afterwards it is plain whether spawning replaced that
// list or left it alone.
TEST_P(TaskLists, OnlySomeNpcsTakeTheirPointsTasks) {
    const TaskCase& c = GetParam();
    Managers::GameMode::SetMode(c.mode);
    auto task = [this](const char* name) {
        return &test.world().CreateGameObject(name).AddComponent<Tasks::NPCTask>();
    };
    Tasks::NPCTask* own = task("Own");
    Tasks::NPCTask* first = task("First");
    Tasks::NPCTask* second = task("Second");
    // Not a task: the body narrows the point's list to tasks.
    engine::Behaviour* other =
        &test.world().CreateGameObject("Other").AddComponent<Tasks::NPCTaskController>();

    NpcController& npc = Copy(c.kind);
    // Set before Spawn, because that is the call that may replace the list.
    npc.TaskController()->SetAvailableTaskList({own});
    npc.Spawn(true, 0, &AddPoint({2, 0, 2}, [&](Environment::NPCSpawnPoint& p) {
                  // The non-task stands between the two tasks, so the test shows both that it is
                  // dropped and that the tasks around it keep their order.
                  if (c.pointHasTasks) p.NPCTaskList = {first, other, second};
              }));
    std::vector<Tasks::NPCTask*> held;
    for (const auto& t : npc.TaskController()->AvailableTaskList()) held.push_back(t.Get());
    if (c.takesPointsTasks) {
        // The match is exact and in order, so a leftover from the NPC's own list would fail it
        // too.
        EXPECT_THAT(held, ::testing::ElementsAre(first, second));
    } else {
        EXPECT_THAT(held, ::testing::ElementsAre(own));
    }
}

// Crewmates take the point's tasks in the imposter role and assistant devils in the crewmate role;
// swapping the roles leaves both with their own. An empty list on the point must not clear the
// NPC's list, even in a role that would take tasks.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskLists,
    ::testing::Values(
        TaskCase{"CrewmateInTheImposterRole", GameModes::Imposter, Kind::Crewmate, true, true},
        TaskCase{"CrewmateInTheCrewmateRole", GameModes::Crewmate, Kind::Crewmate, true, false},
        TaskCase{"AssistantDevilInTheCrewmateRole", GameModes::Crewmate, Kind::AssistantDevil, true,
                 true},
        TaskCase{"AssistantDevilInTheImposterRole", GameModes::Imposter, Kind::AssistantDevil, true,
                 false},
        TaskCase{"NpcImposter", GameModes::Crewmate, Kind::Imposter, true, false},
        TaskCase{"AnEmptyListChangesNothing", GameModes::Imposter, Kind::Crewmate, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvale::Character::Testing

// The character registry: how many NPCs a level spawns, who is the imposter,
// where they stand, when they show up, and what a body does at creation.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/game_controller.h"
#include "engine/services/prefs.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Controllers::NpcController;
using Managers::GameModes;

// Runs the character registry in a small level and checks the bodies, roles, positions and spawn
// times that come out. A test first calls BuildApplication, then BuildLevel, adjusts switches or
// registry fields, and last brings the NPCs in, either through ReadyLevel or by setting the mode
// and calling SpawnNPCs itself. Results are read from two sides: the bodies found under the NPC
// holder, and the registry's own lists of roles. Spawn delays pass when the test steps scaled
// time, so nothing here waits on a real clock.
class Registry : public CharacterLevel {
public:
    // Walks the holder's children in order and keeps those that carry an NpcController, so the
    // result counts bodies that really exist rather than what the registry reports. The pointers
    // are not owned, and the list is a snapshot: call it again after anything that adds NPCs.
    std::vector<NpcController*> Npcs() const {
        std::vector<NpcController*> npcs;
        for (engine::Transform* child : npcHolder->Children()) {
            if (auto* npc = child->gameObject().GetComponent<NpcController>()) npcs.push_back(npc);
        }
        return npcs;
    }

    // The progression's current mission becomes `mission` (1-based).
    static void PlayMission(int mission) {
        LevelManagement::LevelManager& progression = *LevelManagement::LevelManager::Instance();
        LevelManagement::MissionInfo info;
        // The progression stores finished missions, so the 1-based number drops by one: mission 3
        // means 2 completed, and mission 1 means 0.
        info.TotalMissionCompleted = mission - 1;
        progression.SetMissionInfo(info);
        // The mission info has to be in place before Initialize, and the check below confirms that
        // the progression then reports the wanted mission.
        progression.Initialize();
        // A failed fatal assertion leaves this helper but not the calling test, which would go on
        // with the wrong mission and probably fail again at its count.
        ASSERT_EQ(LevelManagement::LevelManager::CurrentMissionNumber(), mission);
    }
};

// The defaults describe mission 1 with the switches off, so a row names just what makes it
// special. Designated initializers must follow the declaration order, so moving a field here can
// stop the table below from compiling.
struct CountCase {
    const char* name;
    GameModes mode;
    int totalNpc;
    int expected;
    bool playerEmpowered = false;
    bool limitNPC = false;
    int mission = 1;
    bool keepSame = false;
    bool tutorial = false;
    bool bonus = false;
    bool overrideCount = false;
};

// Registry already brings the gtest fixture, so adding WithParamInterface is enough to make
// GetParam available to TEST_P.
class NpcCount : public Registry, public ::testing::WithParamInterface<CountCase> {};

TEST_P(NpcCount, FollowsTheLevelTheRoleAndTheSwitches) {
    const CountCase& c = GetParam();
    BuildApplication();
    // The configuration exists once the application is built, and both switches are written before
    // the level and the count that depends on them.
    Config().playerEmpowered = c.playerEmpowered;
    Config().limitNPC = c.limitNPC;
    PlayMission(c.mission);
    // This flag is static and outlives a single test, so every row writes it, false included.
    // Otherwise a row could inherit true from one that ran before it.
    Managers::GameController::OverrideNPCCount = c.overrideCount;
    // There is no referee here; the test picks the mode and starts the spawn itself below.
    BuildLevel({.totalNpc = c.totalNpc,
                .tutorial = c.tutorial,
                .bonus = c.bonus,
                .keepSameForAutoKillMode = c.keepSame,
                .withReferee = false});
    // The count depends on the mode, so it must be set before NPCCount is asked: 6 NPCs under
    // limitNPC give 3 for the imposter but 6 for the crewmate.
    Managers::GameMode::SetMode(c.mode);
    // The number is checked twice, first as the registry computes it and then as bodies under the
    // holder, so a mismatch between the count and the spawn loop shows up too.
    EXPECT_EQ(registry->NPCCount(), c.expected);
    registry->SpawnNPCs(true);
    EXPECT_EQ(static_cast<int>(Npcs().size()), c.expected);
}

// Nine NPCs are cut to 7 in either role. An empowered imposter gets one more: 2 becomes 3 in
// mission 1, and 4 becomes 5 in mission 3 but stays 4 in mission 2, while 5 stays 5. Tutorial,
// bonus, keepSame and the crewmate role cancel the extra one. limitNPC turns 6 into 3, though not
// for a crewmate or on a bonus level. Zero still gives 1 in the crewmate role, because the
// imposter is itself an NPC there. The override turns 6 into 3.
INSTANTIATE_TEST_SUITE_P(Table, NpcCount,
                         ::testing::Values(CountCase{.name = "ImposterAtMostSeven",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 9,
                                                     .expected = 7},
                                           CountCase{.name = "CrewmateAtMostSeven",
                                                     .mode = GameModes::Crewmate,
                                                     .totalNpc = 9,
                                                     .expected = 7},
                                           CountCase{.name = "EmpoweredFourInMissionThree",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 4,
                                                     .expected = 5,
                                                     .playerEmpowered = true,
                                                     .mission = 3},
                                           CountCase{.name = "EmpoweredFourInMissionTwo",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 4,
                                                     .expected = 4,
                                                     .playerEmpowered = true,
                                                     .mission = 2},
                                           CountCase{.name = "EmpoweredTwo",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 2,
                                                     .expected = 3,
                                                     .playerEmpowered = true},
                                           CountCase{.name = "EmpoweredTwoKeptForAutoKill",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 2,
                                                     .expected = 2,
                                                     .playerEmpowered = true,
                                                     .keepSame = true},
                                           CountCase{.name = "EmpoweredFive",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 5,
                                                     .expected = 5,
                                                     .playerEmpowered = true,
                                                     .mission = 3},
                                           CountCase{.name = "EmpoweredTutorial",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 2,
                                                     .expected = 2,
                                                     .playerEmpowered = true,
                                                     .tutorial = true},
                                           CountCase{.name = "EmpoweredBonus",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 2,
                                                     .expected = 2,
                                                     .playerEmpowered = true,
                                                     .bonus = true},
                                           CountCase{.name = "EmpoweredCrewmate",
                                                     .mode = GameModes::Crewmate,
                                                     .totalNpc = 2,
                                                     .expected = 2,
                                                     .playerEmpowered = true},
                                           CountCase{.name = "LimitedImposter",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 6,
                                                     .expected = 3,
                                                     .limitNPC = true},
                                           CountCase{.name = "LimitedCrewmate",
                                                     .mode = GameModes::Crewmate,
                                                     .totalNpc = 6,
                                                     .expected = 6,
                                                     .limitNPC = true},
                                           CountCase{.name = "LimitedBonus",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 6,
                                                     .expected = 6,
                                                     .limitNPC = true,
                                                     .bonus = true},
                                           CountCase{.name = "CrewmateNoneStillHasTheImposter",
                                                     .mode = GameModes::Crewmate,
                                                     .totalNpc = 0,
                                                     .expected = 1},
                                           CountCase{.name = "ImposterNone",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 0,
                                                     .expected = 0},
                                           CountCase{.name = "DebugOverride",
                                                     .mode = GameModes::Imposter,
                                                     .totalNpc = 6,
                                                     .expected = 3,
                                                     .overrideCount = true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 4 NPCs and the player as crewmate, the split must be one imposter and three crewmates.
TEST_F(Registry, InTheCrewmateRoleOneNpcIsTheImposter) {
    BuildApplication();
    BuildLevel({.totalNpc = 4});
    ReadyLevel(GameModes::Crewmate);
    const std::vector<NpcController*> npcs = Npcs();
    ASSERT_EQ(npcs.size(), 4u);
    int imposters = 0;
    for (NpcController* npc : npcs) {
        // The concrete type of the role tells the two kinds apart; the cast gives null for a
        // crewmate, which sends that NPC to the else branch.
        if (auto* imposter = dynamic_cast<Roles::Imposter*>(npc->Role())) {
            ++imposters;
            // Compares addresses: the registry must point at the very role object this NPC
            // carries, not at the player's or at a separate one.
            EXPECT_EQ(registry->Imposter(), imposter);
        } else {
            EXPECT_NE(dynamic_cast<Roles::Crewmate*>(npc->Role()), nullptr);
        }
    }
    EXPECT_EQ(imposters, 1);
    // The player's crewmate and the three NPC crewmates.
    EXPECT_EQ(registry->AliveCrewmates().size(), 4u);
    // All holds the 4 crewmates counted above plus the imposter, so the player is included.
    EXPECT_EQ(registry->All().size(), 5u);
}

// The smallest crewmate level: the imposter's place is filled first, so a single NPC leaves no NPC
// crewmate.
TEST_F(Registry, WithOneNpcInTheCrewmateRoleItIsTheImposter) {
    BuildApplication();
    BuildLevel({.totalNpc = 1});
    ReadyLevel(GameModes::Crewmate);
    const std::vector<NpcController*> npcs = Npcs();
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(npcs[0]->Role(), registry->Imposter());
}

TEST_F(Registry, InTheImposterRoleEveryNpcIsACrewmate) {
    BuildApplication();
    BuildLevel({.totalNpc = 3});
    ReadyLevel(GameModes::Imposter);
    for (NpcController* npc : Npcs()) {
        EXPECT_NE(dynamic_cast<Roles::Crewmate*>(npc->Role()), nullptr);
    }
    // No NPC can be the imposter here, so the registry's imposter must be the player's own role
    // object.
    EXPECT_EQ(registry->Imposter(), player->Imposter());
    // Three NPCs account for all three entries, so the player's unused crewmate role is not
    // listed. The count also shows that the loop above had NPCs to look at.
    EXPECT_EQ(registry->Crewmates().size(), 3u);
}

// Bodies are still created when there is nowhere to place them, but they stay at the holder and do
// not count as spawned.
TEST_F(Registry, WithoutASpawnManagerNpcsStayUnspawnedAtTheHolderAndTheErrorIsLogged) {
    BuildApplication();
    BuildLevel({.totalNpc = 2, .spawnPoints = 0});
    ReadyLevel(GameModes::Imposter);
    // The first level brings its NPCs in one after another.
    test.StepScaledSeconds(3);
    for (NpcController* npc : Npcs()) {
        // The time stepped above gives a delayed spawn the chance to happen, so an unmoved body
        // means that it was held back and not merely late.
        EXPECT_EQ(npc->transform().Position(), kNpcHolderAt);
        EXPECT_FALSE(npc->IsSpawned());
    }
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no NPC spawn-point manager"));
}

TEST_F(Registry, TheImposterStandsOnItsPointAndTheOthersOnTheRest) {
    BuildApplication();
    BuildLevel({.totalNpc = 3});
    const std::vector<engine::Vec3> at = {{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}};
    // The manager and its points have to stand before ReadyLevel, because that call creates the
    // NPCs and puts them on their points.
    test.Build([&](engine::World& w) {
        engine::GameObject& manager = w.CreateGameObject("NPCSpawnPoints");
        manager.AddComponent<Environment::NPCSpawnPointsManager>();
        for (size_t i = 0; i < at.size(); ++i) {
            engine::GameObject& point = w.CreateGameObject("Point", &manager.transform());
            point.transform().SetPosition(at[i]);
            // The index is captured by value, as it changes with the loop. Only the third point,
            // at {0, 0, 5}, is marked ForDevil, which is why the imposter is later expected at
            // at[2].
            point.AddComponent<Environment::NPCSpawnPoint>(
                [i](Environment::NPCSpawnPoint& p) { p.ForDevil = i == 2; });
        }
    });
    ReadyLevel(GameModes::Crewmate);
    // Positions are stored as float vectors because a set needs an ordering, which std::vector
    // supplies.
    std::set<std::vector<float>> used;
    for (NpcController* npc : Npcs()) {
        const engine::Vec3 p = npc->transform().Position();
        used.insert({p.x, p.y, p.z});
        if (dynamic_cast<Roles::Imposter*>(npc->Role())) {
            EXPECT_EQ(p, at[2]);
        }
    }
    // Three NPCs and three distinct positions mean that no two of them were put on the same point.
    EXPECT_EQ(used.size(), 3u);
    // Placement could look right and still have logged a complaint; on failure the error texts are
    // printed to show which one.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

// Follows three NPCs through the delayed spawn. Their turns come at 1, 1.5 and 2 s, and the spawn
// delay of 0.5 s moves the visible moments to 1.5, 2 and 2.5 s.
TEST_F(Registry, NpcsShowUpOneAfterAnotherUnlessPreSpawned) {
    BuildApplication();
    BuildLevel({.totalNpc = 3, .withReferee = false});
    // Both delays are set before SpawnNPCs, which is where the waiting starts.
    registry->m_InitialNpcDelay = 1;
    registry->m_SequentialNpcDelay = 0.5f;
    Managers::GameMode::SetMode(GameModes::Imposter);
    // False asks for the delayed spawn. The three bodies exist right away, as the size check
    // shows, and it is their IsSpawned state that changes later.
    registry->SpawnNPCs(false);
    const std::vector<NpcController*> npcs = Npcs();
    ASSERT_EQ(npcs.size(), 3u);
    // One counter per NPC. The handlers are attached before any time is stepped, so no event can
    // be missed, and they hold a reference to this vector, which must therefore stay in place
    // while time runs.
    std::vector<int> spawnedEvents(3);
    for (int i = 0; i < 3; ++i)
        npcs[i]->NPCSpawned.Add([&spawnedEvents, i] { ++spawnedEvents[i]; });
    auto spawned = [&npcs] {
        int count = 0;
        for (NpcController* npc : npcs) count += npc->IsSpawned() ? 1 : 0;
        return count;
    };
    // Each shows up after its delay plus its own spawn delay (0.5 s).
    const double checks[] = {1.45, 1.55, 2.05, 2.55};
    // The check times sit 0.05 s from the spawn moments: at 1.45 s none has appeared, at 1.55 s
    // the first, at 2.05 s the second and at 2.55 s the third.
    const int expected[] = {0, 1, 2, 3};
    double elapsed = 0;
    for (int i = 0; i < 4; ++i) {
        // The checks are absolute times while the step is relative, so the part already run is
        // subtracted: the second step is 1.55 - 1.45 = 0.1 s.
        test.StepScaledSeconds(checks[i] - elapsed);
        elapsed = checks[i];
        EXPECT_EQ(spawned(), expected[i]) << "at " << checks[i] << " s";
    }
    // IsSpawned alone would not reveal a repeated event; the counters show that NPCSpawned was
    // raised exactly once per NPC.
    EXPECT_EQ(spawnedEvents, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(npcs[0]->IsSpawned());
}

// The one-second initial delay is set on purpose and no time is stepped, so the NPCs can be
// spawned at this point only if the true argument bypasses the delay.
TEST_F(Registry, PreSpawnedNpcsShowUpAtOnce) {
    BuildApplication();
    BuildLevel({.totalNpc = 3, .withReferee = false});
    registry->m_InitialNpcDelay = 1;
    Managers::GameMode::SetMode(GameModes::Imposter);
    registry->SpawnNPCs(true);
    for (NpcController* npc : Npcs()) EXPECT_TRUE(npc->IsSpawned());
}

TEST_F(Registry, AMissingTemplateSkipsThatNpc) {
    BuildApplication();
    BuildLevel({.totalNpc = 2});
    // Cleared before ReadyLevel, which spawns from the templates. Of the 2 NPCs, the imposter is
    // the one affected.
    registry->m_ImposterNPC = nullptr;
    ReadyLevel(GameModes::Crewmate);
    const std::vector<NpcController*> npcs = Npcs();
    // The failed imposter is neither replaced by a crewmate nor allowed to stop the spawn: 2
    // wanted, 1 skipped, 1 crewmate left.
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_NE(dynamic_cast<Roles::Crewmate*>(npcs[0]->Role()), nullptr);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no imposter template"));
}

TEST_F(Registry, DeadBodiesAllSinkOnRequest) {
    BuildApplication();
    BuildLevel();
    NpcController& first = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    NpcController& second = SpawnNpc(kCrewmateTemplate, {-2, 0, 0});
    for (NpcController* npc : {&first, &second}) {
        // The bodies are listed as dead by hand, without a kill, so the test exercises the hiding
        // alone. The static_cast is unchecked and relies on both NPCs coming from the crewmate
        // template.
        registry->DeadCrewmates().emplace_back(static_cast<Roles::Crewmate*>(npc->Role()));
    }
    registry->HideAllDeadBody(1);
    // The step has to cover the whole course from the request to the moment both objects are
    // switched off.
    test.StepScaledSeconds(4.2);
    EXPECT_FALSE(first.gameObject().ActiveSelf());
    EXPECT_FALSE(second.gameObject().ActiveSelf());
}

// Neither BuildApplication nor BuildLevel runs here, so no registry exists when the component is
// added. Creation must get through that and leave an error in the log.
TEST_F(Registry, ABodyCreatedWithoutARegistryIsLoggedAndUnlisted) {
    test.Create("Body").AddComponent<NpcController>();
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no CharacterManager"));
}

TEST_F(Registry, ABodyOnABeltKeepsTheFirstBeltsDirection) {
    BuildApplication();
    BuildLevel();
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    npc.SetWalkingOnConveyorBelt(true, {1, 0, 0});
    // A second belt reported while the body is still on the first does not change the direction,
    // so it stays {1, 0, 0}.
    npc.SetWalkingOnConveyorBelt(true, {0, 0, 1});
    EXPECT_TRUE(npc.IsOnBelt());
    EXPECT_EQ(npc.BeltDirection(), (engine::Vec3{1, 0, 0}));
    // Stepping off ends the hold of the first belt. The direction passed here is empty, and the
    // next belt entered counts as the first again, so {0, 0, 1} is accepted this time.
    npc.SetWalkingOnConveyorBelt(false, {});
    EXPECT_FALSE(npc.IsOnBelt());
    npc.SetWalkingOnConveyorBelt(true, {0, 0, 1});
    EXPECT_EQ(npc.BeltDirection(), (engine::Vec3{0, 0, 1}));
}

}  // namespace
}  // namespace Corvale::Character::Testing

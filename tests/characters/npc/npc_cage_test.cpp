// Caged NPCs: which points cage by role and level, freeing (the reward, the
// cage's delay, once only), hiding the cage, and the cage itself.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/gem.h"
#include "engine/core/game_object.h"
#include "tests/characters/npc/npc_level.h"

namespace Corvale::Character::Testing {
namespace {

using Controllers::NpcController;
using Environment::NPCCage;
using Managers::GameModes;

// Tests call Build first, then copy and spawn their NPCs by hand, so the level is already readied
// when a cage comes into play.
class Cage : public NpcLevel {
protected:
    void Build(GameModes mode, bool bonus) {
        BuildApplication(true);
        BuildLevel({.bonus = bonus});
        ReadyLevel(mode);
    }

    // A crewmate with a cage, spawned at (3, 0, 0) on a caged point, near
    // enough to the player for the gems to reach it.
    NpcController& CagedCrewmate() {
        // The cage is given before Spawn, because spawning on a caged point without one logs an
        // error and lets the NPC go free. Spawning it pre-spawned with no delay settles the caged
        // state within the call, so tests can check it without stepping a frame.
        NpcController& npc = CopyNpc(kCrewmateTemplate);
        GiveCage(npc);
        npc.Spawn(true, 0,
                  &AddPoint({3, 0, 0}, [](Environment::NPCSpawnPoint& p) { p.IsCaged = true; }));
        return npc;
    }

    // Gems handed out by the wallet's pool (and not back yet).
    int GemsOut() {
        return static_cast<int>(test.world().FindObjectsOfType<Environment::Gem>().size());
    }

    // The registry holds references, so the NPC is matched by the address behind each one.
    bool Listed(const NpcController& npc) const {
        const auto& caged = registry->CagedNPCs();
        return std::any_of(caged.begin(), caged.end(),
                           [&npc](const auto& ref) { return ref.Get() == &npc; });
    }

    // Counts over the whole log, which also holds the activation of the player's role. Tests
    // therefore take a count beforehand and compare the difference.
    int Activations() {
        const auto texts = test.log().Texts(engine::LogLevel::Info);
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const auto& text) {
            return text.ends_with(" is activated");
        }));
    }
};

// The mode, bonus and cagedPoint fields set up the level and the point; caged is the outcome
// expected from them.
struct CageCase {
    const char* name;
    GameModes mode;
    bool bonus;
    bool cagedPoint;
    bool caged;
};

class CageRules : public Cage, public ::testing::WithParamInterface<CageCase> {};

// An NPC is caged when its point is caged and either the player is in the crewmate role or the
// level is a bonus level. For ImposterRole the point is caged but neither condition holds, so the
// cage object stays inactive, the agent is on and the role activates once.
TEST_P(CageRules, ACagedPointCagesInTheCrewmateRoleOrOnABonusLevel) {
    const CageCase& c = GetParam();
    Build(c.mode, c.bonus);
    const int before = Activations();
    NpcController& npc = CopyNpc(kCrewmateTemplate);
    NPCCage& cage = GiveCage(npc);
    npc.Spawn(true, 0, &AddPoint({3, 0, 3}, [&c](Environment::NPCSpawnPoint& p) {
                  p.IsCaged = c.cagedPoint;
              }));
    EXPECT_EQ(npc.IsCaged(), c.caged);
    // The cage object, the agent, the registry's list and the activation log must all agree with
    // IsCaged, as a half-caged NPC could walk about inside its cage.
    EXPECT_EQ(cage.gameObject().ActiveSelf(), c.caged);
    EXPECT_EQ(npc.Agent()->Enabled(), !c.caged);
    EXPECT_EQ(Listed(npc), c.caged);
    EXPECT_EQ(Activations() - before, c.caged ? 0 : 1) << "the role waits in its cage";
}

// UncagedPoint uses the crewmate role, which would cage the NPC on a caged point, so that row
// shows that the point's flag is needed too.
INSTANTIATE_TEST_SUITE_P(
    Table, CageRules,
    ::testing::Values(CageCase{"CrewmateRole", GameModes::Crewmate, false, true, true},
                      CageCase{"ImposterRole", GameModes::Imposter, false, true, false},
                      CageCase{"ImposterRoleBonusLevel", GameModes::Imposter, true, true, true},
                      CageCase{"CrewmateRoleBonusLevel", GameModes::Crewmate, true, true, true},
                      CageCase{"UncagedPoint", GameModes::Crewmate, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// GiveCage is left out here, so m_NPCCage is unset. The NPC then spawns like an uncaged one, with
// its agent on and its role activated, and the error is the trace left of the bad setup.
TEST_F(Cage, ACagedPointWithoutACageLogsAndWalksFree) {
    Build(GameModes::Crewmate, false);
    const int before = Activations();
    NpcController& npc = CopyNpc(kCrewmateTemplate);
    npc.Spawn(true, 0,
              &AddPoint({3, 0, 3}, [](Environment::NPCSpawnPoint& p) { p.IsCaged = true; }));
    EXPECT_FALSE(npc.IsCaged());
    EXPECT_TRUE(npc.Agent()->Enabled());
    EXPECT_FALSE(Listed(npc));
    EXPECT_EQ(Activations() - before, 1);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no m_NPCCage"));
}

struct FreeCase {
    const char* name;
    bool bonus;
    double openedAfter;  // real seconds
    bool pays;
};

// The two levels differ in how long the cage takes to open and in whether freeing pays gems.
class Freeing : public Cage, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(Freeing, TheCageOpensOnceAndTheNpcWalksOnWhenItIsOpen) {
    const FreeCase& c = GetParam();
    Build(GameModes::Crewmate, c.bonus);
    NpcController& npc = CagedCrewmate();
    ASSERT_TRUE(npc.IsCaged());
    const int before = Activations();
    int opened = 0;
    // The cage's own event and the player's event are watched separately, since each has to fire
    // once per freed NPC.
    npc.m_NPCCage->GotOpened.Add([&opened] { ++opened; });
    ASSERT_NE(player, nullptr);
    std::vector<NpcController*> told;  // the player's PlayerOpenedNPCCage
    player->PlayerOpenedNPCCage +=
        [&told](const engine::Ref<NpcController>& freed) { told.push_back(freed.Get()); };

    npc.FreeEncagedNPC();
    npc.FreeEncagedNPC();  // a second request does nothing
    // The gems come out with the request, before the cage opens. Two requests were made, so a
    // second payment would show up as twice kUncageGemCount.
    EXPECT_EQ(GemsOut(), c.pays ? NpcController::kUncageGemCount : 0);
    // The two steps bracket the opening by 0.03 seconds on both sides: on a regular level the cage
    // is still shut at 0.97 and open by 1.03, on a bonus level 0.37 and 0.43.
    test.StepRealSeconds(c.openedAfter - 0.03);
    EXPECT_TRUE(npc.IsCaged());
    EXPECT_FALSE(npc.Agent()->Enabled());
    EXPECT_TRUE(told.empty());
    test.StepRealSeconds(0.06);
    EXPECT_FALSE(npc.IsCaged());
    EXPECT_TRUE(npc.Agent()->Enabled());
    EXPECT_EQ(told, std::vector<NpcController*>{&npc});
    EXPECT_EQ(Activations() - before, 1);
    // The count is read afresh, because gems may have gone back to the pool since the payment.
    const int out = GemsOut();
    npc.FreeEncagedNPC();
    EXPECT_EQ(GemsOut(), out) << "one burst only";
    // Four seconds outlast both opening delays, so a second opening started by the late request
    // would be counted by now.
    test.StepRealSeconds(4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(Activations() - before, 1);
    EXPECT_TRUE(Listed(npc)) << "a freed NPC stays listed";
}

INSTANTIATE_TEST_SUITE_P(Table, Freeing,
                         ::testing::Values(FreeCase{"RegularLevel", false, 1.0, true},
                                           FreeCase{"BonusLevel", true, 0.4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The NPC carries a cage but its point is not a caged one, so the request must neither open the
// cage nor pay. Three seconds are well past the regular opening delay of one second.
TEST_F(Cage, FreeingAnUncagedNpcDoesNothing) {
    Build(GameModes::Crewmate, false);
    NpcController& npc = CopyNpc(kCrewmateTemplate);
    NPCCage& cage = GiveCage(npc);
    npc.Spawn(true, 0, &AddPoint({3, 0, 3}));
    npc.FreeEncagedNPC();
    test.StepRealSeconds(3);
    EXPECT_FALSE(cage.IsOpened());
    EXPECT_EQ(GemsOut(), 0);
}

// Caging turns the agent off, and here the cage is never opened, so SetAsDead itself has to turn
// it on again.
TEST_F(Cage, ADeadNpcHasItsAgentOnAgain) {
    Build(GameModes::Crewmate, false);
    NpcController& npc = CagedCrewmate();
    npc.SetAsDead();
    EXPECT_TRUE(npc.IsDead());
    EXPECT_TRUE(npc.Agent()->Enabled());
}

// The sinking runs on scaled time, unlike the opening of the cage, which is measured in real
// seconds. At 0.5 the NPC is still above kHiddenCageHeight; at 1.02 it has arrived.
TEST_F(Cage, HidingTheCagedNpcSinksItInOneSecond) {
    Build(GameModes::Crewmate, false);
    NpcController& npc = CagedCrewmate();
    npc.HideCagedNPC();
    test.StepScaledSeconds(0.5);
    EXPECT_GT(npc.transform().LocalPosition().y, NpcController::kHiddenCageHeight);
    test.StepScaledSeconds(0.52);
    EXPECT_NEAR(npc.transform().LocalPosition().y, NpcController::kHiddenCageHeight, 1e-4);
}

TEST_F(Cage, AnOpenedCageLeavesItsNpcSinksAndGoes) {
    Build(GameModes::Crewmate, false);
    NpcController& npc = CagedCrewmate();
    NPCCage& cage = *npc.m_NPCCage;
    // Kept as a world position, because Open detaches the cage from the NPC and must leave it
    // standing where it was.
    const engine::Vec3 at = cage.transform().Position();
    cage.Open();
    EXPECT_EQ(cage.transform().Parent(), nullptr);
    EXPECT_EQ(cage.transform().Position(), at);
    // This lands halfway through the sinking, when the cage is lower but still active. The second
    // step passes the end by 0.05 seconds, when it is at full depth and switched off.
    test.StepRealSeconds(NPCCage::kSinkDelay + NPCCage::kSinkSeconds / 2);
    EXPECT_LT(cage.transform().Position().y, at.y);
    EXPECT_TRUE(cage.gameObject().ActiveSelf());
    test.StepRealSeconds(NPCCage::kSinkSeconds / 2 + 0.05);
    EXPECT_NEAR(cage.transform().Position().y, at.y - NPCCage::kSinkDepth, 1e-4);
    EXPECT_FALSE(cage.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Corvale::Character::Testing

// What every role shares, on the real templates: speeds from the tuning,
// registration, the health reaction, the punch and its gems, the knock-back
// and the sinking of a dead body.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/roles/assistant_devil.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/environment/gem_data.h"
#include "core/environment/npc_spawn_point.h"
#include "core/managers/game_controller.h"
#include "engine/scene/asset.h"
#include "engine/time/time.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::ReducedByType;
using Controllers::NpcController;
using Managers::GameModes;
using Roles::CharacterRole;

// Fixture on the full level with the real role templates. Crewmate and imposter NPCs come from the
// base's SpawnNpc; the assistant devil is assembled here by hand.
class RoleBase : public CharacterLevel {
public:
    void SetUp() override {
        BuildApplication(true);
        BuildLevel();
    }

    // An assistant devil: a bare NPC body with the role, as a level would place one.
    NpcController& SpawnAssistantDevil(engine::Vec3 at) {
        NpcController* npc = nullptr;
        test.Build([&](engine::World& w) {
            engine::GameObject& object = w.CreateGameObject("AssistantDevil", npcHolder);
            object.SetTag("Npc");
            object.transform().SetPosition(at);
            npc = &object.AddComponent<NpcController>();
            // The tuning is assigned in the callback passed to AddComponent, so the role has its
            // data before Spawn activates it.
            object.AddComponent<Roles::AssistantDevil>([&w](Roles::AssistantDevil& role) {
                role.m_Data = w.System<engine::AssetStore>().Load<Roles::AssistantDevilData>(
                    "tuning/AssistantDevilData");
            });
        });
        // Spawn takes a spawn point, so a temporary one is made at the same place as the body and
        // destroyed straight after the call.
        engine::GameObject& point = test.world().CreateGameObject("SpawnPoint");
        point.transform().SetPosition(at);
        npc->Spawn(true, 0, &point.AddComponent<Environment::NPCSpawnPoint>());
        test.world().Destroy(point);
        return *npc;
    }
};

// Speeds expected from the tuning data; a change of that data has to be repeated in the cases.
struct SpeedCase {
    const char* name;
    const char* npcTemplate;  // nullptr: an assistant devil
    float normal;
    float max;
};

class Speeds : public RoleBase, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speeds, ComeFromTheRoleTuning) {
    const SpeedCase& c = GetParam();
    NpcController& npc =
        c.npcTemplate ? SpawnNpc(c.npcTemplate, {2, 0, 0}) : SpawnAssistantDevil({2, 0, 0});
    test.Frame();
    const CharacterRole& role = *npc.Role();
    EXPECT_FLOAT_EQ(role.MovementSpeedNormal(), c.normal);
    EXPECT_FLOAT_EQ(role.MovementSpeedMax(), c.max);
    // A role begins at its normal speed, not at its maximum.
    EXPECT_FLOAT_EQ(role.MovementSpeed(), c.normal);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, Speeds,
    ::testing::Values(SpeedCase{"NpcCrewmate", CharacterLevel::kCrewmateTemplate, 3.5f, 6},
                      SpeedCase{"NpcImposter", CharacterLevel::kImposterTemplate, 3.6f, 6},
                      SpeedCase{"AssistantDevil", nullptr, 3.5f, 5.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoleBase, ThePlayersRolesTakeThePlayerTuning) {
    test.Frame();
    // Both roles sit on the player side by side and are tuned alike, so neither needs to be the
    // active one to be checked.
    EXPECT_FLOAT_EQ(player->Imposter()->MovementSpeed(), 5.5f);
    EXPECT_FLOAT_EQ(player->Imposter()->MovementSpeedMax(), 6.5f);
    EXPECT_FLOAT_EQ(player->Crewmate()->MovementSpeed(), 5.5f);
    EXPECT_FLOAT_EQ(player->Crewmate()->MovementSpeedMax(), 6.5f);
    EXPECT_FLOAT_EQ(player->Crewmate()->TiredDuration(), 2);
}

TEST_F(RoleBase, TheDebugSpeedOverrideReachesNPCsButNotThePlayer) {
    // Set before the NPC is spawned, so the speeds it takes on at activation already see the
    // override.
    Managers::GameController::OverrideNPCSpeed = true;
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    // The player's role existed before the flag was set. Resetting it now makes it take its speeds
    // again, so 5.5 below shows that the override passes the player by and not just that it came
    // too late.
    player->Crewmate()->Reset();
    // The override replaces both the normal and the maximum speed with the same value.
    EXPECT_FLOAT_EQ(npc.Role()->MovementSpeed(), 7);
    EXPECT_FLOAT_EQ(npc.Role()->MovementSpeedMax(), 7);
    EXPECT_FLOAT_EQ(player->Crewmate()->MovementSpeed(), 5.5f);
}

TEST_F(RoleBase, ActivationRecordsTheSpawnPositionAndRegisters) {
    NpcController& crewmate = SpawnNpc(kCrewmateTemplate, {2, 0, 3});
    NpcController& imposter = SpawnNpc(kImposterTemplate, {-2, 0, 3});
    NpcController& devil = SpawnAssistantDevil({0, 0, 5});
    EXPECT_EQ(crewmate.Role()->SpawnPosition(), (engine::Vec3{2, 0, 3}));
    EXPECT_TRUE(test.log().Contains(crewmate.Name() + " is activated"));
    // Each NPC lands in the list of its own role and nowhere else. The player is not counted,
    // although it carries a Crewmate role too. The size is asserted because the next line reads
    // element 0.
    ASSERT_EQ(registry->Crewmates().size(), 1u);
    EXPECT_EQ(registry->Crewmates()[0].Get(), crewmate.Role());
    EXPECT_EQ(registry->AliveCrewmates().size(), 1u);
    EXPECT_EQ(registry->Imposter(), imposter.Role());
    ASSERT_EQ(registry->AssistantDevils().size(), 1u);
    EXPECT_EQ(registry->AssistantDevils()[0].Get(), devil.Role());
    EXPECT_EQ(registry->AliveAssistantDevils().size(), 1u);
}

// `hitEffects` is the expected number of new plays, not a total.
struct HitCase {
    const char* name;
    ReducedByType type;
    int amount;  // negative: a heal
    int hitEffects;
};

class HealthReaction : public RoleBase, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HealthReaction, PlaysTheEffectOfTheDamageKindOnly) {
    const HitCase& c = GetParam();
    ReadyLevel(GameModes::Crewmate);
    Abilities::CharacterHealth& bar = *player->HealthBar;
    // Starting at 50 leaves room for both a hit and a heal of 10 without reaching zero.
    bar.SetHealth(50, false, false);
    const int before = player->Crewmate()->m_HitVFX->PlayCount();
    if (c.amount >= 0) {
        bar.DecreaseHealth(c.amount, c.type, false);
    } else {
        // The sign is turned back here, so -10 becomes a heal of 10; the damage kind of such a
        // case goes unused.
        bar.IncreaseHealth(-c.amount, false);
    }
    // Effects are counted as a difference, so plays from the level's setup do not matter.
    EXPECT_EQ(player->Crewmate()->m_HitVFX->PlayCount() - before, c.hitEffects);
    EXPECT_FALSE(player->IsDead());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HealthReaction,
                         ::testing::Values(HitCase{"Melee", ReducedByType::Melee, 10, 1},
                                           HitCase{"Turret", ReducedByType::Turret, 10, 1},
                                           HitCase{"Electric", ReducedByType::Electric, 10, 0},
                                           HitCase{"Heal", ReducedByType::Melee, -10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoleBase, AHitThatEmptiesHealthKillsThePlayerCrewmateAndStillPlaysTheHit) {
    ReadyLevel(GameModes::Crewmate);
    Roles::Crewmate& crewmate = *player->Crewmate();
    int deaths = 0;
    crewmate.GotKilled += [&deaths] { ++deaths; };
    player->HealthBar->SetHealth(20, false, false);
    const int before = crewmate.m_HitVFX->PlayCount();
    // 51 damage against 20 health: the blow goes far below zero, and still there must be one death
    // and one hit effect.
    player->HealthBar->DecreaseHealth(51, ReducedByType::Melee, false);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(crewmate.m_HitVFX->PlayCount() - before, 1);
}

TEST_F(RoleBase, ABodyWithoutAHealthBarNeverHearsOfOne) {
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    EXPECT_EQ(npc.HealthBar.Get(), nullptr);
    // Both of the player's roles listen to the bar, even the inactive one. A third listener would
    // mean that the NPC's role had attached itself to the player's bar.
    EXPECT_EQ(player->HealthBar->HealthUpdated.Count(), 2) << "the player's two roles only";
}

TEST_F(RoleBase, DeathByAPunchHappensOnce) {
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    int deaths = 0;
    npc.Role()->GotKilled += [&deaths] { ++deaths; };
    // The result says whether this call did the killing: true the first time, false on a body that
    // is already dead, where GotKilled must stay silent.
    EXPECT_TRUE(npc.Role()->GetKilledByCrewmate(*player->Crewmate()));
    EXPECT_TRUE(npc.IsDead());
    EXPECT_FALSE(npc.Role()->GetKilledByCrewmate(*player->Crewmate()));
    EXPECT_EQ(deaths, 1);
}

TEST_F(RoleBase, TheFirstOfTwoHideRequestsWins) {
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    CharacterRole& role = *npc.Role();
    int hidden = 0;
    role.DeadBodyHidden += [&hidden] { ++hidden; };
    role.HideDeadBodyWithDelay(3);
    // The later request neither extends nor shortens the first: the body goes after 3 s, not 15.
    role.HideDeadBodyWithDelay(15);
    test.StepScaledSeconds(2.9);
    EXPECT_EQ(hidden, 0);
    test.StepScaledSeconds(0.2);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(test.log().Contains("Hiding " + npc.Name()));
    test.StepScaledSeconds(3);
    // 6.1 s after the request the body has sunk to y -2 and been switched off.
    EXPECT_FALSE(npc.gameObject().ActiveSelf());
    EXPECT_NEAR(npc.transform().Position().y, -2, 1e-3);
    // This brings the total to 19.1 s, past the 15 s of the second request, so a second hiding
    // would have shown up by now.
    test.StepScaledSeconds(13);
    EXPECT_EQ(hidden, 1);
}

TEST_F(RoleBase, AKnockBackFreesTheBodyForOneSecondOfRealTimeEvenAtTimeScaleZero) {
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    CharacterRole& role = *npc.Role();
    int events = 0;
    bool done = false;
    role.GotKnockedBackEvent.Add([&events] { ++events; });
    role.GotKnockedBack(40, {2, 0, 5}, {0, 0, 0}, [&done] { done = true; });
    // The event is raised within the call, while the callback has to wait for the end of the
    // second.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(static_cast<int>(npc.rigid->m_Constraints), 116);

    // At scale 0 no scaled time passes, so a delay measured in game time would never end and the
    // body would stay free.
    engine::Time::SetTimeScale(0);
    test.StepRealSeconds(0.9);
    EXPECT_FALSE(done);
    EXPECT_EQ(static_cast<int>(npc.rigid->m_Constraints), 116);
    // 1.1 s of real time in all: the callback has run and the body is frozen on every axis.
    test.StepRealSeconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(npc.rigid->m_Constraints, engine::RigidbodyConstraints::FreezeAll);
}

TEST_F(RoleBase, AKnockBackPushesAwayAlongTheGround) {
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    // The push comes from the origin and the body stands at x 2, so it has to fly along +x.
    npc.Role()->GotKnockedBack(10, {0, 0, 0}, {0, 0, 0}, nullptr);
    test.StepScaledSeconds(0.2);
    // More than one unit in 0.2 s shows a real shove; the unchanged height and z show that it
    // stays flat and on the line from the source.
    EXPECT_GT(npc.transform().Position().x, 3);
    EXPECT_FLOAT_EQ(npc.transform().Position().y, 0);
    EXPECT_NEAR(npc.transform().Position().z, 0, 1e-4);
}

TEST_F(RoleBase, AKnockBacksLaterStepDiesWithTheCharacter) {
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    bool done = false;
    npc.Role()->GotKnockedBack(40, {2, 0, 5}, {0, 0, 0}, [&done] { done = true; });
    // Destroyed while the knock-back is still pending, so its delayed step has no body left to act
    // on.
    test.world().Destroy(npc.gameObject());
    // Half a second beyond the time at which the callback would have been due.
    test.StepRealSeconds(1.5);
    EXPECT_FALSE(done);
}

// Who pays gems for a punch: only a punch that kills the level's imposter (or
// an assistant devil) in the Crewmate role.
enum class Victim { LevelImposter, Crewmate, AssistantDevil };

// `mode` is the player's role and `punches` the number of blows in a row; `pays` asks for one
// earning, however many blows there are.
struct PunchCase {
    const char* name;
    GameModes mode;
    Victim victim;
    int punches;
    bool pays;
};

class PunchGems : public RoleBase, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchGems, ArePaidOnlyForAKillingPunch) {
    const PunchCase& c = GetParam();
    ReadyLevel(c.mode);
    StartLevel();
    Roles::Crewmate* puncher = player->Crewmate();
    // The level's imposter stands where the test puts it, in either role.
    SpawnNpc(kImposterTemplate, {0, 0, 4});
    // An imposter player cannot be the punching crewmate, so an NPC takes that part. The cast
    // relies on the crewmate template carrying a Crewmate role.
    if (c.mode == GameModes::Imposter) {
        puncher = static_cast<Roles::Crewmate*>(SpawnNpc(kCrewmateTemplate, {0, 0, 2}).Role());
    }
    CharacterRole* victim = nullptr;
    // Stays 0 for a crewmate victim, for whom no earning is defined here.
    int earning = 0;
    // The expected amount is read from the wallet's own data, so retuning the gems does not break
    // the test.
    const Environment::GemData& gems = *wallet->m_GemData;
    switch (c.victim) {
        case Victim::LevelImposter:
            victim = registry->Imposter();
            earning = gems.m_ImposterEarning;
            break;
        case Victim::Crewmate:
            victim = SpawnNpc(kCrewmateTemplate, {3, 0, 0}).Role();
            break;
        case Victim::AssistantDevil:
            victim = SpawnAssistantDevil({3, 0, 0}).Role();
            earning = gems.m_AssistantDevilEarning;
            break;
    }
    ASSERT_NE(victim, nullptr);
    ASSERT_NE(puncher, nullptr);
    for (int i = 0; i < c.punches; ++i) {
        victim->GotPunched(*puncher);
        // Four seconds let a punch take its full effect before the next one, so a second punch
        // falls on a body that is already dead.
        test.StepScaledSeconds(4);
    }
    // Checked in every case: where nothing is paid, it is not because the victim survived.
    EXPECT_TRUE(victim->IsDead());
    // Two punches on the same victim must leave a single earning, not double.
    EXPECT_EQ(wallet->CollectedGemCount(), c.pays ? earning : 0);
}

// The last two cases differ from the first in one respect each: InnocentCrewmate changes the
// victim, ImposterRole the player's role. Either change is enough to leave the wallet empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PunchGems,
    ::testing::Values(
        PunchCase{"ImposterCaught", GameModes::Crewmate, Victim::LevelImposter, 1, true},
        PunchCase{"ImposterPunchedTwicePaysOnce", GameModes::Crewmate, Victim::LevelImposter, 2,
                  true},
        PunchCase{"AssistantDevil", GameModes::Crewmate, Victim::AssistantDevil, 1, true},
        PunchCase{"AssistantDevilPunchedTwicePaysOnce", GameModes::Crewmate, Victim::AssistantDevil,
                  2, true},
        PunchCase{"InnocentCrewmate", GameModes::Crewmate, Victim::Crewmate, 1, false},
        PunchCase{"ImposterRole", GameModes::Imposter, Victim::LevelImposter, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoleBase, APunchOnADeadBodyPaysNothing) {
    ReadyLevel(GameModes::Crewmate);
    StartLevel();
    SpawnNpc(kImposterTemplate, {0, 0, 4});
    ASSERT_NE(registry->Imposter(), nullptr);
    CharacterRole& imposter = *registry->Imposter();
    // This kills directly and not through GotPunched, so the imposter is dead before any punch
    // that could pay.
    imposter.GetKilledByCrewmate(*player->Crewmate());
    imposter.GotPunched(*player->Crewmate());
    // The same wait as after a paying punch, so a late payment would be seen.
    test.StepScaledSeconds(4);
    EXPECT_EQ(wallet->CollectedGemCount(), 0);
    // This imposter has no hit effect, so GotPunched above ran with a null m_HitVFX.
    EXPECT_EQ(imposter.m_HitVFX.Get(), nullptr);
}

}  // namespace
}  // namespace Corvale::Character::Testing

// The player body: the role it is given, the role it drops, its view radius,
// the core-game pause and the revive.
#include <string>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/roles/player_data.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor;
using Managers::GameModes;

// Puts the player body through taking a role, losing the other one, being paused, dying and being
// revived. SetUp builds the application and the level but chooses no role, so a test starts with
// both role components present. SetRoleAs then activates one role and leaves the other disabled,
// while ReadyLevel goes further and drops the role that is not played. Effects are checked on the
// body, its monitors and the registry's lists.
class Player : public CharacterLevel {
public:
    void SetUp() override {
        BuildApplication();
        BuildLevel();
    }

    // Reads the radius straight from the monitor's trigger collider, so the test sees the value in
    // use and not the setting it came from. The collider must exist.
    float SensorRadius(const NearbyCharacterMonitor& monitor) const {
        return monitor.m_TriggerCollider->m_Radius;
    }
};

TEST_F(Player, AsTheCrewmateItSensesSuspectsAndSeesWithinItsViewRadius) {
    // Both roles are fetched before one is chosen, so the checks below compare against the same
    // objects that existed at the start.
    Roles::Crewmate* crewmate = player->Crewmate();
    Roles::Imposter* imposter = player->Imposter();
    player->SetRoleAs(GameModes::Crewmate);
    EXPECT_TRUE(test.log().Contains("Game Mode: Crewmate"));
    EXPECT_TRUE(test.log().Contains("Setting Up: Player"));
    EXPECT_EQ(player->Role(), crewmate);
    EXPECT_TRUE(crewmate->Enabled());
    EXPECT_FALSE(imposter->Enabled());
    // Two monitors with separate ranges: the nearby one gets 3, and the view monitor further down
    // gets 6.
    EXPECT_FLOAT_EQ(SensorRadius(*player->NearbyCharacterMonitor()), 3);
    NearbyCharacterMonitor& view = *player->CrewmateVisibilityCharacterMonitor;
    EXPECT_TRUE(view.gameObject().ActiveSelf());
    EXPECT_TRUE(view.IsInitialized());
    EXPECT_FLOAT_EQ(SensorRadius(view), 6);
    EXPECT_TRUE(player->IsSpawned());
    ASSERT_EQ(registry->AliveCrewmates().size(), 1u);
    EXPECT_EQ(registry->AliveCrewmates()[0].Get(), crewmate);
    // The role records the place where the player stood when the role was set.
    EXPECT_EQ(crewmate->SpawnPosition(), PlayerPosition());
}

TEST_F(Player, AsTheImposterItSensesWithinItsKillRadiusAndIsTheLevelsImposter) {
    player->SetRoleAs(GameModes::Imposter);
    EXPECT_EQ(player->Role(), player->Imposter());
    EXPECT_FALSE(player->Crewmate()->Enabled());
    EXPECT_FLOAT_EQ(SensorRadius(*player->NearbyCharacterMonitor()), 2.5f);
    // The view monitor serves the crewmate role, so its whole object is switched off for the
    // imposter.
    EXPECT_FALSE(player->CrewmateVisibilityCharacterMonitor->gameObject().ActiveSelf());
    EXPECT_EQ(registry->Imposter(), player->Imposter());
    EXPECT_TRUE(registry->Crewmates().empty());
}

// An unusable mode must stop the setup early: the error is logged, the body is not spawned and the
// nearby monitor stays uninitialized.
TEST_F(Player, RefusesARoleThatIsNeither) {
    player->SetRoleAs(GameModes::UnSet);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no player role for the mode UnSet"));
    EXPECT_FALSE(player->IsSpawned());
    EXPECT_FALSE(player->NearbyCharacterMonitor()->IsInitialized());
}

struct DropCase {
    const char* name;
    GameModes mode;
};

class DropsTheRoleNotPlayed : public Player, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropsTheRoleNotPlayed, WhenTheLevelIsReady) {
    ReadyLevel(GetParam().mode);
    const bool imposter = GetParam().mode == GameModes::Imposter;
    // After ReadyLevel the unused role is null, so code running later must check Imposter() or
    // Crewmate() before using it. SetRoleAs alone merely disables it.
    EXPECT_EQ(player->Imposter() != nullptr, imposter);
    EXPECT_EQ(player->Crewmate() != nullptr, !imposter);
    // The two branches have unrelated pointer types, so one is cast to the common base to give the
    // conditional a single type.
    EXPECT_EQ(player->Role(), imposter ? static_cast<Roles::CharacterRole*>(player->Imposter())
                                       : player->Crewmate());
}

INSTANTIATE_TEST_SUITE_P(Roles, DropsTheRoleNotPlayed,
                         ::testing::Values(DropCase{"Imposter", GameModes::Imposter},
                                           DropCase{"Crewmate", GameModes::Crewmate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, AnnouncesTheReadyLevel) {
    ReadyLevel(GameModes::Imposter);
    EXPECT_TRUE(test.log().Contains("Level Is Ready"));
}

TEST_F(Player, ItsViewRadiusIsTheTutorialOneOnTutorialLevels) {
    Roles::PlayerData& data = *player->m_PlayerData;
    data.m_VisibilityRangeDefault = 7;
    data.m_VisibilityRangeTutorial = 4;
    EXPECT_FLOAT_EQ(player->VisibilityRange(), 7);
    // The range is worked out when asked for: flipping the flag changes the answer from 7 to 4
    // without setting the role again.
    specifics->m_IsTutorialLevel = true;
    EXPECT_FLOAT_EQ(player->VisibilityRange(), 4);
}

TEST_F(Player, TheCoreGamePauseHoldsMovement) {
    EXPECT_TRUE(player->CanMove());
    // The pause arrives as an event from the referee, and the same event with false lifts it.
    referee->CoreGameFunctionlityPaused.Raise(true);
    EXPECT_FALSE(player->CanMove());
    referee->CoreGameFunctionlityPaused.Raise(false);
    EXPECT_TRUE(player->CanMove());
}

TEST_F(Player, StartsAtFullHealthWithTheBarHidden) {
    EXPECT_EQ(player->HealthBar->Health(), 100);
    EXPECT_FALSE(player->HealthBar->gameObject().ActiveSelf());
}

TEST_F(Player, ARevivedCrewmateLivesAgainMovesAfterOneAndAHalfSecondsAndHeals) {
    ReadyLevel(GameModes::Crewmate);
    Abilities::CharacterHealth& bar = *player->HealthBar;
    // Takes the full 100 points in one blow, which leaves 0 and makes the player dead.
    bar.DecreaseHealth(100, Abilities::ReducedByType::Melee, false);
    ASSERT_TRUE(player->IsDead());
    // The lists are put by hand into the state after a death. Clearing first also removes the NPC
    // crewmates, so the single living entry after Revive must be the player.
    registry->AliveCrewmates().clear();
    registry->DeadCrewmates().emplace_back(player->Crewmate());

    player->Revive();
    EXPECT_FALSE(player->IsDead());
    EXPECT_FALSE(player->CanMove());
    EXPECT_EQ(registry->AliveCrewmates().size(), 1u);
    EXPECT_TRUE(registry->DeadCrewmates().empty());
    // The two steps bracket the lock: at 1.45 s movement is still held, and at 1.55 s it is free.
    test.StepScaledSeconds(1.45);
    EXPECT_FALSE(player->CanMove());
    test.StepScaledSeconds(0.1);
    EXPECT_TRUE(player->CanMove());
    EXPECT_EQ(bar.Health(), 100);
    // The refilled bar is still on show at this point, and it takes the longer step in real
    // seconds below to see it hidden.
    EXPECT_TRUE(bar.gameObject().ActiveSelf());
    test.StepRealSeconds(2.8);
    EXPECT_FALSE(bar.gameObject().ActiveSelf()) << "hidden 2.5 s later, health above 30";
}

TEST_F(Player, ARevivedImposterLivesAgain) {
    ReadyLevel(GameModes::Imposter);
    // Marks the body dead directly, without damage or list changes, so this covers just the dead
    // flag for the imposter.
    player->SetAsDead();
    player->Revive();
    EXPECT_FALSE(player->IsDead());
}

}  // namespace
}  // namespace Corvale::Character::Testing

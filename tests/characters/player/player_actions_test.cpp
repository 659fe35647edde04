// The player body's actions and reactions: the health carried over from the
// previous level, the kill triggers, dead bodies, water and the timed
// sequences of pick-ups, pads, portals, keys, the entry, the exit and the
// imposter's blow.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/game_switches.h"
#include "core/environment/portal_point.h"
#include "core/level_management/level_manager.h"
#include "engine/services/prefs.h"
#include "engine/time/time.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {
namespace {

using Managers::GameModes;
using Roles::Crewmate;

// The tests share one pattern: characters are placed while the level is not yet running, Play
// starts it in a game mode, and the player's methods or input are then driven directly. Timed
// behaviour is checked by stepping the clock to just before a deadline and then just past it, so a
// change to a duration breaks one of the two checks.
class PlayerActions : public RoleLevel {};

struct SavedHealthCase {
    const char* name;
    int savedHealth;
    int savedArmour;
    bool nonPersistent;
    int health;
    int armour;
};

class SavedHealth : public PlayerActions, public ::testing::WithParamInterface<SavedHealthCase> {
public:
    // Empty so that the inherited set-up does not build the level: the saved values and the
    // mission must be in place before the body builds the application itself.
    void SetUp() override {}
};

TEST_P(SavedHealth, ReturnsOnALaterLevelOfTheMission) {
    const SavedHealthCase& c = GetParam();
    engine::Prefs::SetInt("health", c.savedHealth);
    engine::Prefs::SetInt("armour", c.savedArmour);
    LevelManagement::LevelManager& levels = *LevelManagement::LevelManager::Instance();
    LevelManagement::MissionInfo info;
    // An index of 1 makes this a later level of the mission, which the assertion below confirms
    // before anything is built.
    info.LevelIndex = 1;
    levels.SetMissionInfo(info);
    levels.Initialize();
    ASSERT_FALSE(levels.IsPlayingFirstLevel());
    BuildApplication(true);
    // Set between building the application and building the level, because the bar takes its
    // starting values during the steps that follow.
    Config().nonPersistentHealth = c.nonPersistent;
    BuildLevel({});
    ReadyLevel(GameModes::Crewmate);
    Abilities::CharacterHealth& bar = *player->HealthBar;
    EXPECT_EQ(bar.Health(), c.health);
    EXPECT_EQ(bar.HasArmour(), c.armour > 0);
    EXPECT_EQ(bar.Armour(), c.armour);
    EXPECT_TRUE(bar.gameObject().ActiveSelf()) << "the bar shows";
    // The level manager is reached through a static instance, so the default mission is put back
    // to keep index 1 from leaking into later tests.
    LevelManagement::MissionInfo first;
    levels.SetMissionInfo(first);
    levels.Initialize();
}

// Health and armour are read by separate rules. Health of 0 or 150 becomes 100, while armour of
// 180 is cut to 100 and armour of 0 stays 0. With non-persistent health, a saved 40 and 30 come
// back as 100 and 30.
INSTANTIATE_TEST_SUITE_P(
    Player, SavedHealth,
    ::testing::Values(SavedHealthCase{"Saved", 70, 20, false, 70, 20},
                      SavedHealthCase{"ZeroReadsAsFull", 0, 0, false, 100, 0},
                      SavedHealthCase{"AboveFullReadsAsFull", 150, 0, false, 100, 0},
                      SavedHealthCase{"ArmourClamped", 50, 180, false, 50, 100},
                      SavedHealthCase{"NonPersistentKeepsArmour", 40, 30, true, 100, 30}),
    [](const auto& info) { return std::string(info.param.name); });

struct KillTriggerCase {
    const char* name;
    bool action;
    bool stick;
    bool empowered;
    bool trueForm;
    bool locked;
    bool completed;
    bool kills;
};

class KillTriggers : public PlayerActions, public ::testing::WithParamInterface<KillTriggerCase> {};

// The victim stands 1.5 units away, so distance never explains a missing kill; only the case's
// flags do.
TEST_P(KillTriggers, CallTheKillOnlyWhenAllowed) {
    const KillTriggerCase& c = GetParam();
    Crewmate& victim = AddCrewmate({0, 0, 1.5f});
    AddCrewmate({0, 0, 12});
    Config().playerEmpowered = c.empowered;
    Play(GameModes::Imposter);
    Roles::Imposter& imposter = PlayerImposter();
    if (c.trueForm) imposter.SetAsImposter(true, false, true, 0);
    if (c.locked) {
        // Another kill locks it, with the victim out of range meanwhile.
        victim.transform().SetPosition({0, 0, 9});
        // This crewmate takes the kill that starts the lock, so the real victim is alive and back
        // in reach when the trigger is tried. The CanKill assertion proves that the lock still
        // holds then.
        AddCrewmate({0, 0, -1.5f});
        test.Frames(3);
        ASSERT_TRUE(imposter.KillNearByCrewmates());
        test.StepScaledSeconds(0.7);
        victim.transform().SetPosition({0, 0, 1.5f});
        test.Frames(3);
        ASSERT_FALSE(imposter.CanKill());
    }
    if (c.completed) referee->SetIsCompleted(true);
    Input::InputController::SetAction(c.action);
    // The stick is pushed for a single frame and then released, so a stick kill has to be started
    // by that frame; the 0.4 seconds afterwards leave time for it to land.
    Input::InputController::SetMovement(c.stick ? engine::Vec2{0.4f, 0} : engine::Vec2{});
    test.Frame();
    Input::InputController::SetMovement({});
    test.StepScaledSeconds(0.4);
    EXPECT_EQ(victim.IsDead(), c.kills);
    // A kill uses up the action press. When the kill is withheld, the press stays set, as in the
    // Locked and Completed cases.
    EXPECT_EQ(Input::InputController::Action(), c.action && !c.kills);
}

// The stick kills only when the player is both empowered and in true form; dropping the true form
// is enough to stop it. The action button needs neither, but a lock or a completed level still
// blocks it.
INSTANTIATE_TEST_SUITE_P(
    Player, KillTriggers,
    ::testing::Values(
        KillTriggerCase{"Action", true, false, false, false, false, false, true},
        KillTriggerCase{"NoInput", false, false, false, false, false, false, false},
        KillTriggerCase{"StickAlone", false, true, false, false, false, false, false},
        KillTriggerCase{"StickEmpoweredDisguised", false, true, true, false, false, false, false},
        KillTriggerCase{"StickEmpoweredTrueForm", false, true, true, true, false, false, true},
        KillTriggerCase{"Locked", true, false, false, false, true, false, false},
        KillTriggerCase{"Completed", true, false, false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerActions, NoKillWhileOnAJumpPad) {
    Crewmate& victim = AddCrewmate({0, 0, 1.5f});
    Play(GameModes::Imposter);
    player->SteppedOnJumpingPad({0, 0, -4});
    Press();
    // The pad flight lasts 0.45 seconds, so 0.3 keeps the whole check inside it.
    test.StepScaledSeconds(0.3);
    EXPECT_FALSE(victim.IsDead());
}

class BonusPlayer : public PlayerActions {
public:
    // Replaces the default build with a bonus one. No action or stick is set in the test, so the
    // kill must come from the bonus rule alone.
    void SetUp() override { Build({.bonus = true}); }
};

TEST_F(BonusPlayer, KillsWithoutInput) {
    Crewmate& victim = AddCrewmate({0, 0, 1.5f});
    Play(GameModes::Imposter);
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(victim.IsDead());
}

// Each body tests one limit: 5.9 units is inside the radius of six, 6.1 is outside it, and the
// third is only 4 units away but has a wall at x = 2 between it and the player.
TEST_F(PlayerActions, FindsDeadBodiesWithinSixUnitsInTheOpen) {
    Crewmate& near = AddCrewmate({0, 0, 5.9f});
    Crewmate& far = AddCrewmate({0, 0, -6.1f});
    Crewmate& walled = AddCrewmate({4, 0, 0});
    Roles::Imposter& imposter = AddNpcImposter({0, 0, 12});
    AddWall({2, 1, 0}, {0.2f, 2, 3});
    Play(GameModes::Crewmate);
    for (Crewmate* body : {&near, &far, &walled}) ASSERT_TRUE(body->GetKilledByImposter(false));
    (void)imposter;
    test.Frames(2);
    const auto& seen = PlayerCrewmate().DeadSeenCrewmates();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Get(), &near);
}

TEST_F(PlayerActions, WaterHidesThePlayerAndShowsItSwimming) {
    AddBox("Water", {0, -0.75f, 6}, {4, 0.3f, 4}, 4);
    Play(GameModes::Imposter);
    std::vector<bool> water;
    player->PlayerIsInWater += [&water](bool in) { water.push_back(in); };
    player->transform().SetPosition({0, 0, 6});
    test.Frame();
    EXPECT_TRUE(player->IsInWater());
    EXPECT_TRUE(player->IsInvisible());
    EXPECT_TRUE(player->m_SwimmingObject->ActiveSelf());
    player->transform().SetPosition({0, 0, 0});
    test.Frame();
    EXPECT_FALSE(player->IsInWater());
    EXPECT_FALSE(player->IsInvisible());
    EXPECT_FALSE(player->m_SwimmingObject->ActiveSelf());
    // The event marks changes of state: one true on entering and one false on leaving, in that
    // order.
    EXPECT_EQ(water, (std::vector<bool>{true, false}));
}

TEST_F(PlayerActions, TheInvisibilityPickUpLastsEightSecondsThenBlinksForTwo) {
    Play(GameModes::Imposter);
    player->CollectedInvisibility();
    EXPECT_TRUE(player->IsInvisible());
    // Eight seconds plus two of blinking make ten, and the player counts as invisible during the
    // blinking too: still hidden at 9.9, visible at 10.1.
    test.StepScaledSeconds(9.9);
    EXPECT_TRUE(player->IsInvisible());
    test.StepScaledSeconds(0.2);
    EXPECT_FALSE(player->IsInvisible());
}

TEST_F(PlayerActions, ASecondSpeedPickUpRestartsTheFullDuration) {
    Play(GameModes::Imposter);
    player->CollectedSpeedBoost();
    EXPECT_TRUE(player->m_TrailHolder->gameObject().ActiveSelf());
    test.StepScaledSeconds(3);
    player->CollectedSpeedBoost();
    // The second pick-up comes at 3 seconds, so this reaches 7.9, when a five-second boost from
    // the first would be long over. The end by 8.1 also shows that the durations are not added
    // together, which would last until 10.
    test.StepScaledSeconds(4.9);
    EXPECT_TRUE(player->HasSpeedBoost());
    test.StepScaledSeconds(0.2);
    EXPECT_FALSE(player->HasSpeedBoost());
}

TEST_F(PlayerActions, APadJumpFliesForPointFourFiveSeconds) {
    Play(GameModes::Imposter);
    std::vector<bool> parkour;
    player->PlayerParkouring += [&parkour](bool on, const engine::Ref<Environment::ParkourPoint>&) {
        parkour.push_back(on);
    };
    player->SteppedOnJumpingPad({0, 0, 4});
    EXPECT_TRUE(player->IsParkouring());
    EXPECT_FALSE(player->Collider()->Enabled());
    // A pad stepped on in mid-flight is ignored. The landing at z = 4 and the single true in the
    // event list both depend on that.
    player->SteppedOnJumpingPad({0, 0, -4});
    test.StepScaledSeconds(0.43);
    EXPECT_TRUE(player->IsParkouring());
    test.StepScaledSeconds(0.04);
    EXPECT_FALSE(player->IsParkouring());
    EXPECT_TRUE(player->Collider()->Enabled());
    EXPECT_NEAR(player->transform().Position().z, 4, 1e-3) << "the second pad was refused";
    EXPECT_EQ(parkour, (std::vector<bool>{true, false}));
}

TEST_F(PlayerActions, ThePortalMovesThePlayerAtPointSixAndEndsAtOnePointThree) {
    Play(GameModes::Imposter);
    engine::GameObject& portal = test.world().CreateGameObject("Portal");
    portal.transform().SetPosition({5, 3, 7});
    auto& point = portal.AddComponent<Environment::PortalPoint>();
    player->TeleportTo(point);
    EXPECT_TRUE(player->IsTeleporting());
    // The checks fall at 0.58, 0.62, 1.28 and 1.32 seconds, on either side of the move at 0.6 and
    // the end at 1.3. The player still counts as teleporting for 0.7 seconds after arriving.
    test.StepScaledSeconds(0.58);
    EXPECT_NEAR(player->transform().Position().x, 0, 1e-3);
    test.StepScaledSeconds(0.04);
    EXPECT_NEAR(player->transform().Position().x, 5, 1e-3);
    EXPECT_NEAR(player->transform().Position().z, 7, 1e-3);
    EXPECT_TRUE(player->m_TransitionOutVFX->PlayCount() == 1);
    test.StepScaledSeconds(0.66);
    EXPECT_TRUE(player->IsTeleporting());
    test.StepScaledSeconds(0.04);
    EXPECT_FALSE(player->IsTeleporting());
    EXPECT_EQ(player->m_TransitionInVFX->PlayCount(), 1);
}

TEST_F(PlayerActions, ACollectedKeyReachesTheHolderAfterOneAndAHalfSeconds) {
    Play(GameModes::Imposter);
    int got = 0;
    player->GotDoorKey += [&got] { ++got; };
    engine::GameObject& key = test.world().CreateGameObject("Key");
    key.transform().SetPosition({2, 1, 2});
    player->CollectedDoorKey(key);
    // The key counts only once it reaches the holder, which is also when GotDoorKey fires. Using
    // it then succeeds once and spends it, so the last call returns false.
    EXPECT_FALSE(player->UseDoorKey()) << "not carried yet";
    test.StepScaledSeconds(1.45);
    EXPECT_EQ(got, 0);
    test.StepScaledSeconds(0.1);
    EXPECT_EQ(got, 1);
    EXPECT_TRUE(player->HasDoorKey());
    EXPECT_EQ(key.transform().Parent(), &player->m_KeyHolder->transform());
    EXPECT_EQ(key.Layer(), 12);
    EXPECT_TRUE(player->UseDoorKey());
    EXPECT_FALSE(player->HasDoorKey());
    EXPECT_FALSE(player->UseDoorKey());
}

TEST_F(PlayerActions, TheEntryShowsAndSpawnsThePlayerAfterOnePointOneSeconds) {
    Play(GameModes::Imposter);
    // Cleared first so that the later true can only come from the entry sequence.
    player->SetIsSpawned(false);
    player->EnterLevel();
    test.StepScaledSeconds(0.74);
    EXPECT_EQ(player->m_TransitionInVFX->PlayCount(), 0);
    test.StepScaledSeconds(0.04);
    EXPECT_EQ(player->m_TransitionInVFX->PlayCount(), 1);
    test.StepScaledSeconds(0.3);
    EXPECT_FALSE(player->IsSpawned());
    test.StepScaledSeconds(0.04);
    EXPECT_TRUE(player->IsSpawned());
}

TEST_F(PlayerActions, TheExitSavesHealthAndCompletesAfterPointSixSeconds) {
    Play(GameModes::Imposter);
    player->HealthBar->SetHealth(64, false, false);
    int exiting = 0;
    player->ExitingLevel += [&exiting] { ++exiting; };
    bool done = false;
    player->ExitLevel([&done] { done = true; });
    // The event and the saving of health happen within the call itself; only the callback waits
    // for the 0.6 seconds.
    EXPECT_EQ(exiting, 1);
    EXPECT_EQ(engine::Prefs::GetInt("health", 0), 64);
    test.StepScaledSeconds(0.58);
    EXPECT_FALSE(done);
    test.StepScaledSeconds(0.04);
    EXPECT_TRUE(done);
}

TEST_F(PlayerActions, TheImpostersBlowStunsForTwoRealSecondsEvenWhenRefused) {
    AddNpcImposter({0, 0, 2});
    Play(GameModes::Crewmate);
    // The result tells whether the blow killed, so false here still goes with lost health and a
    // stun.
    EXPECT_FALSE(player->ImposterAttackedPlayerCrewmate());
    EXPECT_EQ(player->HealthBar->Health(), 49);
    EXPECT_FALSE(player->CanMove());
    EXPECT_TRUE(player->m_StunnedVFX->IsPlaying());
    // A second blow inside the grace period takes nothing and still stuns.
    EXPECT_FALSE(player->ImposterAttackedPlayerCrewmate());
    EXPECT_EQ(player->HealthBar->Health(), 49);
    // Stepped in real seconds, unlike the other timed sequences, because the stun does not follow
    // scaled time.
    test.StepRealSeconds(1.98);
    EXPECT_FALSE(player->CanMove());
    test.StepRealSeconds(0.04);
    EXPECT_TRUE(player->CanMove());
    EXPECT_FALSE(player->m_StunnedVFX->IsPlaying());
}

TEST_F(PlayerActions, AFatalBlowReturnsTrueWithoutAStun) {
    AddNpcImposter({0, 0, 2});
    Play(GameModes::Crewmate);
    // One blow leaves a fresh bar at 49, so 40 is too little to survive it. The death completes
    // the level, and no stun is started.
    player->HealthBar->SetHealth(40, false, false);
    EXPECT_TRUE(player->ImposterAttackedPlayerCrewmate());
    EXPECT_TRUE(player->CanMove());
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(referee->IsCompleted());
}

}  // namespace
}  // namespace Corvale::Character::Testing

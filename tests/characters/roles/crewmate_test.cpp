// The crewmate: kinds, the shield, hit chunks, gems of a kill, the suspect
// and its cooldown; the crewmate road won and lost on a small level; the AI
// imposter's blow on the player.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/abilities/imposter_ai_controller.h"
#include "core/configuration/game_layers.h"
#include "core/managers/game_controller.h"
#include "core/tutorial/level_markers.h"
#include "engine/math/layer_mask.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_surface.h"
#include "engine/time/time.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::ImposterAIController;
using Managers::GameModes;
using Roles::Crewmate;
using Roles::CrewmateType;
using Roles::Imposter;

// The fixture for the crewmate tests. Unlike the Kinds suite, the tests that use it directly take
// the level that the base class sets up.
class CrewmateRole : public RoleLevel {
public:
    // A point at `degrees` off the +z facing, `distance` away from `from`.
    static engine::Vec3 AtAngle(engine::Vec3 from, float degrees, float distance) {
        // Sine goes to x and cosine to z, so 0 degrees is straight ahead along +z and 90 is along
        // +x. From {0, 0, 5}, 90 degrees at 1.5 gives {1.5, 0, 5}.
        const float radians = degrees * engine::kDeg2Rad;
        return from + engine::Vec3{std::sin(radians), 0, std::cos(radians)} * distance;
    }
};

// One row: the kind asked for with its level conditions, then the kind that results and the
// abilities it must have. The values are positional, so a new field has to be added to every row
// in the same place.
struct KindCase {
    const char* name;
    CrewmateType kind;
    bool bonus;
    bool caged;
    // Differs from the kind asked for on a bonus level, where the request is replaced by one of
    // the two bonus kinds.
    CrewmateType becomes;
    bool seesDevil, flees, alerts, alertPoints, shield, showsWeapon;
    float tired;
    // Multiplies the maximum speed measured before the kind is set, so the rows do not depend on
    // the template's speed.
    float maxFactor;
};

class Kinds : public CrewmateRole, public ::testing::WithParamInterface<KindCase> {
public:
    // Empty because the test builds its own level, with the bonus option taken from the row.
    void SetUp() override {}
};

TEST_P(Kinds, GrantTheirAbilities) {
    const KindCase& c = GetParam();
    Build({.bonus = c.bonus});
    Crewmate& crewmate = AddCrewmate({0, 0, 5});
    // Read before the kind is set, since setting it may scale this very value.
    const float max = crewmate.MovementSpeedMax();
    // Must precede the kind: on a bonus level a caged crewmate becomes BonusFollow and a free one
    // BonusGem.
    crewmate.SetIsCaged(c.caged);
    crewmate.SetCrewmateType(c.kind);
    EXPECT_EQ(crewmate.GetCrewmateType(), c.becomes);
    EXPECT_EQ(crewmate.CanAlwaysSeeDevil(), c.seesDevil);
    EXPECT_EQ(crewmate.CanFleeFromImposter(), c.flees);
    EXPECT_EQ(crewmate.CanAlertOthers(), c.alerts);
    EXPECT_EQ(crewmate.CanLookForAlertPoints(), c.alertPoints);
    EXPECT_EQ(crewmate.HasSheild(), c.shield);
    EXPECT_EQ(crewmate.AlwaysShowWeapon(), c.showsWeapon);
    EXPECT_FLOAT_EQ(crewmate.TiredDuration(), c.tired);
    EXPECT_FLOAT_EQ(crewmate.MovementSpeedMax(), max * c.maxFactor);
    EXPECT_TRUE(crewmate.CanGetTired());
}

// After the resulting kind, the flags run: sees the devil, flees, alerts, looks for alert points,
// has a shield, shows its weapon. Shield is the only kind slowed, to 0.7 of its maximum, and
// Ranged the only one with a tired time of 1 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Crewmate, Kinds,
    ::testing::Values(KindCase{"Regular", CrewmateType::Regular, false, false,
                               CrewmateType::Regular, false, true, true, true, false, false, 2, 1},
                      KindCase{"AlwaysAggro", CrewmateType::AlwaysAggro, false, false,
                               CrewmateType::AlwaysAggro, true, false, false, false, false, false,
                               2, 1},
                      KindCase{"Shield", CrewmateType::Shield, false, false, CrewmateType::Shield,
                               false, false, false, true, true, false, 2, 0.7f},
                      KindCase{"Ranged", CrewmateType::Ranged, false, false, CrewmateType::Ranged,
                               false, false, true, true, false, true, 1, 1},
                      KindCase{"BonusFree", CrewmateType::Shield, true, false,
                               CrewmateType::BonusGem, false, true, true, true, false, false, 2, 1},
                      KindCase{"BonusCaged", CrewmateType::AlwaysAggro, true, true,
                               CrewmateType::BonusFollow, false, true, true, true, false, false, 2,
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

// One blow, by the attacker's angle off the crewmate's facing and whether the crewmate is tired.
struct ShieldCase {
    const char* name;
    float degrees;
    bool tired;
    bool blocks;
};

class Shield : public CrewmateRole, public ::testing::WithParamInterface<ShieldCase> {};

// GetKilledByImposter returns true only when the blow kills, so a blocked blow is read as false.
// Rows that block go on to use up the shield; the others end with the crewmate dead.
TEST_P(Shield, BlocksAFrontalBlowUnlessTired) {
    const ShieldCase& c = GetParam();
    const engine::Vec3 at{0, 0, 5};
    Crewmate& crewmate = AddCrewmate(at, 1, CrewmateType::Shield);
    Imposter& imposter = AddNpcImposter(AtAngle(at, c.degrees, 1.5f));
    Play(GameModes::Crewmate);
    // Set after play starts and before the blow, so that the shield is up but its bearer is tired
    // when struck.
    if (c.tired) crewmate.SetAsTired(true);
    int dropped = 0;
    // Registered before the first blow, so the later count of one also shows that the first block
    // did not drop the shield.
    crewmate.DroppedShield.Add([&dropped] { ++dropped; });
    EXPECT_EQ(crewmate.GetKilledByImposter(false), !c.blocks);
    EXPECT_EQ(crewmate.IsDead(), !c.blocks);
    EXPECT_EQ(crewmate.ShieldBlockedAttacks(), c.blocks ? 1 : 0);
    // The blow's angle must appear in the log when the crewmate is not tired; a tired row passes
    // with or without it.
    EXPECT_TRUE(test.log().Contains("Angle: ") || c.tired);
    if (!c.blocks) return;
    // The second block drops the shield; the third blow lands.
    test.StepRealSeconds(1.2);
    // Position and facing are restored so that the second blow arrives at the row's angle again,
    // even if the first one moved either character.
    crewmate.transform().SetPositionAndRotation(at, engine::Quat::Identity());
    imposter.transform().SetPosition(AtAngle(at, c.degrees, 1.5f));
    EXPECT_FALSE(crewmate.GetKilledByImposter(false));
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(crewmate.HasSheild());
    // A shield bearer does not flee; once the shield is gone, it does.
    EXPECT_TRUE(crewmate.CanFleeFromImposter());
    EXPECT_TRUE(crewmate.GetKilledByImposter(false));
}

// The first two rows close in on the limit: 69.9 degrees is blocked and 70.001 is not. The tired
// row stands at 10 degrees, well inside the blocked range, so only tiredness can explain its
// death.
INSTANTIATE_TEST_SUITE_P(Crewmate, Shield,
                         ::testing::Values(ShieldCase{"At69_9", 69.9f, false, true},
                                           ShieldCase{"At70", 70.001f, false, false},
                                           ShieldCase{"Tired", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each blow takes one of the three chunks. The first two knock the crewmate back and return false,
// and the third kills.
TEST_F(CrewmateRole, ThreeChunksSurviveTwoBlowsAndDieOnTheThird) {
    Crewmate& crewmate = AddCrewmate({0, 0, 5}, 3);
    AddNpcImposter({0, 0, 6.5f});
    Play(GameModes::Crewmate);
    int knockedBack = 0;
    crewmate.GotKnockedBackByImposterEvent.Add([&knockedBack] { ++knockedBack; });
    EXPECT_FALSE(crewmate.GetKilledByImposter(false));
    EXPECT_FALSE(crewmate.GetKilledByImposter(false));
    EXPECT_EQ(knockedBack, 2);
    EXPECT_FALSE(crewmate.IsDead());
    EXPECT_TRUE(crewmate.GetKilledByImposter(true));
    EXPECT_TRUE(crewmate.IsDead());
    EXPECT_TRUE(test.log().Contains(crewmate.Name() + " is dead"));
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(registry->DeadCrewmates().size(), 1u);
    EXPECT_EQ(registry->DeadCrewmates()[0].Get(), &crewmate);
    // The dead crewmate is still there to be struck, but the call returns false and the registry
    // must not list it twice.
    EXPECT_FALSE(crewmate.GetKilledByImposter(false)) << "a second death changes nothing";
    EXPECT_EQ(registry->DeadCrewmates().size(), 1u);
}

// One kill, by the game mode it happens in and whether gems are hidden, with the gems the wallet
// must hold afterwards.
struct GemCase {
    const char* name;
    GameModes mode;
    bool hidden;
    int paid;
};

class KillGems : public CrewmateRole, public ::testing::WithParamInterface<GemCase> {};

TEST_P(KillGems, ArePaidOnlyInTheImposterRole) {
    const GemCase& c = GetParam();
    // This is a static value that outlasts a single test, so each row writes its own before
    // anything is spawned or killed.
    Managers::GameController::GemHidden = c.hidden;
    Crewmate& crewmate = AddCrewmate({0, 0, 5});
    // The crewmate mode gets an imposter in the level, 4 units from the victim; the kill itself is
    // called directly below.
    if (c.mode == GameModes::Crewmate) AddNpcImposter({0, 0, 9});
    Play(c.mode);
    ASSERT_TRUE(crewmate.GetKilledByImposter(false));
    // Gives the gems time to reach the wallet, and in the rows that expect 0, time for a wrong
    // payment to show.
    test.StepScaledSeconds(6);
    EXPECT_EQ(wallet->CollectedGemCount(), c.paid);
}

// Only the plain imposter row pays, 20 gems. The other two each change one condition, the hidden
// flag or the mode, and either one is enough to bring it to 0.
INSTANTIATE_TEST_SUITE_P(Crewmate, KillGems,
                         ::testing::Values(GemCase{"Imposter", GameModes::Imposter, false, 20},
                                           GemCase{"GemsHidden", GameModes::Imposter, true, 0},
                                           GemCase{"Crewmate", GameModes::Crewmate, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds candidates one at a time, each meant to win, tie or be refused against those already
// present, so the order of the steps carries the meaning.
TEST_F(CrewmateRole, TheSuspectIsTheNearestToTheFacingBehindIncludedNeverCaged) {
    Play(GameModes::Crewmate);
    Crewmate& me = PlayerCrewmate();
    // The player faces +z; the sensor lists the characters in order of entry.
    Crewmate& behind = AddCrewmate({0, 0, -2});
    // The suspect is refreshed as frames run, so a few must pass after each newcomer before it is
    // read.
    test.Frames(3);
    EXPECT_EQ(me.SuspectablePerson(), &behind) << "behind counts";
    Crewmate& side = AddCrewmate({2, 0, 0});
    test.Frames(3);
    EXPECT_EQ(me.SuspectablePerson(), &side) << "90 degrees beats 180";
    // Mirrors the previous crewmate across the facing, so both are 90 degrees off and only their
    // place in the list can decide.
    Crewmate& tie = AddCrewmate({-2, 0, 0});
    test.Frames(3);
    EXPECT_EQ(me.SuspectablePerson(), &side) << "the first listed wins a tie";
    Crewmate& ahead = AddCrewmate({0, 0, 2});
    // Straight ahead, at 0 degrees, it would beat the others; caging it is all that keeps it from
    // being chosen.
    ahead.SetIsCaged(true);
    test.Frames(3);
    EXPECT_EQ(me.SuspectablePerson(), &side) << "a caged one is never a suspect";
    (void)tie;
}

TEST_F(CrewmateRole, OnlyThePlayersCrewmateSuspectsAndLevelsMayForbidIt) {
    Crewmate& npc = AddCrewmate({0, 0, 5});
    Play(GameModes::Crewmate);
    EXPECT_TRUE(PlayerCrewmate().CanSuspect()) << "decided from the hierarchy at creation";
    EXPECT_FALSE(npc.CanSuspect());
    // Enabling the button does not grant the ability to a crewmate that is not the player's.
    npc.SetSuspectButtonAsEnabled(true);
    EXPECT_FALSE(npc.CanSuspect());
}

TEST_F(CrewmateRole, ALevelThatDisablesTheSuspectKeepsItAsItWas) {
    // The marker and the level specifics are put in the world before play starts, so they are in
    // place when the player's ability is set up.
    test.Build([](engine::World& w) {
        engine::GameObject& level = w.CreateGameObject("LevelSpecifics2");
        level.AddComponent<Tutorial::DisableSuspectAbility>();
        level.AddComponent<Environment::LevelSpecifics>();
    });
    Play(GameModes::Crewmate);
    Crewmate& me = PlayerCrewmate();
    const bool before = me.CanSuspect();
    // Asks for the opposite of the current state, so the test would notice a change whichever
    // state the level began with.
    me.SetSuspectButtonAsEnabled(!before);
    EXPECT_EQ(me.CanSuspect(), before);
}

// The same distances as on the baked floor below, where the crewmate at 7 units does hear; here
// the missing mesh alone silences the shout.
TEST_F(CrewmateRole, WithoutANavigationPathNoOneHearsTheShout) {
    Crewmate& dying = AddCrewmate({0, 0, 5});
    Crewmate& near = AddCrewmate({7, 0, 5});
    Crewmate& beyond = AddCrewmate({-7.05f, 0, 5});
    Play(GameModes::Imposter);
    // No navigation mesh: no path, no one hears.
    dying.ShoutAsDying();
    test.StepScaledSeconds(1);
    EXPECT_FALSE(near.HeardDyingShoutOf);
    EXPECT_FALSE(beyond.HeardDyingShoutOf);
}

TEST_F(CrewmateRole, OnABakedFloorTheShoutReachesExactlySevenUnits) {
    // Bakes from the ground layer only, and before the crewmates are added. Without a mesh the
    // shout reaches nobody, so a failed bake ends the test.
    ASSERT_TRUE(engine::BakeNavMeshFromScene(
        test.world(), engine::LayerMask::FromLayers({Configuration::GameLayers::GROUND})));
    Crewmate& dying = AddCrewmate({0, 0, 5});
    Crewmate& atSeven = AddCrewmate({7, 0, 5});
    // Just past the limit: 7.05 units away, against 7 for the crewmate on the other side.
    Crewmate& beyond = AddCrewmate({-7.05f, 0, 5});
    Crewmate& near = AddCrewmate({0, 0, 8});
    Play(GameModes::Imposter);
    dying.ShoutAsDying();
    // The two steps bracket the delay: at 0.7 s nothing is heard yet, and at 0.8 s in total the
    // 0.75 s have passed.
    test.StepScaledSeconds(0.7);
    EXPECT_FALSE(atSeven.HeardDyingShoutOf) << "heard 0.75 s later";
    test.StepScaledSeconds(0.1);
    EXPECT_EQ(atSeven.HeardDyingShoutOf.Get(), &dying);
    EXPECT_EQ(near.HeardDyingShoutOf.Get(), &dying);
    EXPECT_FALSE(beyond.HeardDyingShoutOf);
    near.ClearHeardDeathShout();
    EXPECT_FALSE(near.HeardDyingShoutOf);
}

// Follows one wrong accusation in time: the press and the death in the first frame, the event
// about 1.2 s later, and the ability back after 6 s.
TEST_F(CrewmateRole, SuspectingAnInnocentKillsItAndTheCooldownRuns) {
    Crewmate& innocent = AddCrewmate({0, 0, 1.5f});
    Play(GameModes::Crewmate);
    Crewmate& me = PlayerCrewmate();
    ASSERT_EQ(me.SuspectablePerson(), &innocent);
    std::vector<float> cooldowns;
    me.SuspectCoolDownStarted += [&cooldowns](float s) { cooldowns.push_back(s); };
    // Starts at -1, so an event that never fires fails the timing check below.
    float innocentAt = -1;
    me.SuspectedInnocentCrewmate +=
        [&innocentAt](engine::Ref<Crewmate>) { innocentAt = engine::Time::Now(); };
    Press();
    test.Frame();
    // Taken after the frame that handled the press, so the later times are measured from the
    // punch.
    const float t0 = engine::Time::Now();
    // The press has been used up by this frame, so it cannot trigger a second punch.
    EXPECT_FALSE(Input::InputController::Action());
    EXPECT_FALSE(me.CanSuspect());
    EXPECT_FALSE(player->CanMove()) << "a punch stops the player";
    EXPECT_TRUE(innocent.IsDead());
    EXPECT_EQ(cooldowns, std::vector<float>{6});
    test.StepScaledSeconds(1.3);
    // The tolerance leaves room for the event to fall on a frame boundary rather than exactly at
    // 1.2 s.
    EXPECT_NEAR(innocentAt - t0, 1.2, 0.021);
    EXPECT_TRUE(player->CanMove());
    EXPECT_FALSE(referee->IsCompleted()) << "the level goes on";
    // With the 1.3 s above this makes 5.9 s, just inside the 6 s cooldown; the next 0.2 s brings
    // it to 6.1, just past it.
    test.StepScaledSeconds(4.6);
    EXPECT_FALSE(me.CanSuspect());
    test.StepScaledSeconds(0.2);
    EXPECT_TRUE(me.CanSuspect());
}

// Whole rounds played in the crewmate mode, up to the referee's verdict.
class CrewmateRoad : public CrewmateRole {};

TEST_F(CrewmateRoad, WonBySuspectingTheInnocentFirstThenTheImposter) {
    Crewmate& innocent = AddCrewmate({0, 0, 1.5f});
    // About 61 degrees off the facing, while the innocent stands straight ahead, so the innocent
    // is suspected first although both are near.
    Imposter& imposter = AddNpcImposter({2.2f, 0, 1.2f});
    Play(GameModes::Crewmate);
    Crewmate& me = PlayerCrewmate();
    int caught = 0;
    imposter.GotCaught.Add([&caught](engine::Ref<Crewmate>) { ++caught; });
    int ends = 0;
    referee->GameCompleted.Add([&ends](bool) { ++ends; });
    ASSERT_EQ(me.SuspectablePerson(), &innocent);
    Press();
    test.StepScaledSeconds(1.3);
    EXPECT_TRUE(innocent.IsDead());
    EXPECT_FALSE(referee->IsCompleted());
    // Together with the 1.3 s above this passes the 6 s cooldown, so the second accusation is
    // allowed.
    test.StepScaledSeconds(5);
    ASSERT_TRUE(me.CanSuspect());
    // Lets the suspect be chosen again now that the innocent is dead, which leaves the imposter.
    test.Frames(3);
    ASSERT_EQ(me.SuspectablePerson(), &imposter);
    Press();
    test.StepScaledSeconds(1.5);
    EXPECT_EQ(caught, 1);
    EXPECT_TRUE(imposter.IsInImposterMode()) << "unmasked";
    EXPECT_TRUE(referee->IsCompleted());
    EXPECT_TRUE(referee->IsSuccess());
    // The end of the level must be announced once only.
    EXPECT_EQ(ends, 1);
}

// Three blows in the first seconds of the level. Each pass readies the imposter, strikes, waits
// for the damage, then waits out the stun.
TEST_F(CrewmateRoad, LostToTheImpostersBlowsWithTheEarlyDamage) {
    Imposter& imposter = AddNpcImposter({0, 0, 1.5f});
    Play(GameModes::Crewmate);
    int ends = 0;
    referee->GameCompleted.Add([&ends](bool) { ++ends; });
    Abilities::CharacterHealth& bar = *player->HealthBar;
    std::vector<int> health;
    for (int blow = 0; blow < 3; ++blow) {
        // The kill button is readied and the imposter put back within reach on each pass, so that
        // the blows do not depend on its own timing or movement.
        imposter.EnableKillButton();
        imposter.transform().SetPosition({0, 0, 1.5f});
        test.Frames(3);
        ASSERT_TRUE(imposter.KillNearByCrewmates()) << blow;
        // The damage arrives after the call returns, so the health is read only after a short
        // wait.
        test.StepScaledSeconds(0.4);
        health.push_back(bar.Health());
        // The stun and recovery checks apply only to a player who survived; after the last blow
        // there is no recovery to wait for.
        if (bar.Health() > 0) {
            EXPECT_FALSE(player->CanMove()) << "stunned";
            test.StepRealSeconds(2.1);
            EXPECT_TRUE(player->CanMove());
        }
    }
    // The first blow takes 51 and leaves 49. That is under 60 and still early, so the second takes
    // 45 and leaves 4; the third would go below zero, and the health stops at 0.
    EXPECT_EQ(health, (std::vector<int>{49, 4, 0}));
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(referee->IsCompleted());
    EXPECT_FALSE(referee->IsSuccess());
    EXPECT_EQ(ends, 1);
}

TEST_F(CrewmateRoad, LaterBlowsTakeTheFullDamage) {
    Imposter& imposter = AddNpcImposter({0, 0, 1.5f});
    Play(GameModes::Crewmate);
    // Passes the early period, so low health no longer softens a blow.
    test.StepScaledSeconds(30);
    Abilities::CharacterHealth& bar = *player->HealthBar;
    std::vector<int> health;
    for (int blow = 0; blow < 2; ++blow) {
        imposter.EnableKillButton();
        imposter.transform().SetPosition({0, 0, 1.5f});
        test.Frames(3);
        ASSERT_TRUE(imposter.KillNearByCrewmates()) << blow;
        test.StepScaledSeconds(0.4);
        health.push_back(bar.Health());
        test.StepRealSeconds(2.1);
    }
    // Both blows take 51: the first leaves 49, and the second is more than what remains. With the
    // early damage the player would have had 4 left.
    EXPECT_EQ(health, (std::vector<int>{49, 0}));
    EXPECT_TRUE(referee->IsCompleted());
}

// The player's health and the time since the level started, with the damage one blow must do.
struct DamageCase {
    int health;
    double seconds;
    int damage;
};

class DamageToPlayer : public CrewmateRole, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageToPlayer, IsLowerEarlyForAWeakPlayer) {
    Play(GameModes::Crewmate);
    const float started = referee->LevelStartedAt();
    // Steps only the time still missing, since starting play may already have used some. With 0.5
    // s gone and 29.9 wanted it steps 29.399, ending just short of the row's time.
    test.StepScaledSeconds(GetParam().seconds - 0.001 - (engine::Time::Now() - started));
    // Set after the wait, so that nothing during those seconds can alter the health being tested.
    player->HealthBar->SetHealth(GetParam().health, false, false);
    EXPECT_EQ(ImposterAIController::DAMAGE_TO_PLAYER(), GetParam().damage);
}

// The lower damage needs both conditions. Health 59 takes 45 at 29.9 s but 51 at 30.05, and health
// 60 takes 51 at either time.
INSTANTIATE_TEST_SUITE_P(Crewmate, DamageToPlayer,
                         ::testing::Values(DamageCase{59, 29.9, 45}, DamageCase{60, 29.9, 51},
                                           DamageCase{59, 30.05, 51}, DamageCase{60, 30.05, 51}));

// Changes one condition at a time on a single level, so each answer depends on the steps before
// it; moving one would change what the later checks prove.
TEST_F(CrewmateRole, CanKillPlayerRules) {
    Imposter& imposter = AddNpcImposter({0, 0, 8});
    Crewmate& other = AddCrewmate({0, 0, 12});
    Play(GameModes::Crewmate);
    Abilities::CharacterHealth& bar = *player->HealthBar;
    EXPECT_TRUE(ImposterAIController::CanKillPlayer()) << "the blow will not kill";
    // This early in the level a player under 60 takes 45, so exactly 45 health makes the blow
    // fatal.
    bar.SetHealth(45, false, false);
    EXPECT_FALSE(ImposterAIController::CanKillPlayer()) << "a fatal blow, disguised, none dead";
    imposter.SetAsImposter(true, false, true, 0);
    EXPECT_TRUE(ImposterAIController::CanKillPlayer()) << "true form";
    // Puts the disguise back, so that the dead crewmate is the only reason left for the next
    // answer to be true.
    imposter.SetAsImposter(false, false, true, 0);
    other.CharacterController()->SetAsDead();
    // The death is staged by hand, without a blow, so the registry entry has to be added here as
    // well.
    registry->DeadCrewmates().emplace_back(&other);
    EXPECT_TRUE(ImposterAIController::CanKillPlayer()) << "a crewmate has died";
    // The crewmate's death still counts at this point, so this shows that invisibility outweighs
    // it.
    player->SetAsInvisible(true, false);
    EXPECT_FALSE(ImposterAIController::CanKillPlayer()) << "invisible";
    player->SetAsInvisible(false, false);
    // Invisibility has been undone just above, so the tutorial flag alone turns the answer to
    // false.
    specifics->m_IsTutorialLevel = true;
    EXPECT_FALSE(ImposterAIController::CanKillPlayer()) << "tutorial";
}

}  // namespace
}  // namespace Corvale::Character::Testing

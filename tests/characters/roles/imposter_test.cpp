// The imposter: the kill decision and its timeline, the slow motion, the
// disguise and its timer, capture and revive; the imposter road played on a
// small level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/controllers/player_controller.h"
#include "core/managers/game_controller.h"
#include "core/tutorial/level_markers.h"
#include "engine/time/time.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {
namespace {

using Managers::GameModes;
using Roles::Crewmate;
using Roles::Imposter;

// Every event of the imposter, with the scaled time it came at.
struct ImposterLog {
    std::vector<std::pair<float, size_t>> killed;  // (time, victims)
    // Each entry is (time, running), so one full swing leaves two entries: true at its start and
    // false at its end.
    std::vector<std::pair<float, bool>> swing;
    // Holds the seconds passed with each TransformationCooldownChanged; an empty list means that
    // no disguise timer was asked for.
    std::vector<float> cooldowns;
    std::vector<bool> transformed;
    int coolDownEnded = 0;
    int caught = 0;

    // The handlers capture this, so the log has to stay at one address while the imposter can
    // raise events. Events raised before the call are missed, so the tests call it ahead of the
    // step they watch.
    void Follow(Imposter& imposter) {
        imposter.KilledCrewmate.Add([this](const Imposter::Crewmates& victims, engine::Vec3) {
            killed.emplace_back(engine::Time::Now(), victims.size());
        });
        imposter.KillAnimation.Add(
            [this](bool running) { swing.emplace_back(engine::Time::Now(), running); });
        imposter.TransformationCooldownChanged.Add([this](float s) { cooldowns.push_back(s); });
        imposter.SkinTransformed.Add([this](bool shown) { transformed.push_back(shown); });
        imposter.CoolDownEnded += [this] { ++coolDownEnded; };
        imposter.GotCaught.Add([this](engine::Ref<Crewmate>) { ++caught; });
    }
};

class ImposterRole : public RoleLevel {
public:
    // Puts a body back where a test wants it, standing still.
    static void Place(Roles::CharacterRole& role, engine::Vec3 at) {
        // The transform and the physics body get the same position, and the velocity is cleared
        // because speed left from a knock-back would carry the character off again. Without a
        // rigidbody just the transform moves.
        role.transform().SetPosition(at);
        if (engine::Rigidbody* body = role.CharacterController()->rigid.Get()) {
            body->SetVelocity(engine::Vec3::Zero());
            body->MovePosition(at);
        }
    }

    // The crewmate must have an NPC controller with chunk health, as one placed by AddCrewmate
    // with a chunk count has.
    static int Chunks(const Crewmate& crewmate) {
        const auto* npc =
            dynamic_cast<const Controllers::NpcController*>(crewmate.CharacterController());
        return npc->ChunkHealth()->ChunkCount();
    }

    // Runs frames until `seconds` of scaled time have passed since `from`.
    void StepTo(float from, double seconds) {
        // Steps just the remainder, so the overshoot of one call is not added to the next: with
        // the clock at from + 0.34, a call for 0.36 steps 0.02 s.
        test.StepScaledSeconds(from + seconds - engine::Time::NowPrecise());
    }
};

// Plays two kills in one level. The first takes two of the three crewmates and is followed through
// reveal, lock and return to disguise; the second takes the last one and has to complete the level
// exactly once.
TEST_F(ImposterRole, TheImposterRoadRevealsLocksAndDisguisesAgainThenWinsOnce) {
    Crewmate& left = AddCrewmate({-1, 0, 1});
    Crewmate& right = AddCrewmate({1, 0, 1});
    Crewmate& far = AddCrewmate({0, 0, 12});
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ImposterLog log;
    log.Follow(imposter);
    int ends = 0;
    referee->GameCompleted.Add([&ends](bool) { ++ends; });
    // Proves the far crewmate is out of reach, which the victim count and the unfinished level
    // below depend on.
    ASSERT_EQ(imposter.KillableCrewmates().size(), 2u);

    // The press sets a shared action flag; the next frame is where the imposter reads it and
    // decides.
    Press();
    test.Frame();
    // This is the time of the decision, not of the deaths: both crewmates are still alive 0.33 s
    // later. All steps of the first kill are measured from it.
    const float t0 = imposter.LastKilledAtTime();
    ASSERT_GT(t0, 0);
    EXPECT_FALSE(Input::InputController::Action()) << "the kill takes the action";
    EXPECT_TRUE(player->IsKilling());
    // 0.33 and 0.36 lie on either side of the strike, which comes 0.35 s after the decision.
    StepTo(t0, 0.33);
    EXPECT_FALSE(left.IsDead());
    StepTo(t0, 0.36);
    EXPECT_TRUE(left.IsDead());
    EXPECT_TRUE(right.IsDead());
    ASSERT_EQ(log.killed.size(), 1u);
    EXPECT_EQ(log.killed[0].second, 2u);
    EXPECT_TRUE(imposter.IsInImposterMode());
    EXPECT_TRUE(referee->IsImposterTransformed());
    EXPECT_EQ(log.transformed, std::vector<bool>{true});
    EXPECT_FALSE(imposter.CanKill());
    EXPECT_TRUE(test.log().Contains("Alive Crewmate: 3"));
    EXPECT_FALSE(referee->IsCompleted());

    // The lock is counted from the strike, not from the decision: 0.35 + 2 puts the unlock at t0 +
    // 2.35, and the checks stand at t0 + 2.33 and t0 + 2.37.
    StepTo(t0, 0.35 + 1.98);
    EXPECT_FALSE(imposter.CanKill());
    StepTo(t0, 0.35 + 2.02);
    EXPECT_TRUE(imposter.CanKill()) << "unlocked m_KillButtonCoolDown after the kill";
    // The disguise timer also starts at the strike but lasts 5 s, so the imposter can kill again
    // about 3 s before it is disguised again.
    StepTo(t0, 0.35 + 4.98);
    EXPECT_EQ(log.coolDownEnded, 0);
    StepTo(t0, 0.35 + 5.02);
    EXPECT_EQ(log.coolDownEnded, 1);
    EXPECT_FALSE(imposter.IsInImposterMode());
    EXPECT_TRUE(test.log().Contains("Cool Down Ended"));

    // The last crewmate, killed from the disguise: slow motion, then the win.
    far.transform().SetPosition({0, 0, 1.5f});
    // A few frames let the sensors notice the moved crewmate before the range is read.
    test.Frames(3);
    // These four conditions rule out other reasons for a refused press, so a failure further down
    // points at the kill itself.
    ASSERT_EQ(imposter.KillableCrewmates().size(), 1u);
    ASSERT_TRUE(imposter.CanKill());
    ASSERT_TRUE(player->CanMove());
    ASSERT_FALSE(player->IsKilling());
    Press();
    test.Frame();
    ASSERT_FALSE(Input::InputController::Action());
    // The slow motion is timed in real seconds, because scaled time itself runs slower while it
    // lasts.
    const double real0 = engine::Time::UnscaledTimePrecise();
    // (real seconds since the decision, scale) after each frame.
    std::vector<std::pair<double, float>> scales;
    // Runs past the end of the slow motion at 0.55 s, so that the return to full speed is sampled
    // too.
    while (engine::Time::UnscaledTimePrecise() < real0 + 0.7) {
        test.Frame();
        scales.emplace_back(engine::Time::UnscaledTimePrecise() - real0, engine::Time::TimeScale());
    }
    // Frames near the two switches, from 0.05 to 0.07 and from 0.55 to 0.57, are left unchecked,
    // since the change may land on either side of a frame. A frame at 0.06 is skipped, one at 0.30
    // must run at 0.5 and one at 0.60 at 1.
    for (const auto& [at, scale] : scales) {
        if (at < 0.05 - 1e-6 || at > 0.55 + 0.02 + 1e-6) {
            EXPECT_FLOAT_EQ(scale, 1) << at;
        } else if (at > 0.05 + 0.02 && at < 0.55 - 1e-6) {
            EXPECT_FLOAT_EQ(scale, 0.5f) << at;
        }
    }
    // The 0.7 real seconds hold about 0.45 scaled ones, 0.05 at full speed, 0.25 from the
    // half-speed stretch and 0.15 at full speed again, which is enough for a strike due after
    // 0.35.
    EXPECT_TRUE(far.IsDead());
    EXPECT_TRUE(referee->IsCompleted());
    EXPECT_TRUE(referee->IsSuccess());
    EXPECT_EQ(ends, 1);

    Press();
    test.StepScaledSeconds(3);
    // The log has one entry per strike, not per victim, so three dead crewmates make two entries.
    EXPECT_EQ(log.killed.size(), 2u) << "later presses do nothing";
    EXPECT_EQ(ends, 1);
}

// One row of the kill decision table. The arrange step runs once the level is playing, and the
// expectations describe the single decision that the test body makes after it.
struct DecisionCase {
    // Becomes the suffix of the test name, so it has to be unique in its suite and made of letters
    // and digits.
    const char* name;
    std::function<void(ImposterRole&, Crewmate&, Crewmate&)> arrange;
    bool taken;
    // Counts the first two crewmates alone; those that a case adds later are left out.
    int dead;  // of the two crewmates in range
    bool revealed;
};

class KillDecision : public ImposterRole, public ::testing::WithParamInterface<DecisionCase> {
public:
    // Left empty because the test body calls Build itself; the inherited SetUp would already have
    // built a level before it.
    void SetUp() override {}
};

// Calls the decision directly instead of through input, so its return value can be checked apart
// from the deaths, which follow with the strike.
TEST_P(KillDecision, TakesOnlyQualifyingTargets) {
    const DecisionCase& c = GetParam();
    Build({});
    Crewmate& first = AddCrewmate({-1, 0, 1});
    Crewmate& second = AddCrewmate({1, 0, 1});
    Play(GameModes::Imposter);
    c.arrange(*this, first, second);
    // Lets the sensors take in what the case has moved, added or killed.
    test.Frames(2);
    Imposter& imposter = PlayerImposter();
    EXPECT_EQ(imposter.KillNearByCrewmates(), c.taken);
    // Half a second is past the strike at 0.35 s but well short of the 5 s disguise timer, so a
    // reveal can still be seen.
    test.StepScaledSeconds(0.5);
    EXPECT_EQ(static_cast<int>(first.IsDead()) + static_cast<int>(second.IsDead()), c.dead);
    EXPECT_EQ(imposter.IsInImposterMode(), c.revealed);
}

INSTANTIATE_TEST_SUITE_P(
    Imposter, KillDecision,
    ::testing::Values(DecisionCase{"BothInRange", [](auto&, auto&, auto&) {}, true, 2, true},
                      DecisionCase{"Locked",
                                   [](ImposterRole& t, Crewmate&, Crewmate&) {
                                       // The case makes a first kill of its own, which starts the
                                       // lock. The tested call comes about half a second later,
                                       // well inside the 2 s lock, so it is refused while the
                                       // reveal of the first kill still stands.
                                       t.PlayerImposter().KillNearByCrewmates();
                                       t.test.StepScaledSeconds(0.5);
                                       // Both died; two fresh ones come while the kill is locked.
                                       t.AddCrewmate({-1, 0, -1});
                                       // With living targets near, the refusal can come from the
                                       // lock and not from an empty range.
                                       t.AddCrewmate({1, 0, -1});
                                   },
                                   false, 2, true},
                      DecisionCase{"NothingInRange",
                                   [](ImposterRole&, Crewmate& a, Crewmate& b) {
                                       // Both stand 8 away, far outside the player's kill radius
                                       // of 2.5.
                                       a.transform().SetPosition({-8, 0, 0});
                                       b.transform().SetPosition({8, 0, 0});
                                   },
                                   false, 0, false},
                      DecisionCase{"BehindAWall",
                                   [](ImposterRole& t, Crewmate& a, Crewmate& b) {
                                       // The first crewmate is close enough but has the wall at z
                                       // = 1 in front of it; the second is moved away, so that it
                                       // cannot make the decision succeed.
                                       a.transform().SetPosition({0, 0, 2});
                                       b.transform().SetPosition({-8, 0, 0});
                                       t.AddWall({0, 1, 1}, {3, 2, 0.2f});
                                   },
                                   false, 0, false},
                      DecisionCase{"DeadTargetIsSkipped",
                                   [](ImposterRole&, Crewmate& a, Crewmate&) {
                                       // One target is dead beforehand, yet the other still
                                       // qualifies, so the kill is taken. The expected 2 is that
                                       // body plus the new victim.
                                       a.CharacterController()->SetAsDead();
                                   },
                                   true, 2, true},
                      DecisionCase{"TutorialPair",
                                   [](ImposterRole& t, Crewmate&, Crewmate&) {
                                       // On a tutorial level one decision kills one of the two in
                                       // range; the case does not fix which.
                                       t.specifics->m_IsTutorialLevel = true;
                                   },
                                   true, 1, true},
                      DecisionCase{
                          "DeadImposter",
                          [](ImposterRole& t, Crewmate&, Crewmate&) { t.player->SetAsDead(); },
                          false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one kill from the decision: swing effect at 0.30 s, strike at 0.35, end of the kill
// animation at 0.55 and the true-form skin at 0.75. Each moment is checked just before it or
// within a frame of it.
TEST_F(ImposterRole, TheSwordTimelineFromTheDecision) {
    AddCrewmate({0, 0, 1.5f});
    // Stays alive out of reach, so the kill does not complete the level in the middle of the
    // timeline.
    AddCrewmate({0, 0, 8});
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ImposterLog log;
    log.Follow(imposter);
    engine::ParticleSystem& slash = *imposter.m_AttackVFX;
    EXPECT_FALSE(slash.IsPlaying());
    ASSERT_TRUE(imposter.KillNearByCrewmates());
    // No frame runs between the call and this line, so the clock still shows the time of the
    // decision.
    const float t0 = engine::Time::Now();
    EXPECT_FALSE(slash.IsPlaying());
    StepTo(t0, 0.27);
    EXPECT_FALSE(slash.IsPlaying());
    StepTo(t0, 0.31);
    EXPECT_TRUE(slash.IsPlaying()) << "the swing at 0.30 s";
    EXPECT_TRUE(log.killed.empty());
    StepTo(t0, 0.36);
    ASSERT_EQ(log.killed.size(), 1u);
    // An event fires on a frame, so it may come up to about one frame after its due time; 0.021
    // leaves room for that.
    EXPECT_NEAR(log.killed[0].first - t0, 0.35, 0.021);
    EXPECT_TRUE(imposter.IsInImposterMode());
    // The mode flag is already set while the skin change still waits in the schedule.
    EXPECT_TRUE(engine::Schedule::IsInvoking(imposter, Imposter::kSetImposterSkin));
    StepTo(t0, 0.56);
    ASSERT_EQ(log.swing.size(), 2u);
    EXPECT_TRUE(log.swing[0].second);
    EXPECT_FALSE(log.swing[1].second);
    EXPECT_NEAR(log.swing[1].first - t0, 0.55, 0.021);
    // 0.73 and 0.76 enclose 0.35 + 0.4 = 0.75, when the scheduled skin change runs.
    StepTo(t0, 0.73);
    EXPECT_TRUE(engine::Schedule::IsInvoking(imposter, Imposter::kSetImposterSkin));
    StepTo(t0, 0.76);
    EXPECT_FALSE(engine::Schedule::IsInvoking(imposter, Imposter::kSetImposterSkin))
        << "the true-form skin is due 0.4 s after the kill";
}

// Each strike takes one chunk from the survivor, so it meets the three kills with 3, 2 and 1
// chunks. Slow motion belongs to the strike that finishes the last target, here the third.
TEST_F(ImposterRole, NoSlowMotionWhileALastTargetHoldsTwoChunksOrMore) {
    AddCrewmate({0, 0, 1.5f});
    Crewmate& tough = AddCrewmate({0, 0, 1.5f}, 3);
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ASSERT_EQ(imposter.KillableCrewmates().size(), 2u);
    ASSERT_EQ(Chunks(tough), 3);
    // Makes one kill and reports whether any of the next 40 frames ran below full speed, then sets
    // the scene up for the next kill.
    auto killSlows = [&] {
        EXPECT_TRUE(imposter.KillNearByCrewmates());
        bool seen = false;
        for (int i = 0; i < 40; ++i) {
            test.Frame();
            seen = seen || engine::Time::TimeScale() < 1;
        }
        // The knock-back pushed the survivor away: back into range, frozen again.
        test.StepRealSeconds(0.5);
        Place(tough, {0, 0, 1.5f});
        test.Frames(3);
        // Lifts the lock by hand; otherwise the next decision would be refused until the cooldown
        // had run out.
        imposter.EnableKillButton();
        return seen;
    };
    EXPECT_FALSE(killSlows()) << "one target holds 3 chunks";
    EXPECT_FALSE(killSlows()) << "the last one holds 2";
    EXPECT_TRUE(killSlows()) << "the last one holds 1: the turn's flag was still clear";
}

// The slow motion is allowed once per turn, and the end of the turn allows it again. One crewmate
// is revived each time, so that every kill is a last kill.
TEST_F(ImposterRole, SlowMotionIsNotRepeatedInTheSameTurn) {
    Crewmate& a = AddCrewmate({0, 0, 1.5f});
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    // Brings back the three things a new kill needs: a living target, sensors that see it and an
    // unlocked button.
    auto revive = [&] {
        a.RevivePlayerCrewmate();
        test.Frames(3);
        imposter.EnableKillButton();
    };
    auto killSlows = [&] {
        EXPECT_TRUE(imposter.KillNearByCrewmates());
        bool seen = false;
        for (int i = 0; i < 40; ++i) {
            test.Frame();
            seen = seen || engine::Time::TimeScale() < 1;
        }
        return seen;
    };
    EXPECT_TRUE(killSlows());
    revive();
    EXPECT_FALSE(killSlows()) << "same turn";
    revive();
    // Has to come before the turn is ended: killing the only crewmate completed the level, and
    // SetCoolDownAsEnded does nothing on a completed one.
    referee->SetIsCompleted(false);
    imposter.SetCoolDownAsEnded();
    imposter.EnableKillButton();
    EXPECT_TRUE(killSlows()) << "a new turn";
}

// One row of level settings with the disguise length that they should give.
struct DisguiseCase {
    const char* name;
    bool disableTimer;
    GameModes tutorialType;
    bool longCoolDown;
    float seconds;
};

class DisguiseSeconds : public ImposterRole, public ::testing::WithParamInterface<DisguiseCase> {};

TEST_P(DisguiseSeconds, FollowTheLevel) {
    const DisguiseCase& c = GetParam();
    // Builds another level object that carries the component which switches the timer off.
    if (c.disableTimer) {
        test.Build([](engine::World& w) {
            engine::GameObject& level = w.CreateGameObject("LevelSpecifics2");
            level.AddComponent<Tutorial::DisableImposterTimer>();
            level.AddComponent<Environment::LevelSpecifics>();
        });
    }
    // Read after the optional build, so the settings go to the instance in force when play starts.
    Environment::LevelSpecifics& level = *Environment::LevelSpecifics::Instance();
    level.m_TutorialType = c.tutorialType;
    level.m_DevilLongCoolDown = c.longCoolDown;
    AddCrewmate({0, 0, 1.5f});
    AddCrewmate({0, 0, 8});
    Play(GameModes::Imposter);
    ImposterLog log;
    log.Follow(PlayerImposter());
    ASSERT_TRUE(PlayerImposter().KillNearByCrewmates());
    // Just past the strike at 0.35 s, which is when the disguise length is announced.
    test.StepScaledSeconds(0.4);
    ASSERT_EQ(log.cooldowns.size(), 1u);
    EXPECT_FLOAT_EQ(log.cooldowns[0], c.seconds);
}

// The 7 s need both an imposter tutorial and the long flag; with either one missing it is 5. The
// first row meets both conditions and still gets 1e8, so the disabled timer takes precedence.
INSTANTIATE_TEST_SUITE_P(
    Imposter, DisguiseSeconds,
    ::testing::Values(DisguiseCase{"TimerDisabled", true, GameModes::Imposter, true, 1e8f},
                      DisguiseCase{"ImposterTutorialLong", false, GameModes::Imposter, true, 7},
                      DisguiseCase{"CrewmateTutorialLong", false, GameModes::Crewmate, true, 5},
                      DisguiseCase{"ImposterTutorialShort", false, GameModes::Imposter, false, 5},
                      DisguiseCase{"Plain", false, GameModes::UnSet, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImposterRole, EachCooldownChangeReplacesThePendingTimer) {
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ImposterLog log;
    log.Follow(imposter);
    // The imposter has to be in its true form first, because the end of a turn is ignored on a
    // disguised one.
    imposter.SetAsImposter(true, false, true, 0);
    // Raising the event starts the imposter's own timer, due at 5 s. The second raise, at 1 s,
    // moves the end to 1 + 2 = 3 s, so nothing has ended at 2.9 and one turn has ended at 3.1.
    imposter.TransformationCooldownChanged.Raise(5);
    test.StepScaledSeconds(1);
    imposter.TransformationCooldownChanged.Raise(2);
    test.StepScaledSeconds(1.9);
    EXPECT_EQ(log.coolDownEnded, 0);
    test.StepScaledSeconds(0.2);
    EXPECT_EQ(log.coolDownEnded, 1);
    // Runs to about 8.1 s, well past the 5 s at which the first timer would have fired.
    test.StepScaledSeconds(5);
    EXPECT_EQ(log.coolDownEnded, 1) << "the first timer was replaced";
}

struct GuardCase {
    const char* name;
    std::function<void(ImposterRole&)> arrange;
    bool ends;
};

class TurnEnd : public ImposterRole, public ::testing::WithParamInterface<GuardCase> {};

// Every case starts from a living, revealed imposter, and its arrange step takes away at most one
// condition. The turn is ended by a direct call, so the result can be checked without running a
// frame.
TEST_P(TurnEnd, RunsOnlyOnARevealedLivingImposter) {
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ImposterLog log;
    log.Follow(imposter);
    imposter.SetAsImposter(true, false, true, 0);
    GetParam().arrange(*this);
    imposter.SetCoolDownAsEnded();
    EXPECT_EQ(log.coolDownEnded, GetParam().ends ? 1 : 0);
    EXPECT_EQ(test.log().Contains("Cool Down Ended"), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Imposter, TurnEnd,
    ::testing::Values(GuardCase{"Revealed", [](ImposterRole&) {}, true},
                      GuardCase{"Dead", [](ImposterRole& t) { t.player->SetAsDead(); }, false},
                      GuardCase{"Disguised",
                                [](ImposterRole& t) {
                                    // Puts the disguise back, so there is no turn left to end.
                                    t.PlayerImposter().SetAsImposter(false, false, true, 0);
                                },
                                false},
                      GuardCase{"LevelCompletedNotTheLastOfTheMission",
                                [](ImposterRole& t) { t.referee->SetIsCompleted(true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImposterRole, AReturnToDisguiseCancelsTheDelayedTrueFormSkin) {
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    imposter.SetAsImposter(true, true, true, 0.4);
    EXPECT_TRUE(imposter.IsInImposterMode()) << "the flag changes at once";
    EXPECT_TRUE(engine::Schedule::IsInvoking(imposter, Imposter::kSetImposterSkin));
    // Without the cancel, the pending change would put the true-form skin on a disguised imposter
    // 0.4 s after the reveal.
    imposter.SetAsImposter(false, false, false, 0);
    EXPECT_FALSE(engine::Schedule::IsInvoking(imposter, Imposter::kSetImposterSkin));
}

TEST_F(ImposterRole, ARevealOfADeadBodyChangesTheFlagWithoutAnEvent) {
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ImposterLog log;
    log.Follow(imposter);
    player->SetAsDead();
    // The flag and the event are separate: the flag follows the call even on a dead body, while
    // SkinTransformed is raised for a living one.
    imposter.SetAsImposter(true, false, true, 0);
    EXPECT_TRUE(imposter.IsInImposterMode());
    EXPECT_TRUE(log.transformed.empty());
}

// One row of the capture table: the state before the crewmate strikes, whether the capture counts
// and the form left behind.
struct CaptureCase {
    const char* name;
    bool revealed;
    bool dead;
    bool caught;
    bool trueFormAfter;
};

class Capture : public ImposterRole, public ::testing::WithParamInterface<CaptureCase> {};

// A capture inverts the form instead of setting it, so a disguised imposter ends in its true form
// and a revealed one ends disguised.
TEST_P(Capture, FlipsTheFormOfALivingImposter) {
    const CaptureCase& c = GetParam();
    Crewmate& crewmate = AddCrewmate({0, 0, 5});
    Roles::Imposter& imposter = AddNpcImposter({2, 0, 5});
    Play(GameModes::Crewmate);
    ImposterLog log;
    log.Follow(imposter);
    // The reveal comes before the death, so the form is changed on a living body.
    if (c.revealed) imposter.SetAsImposter(true, false, true, 0);
    if (c.dead) imposter.CharacterController()->SetAsDead();
    // Drops the event of the reveal above, so the list shows just what the capture itself raises.
    log.transformed.clear();
    EXPECT_EQ(imposter.GetKilledByCrewmate(crewmate), c.caught);
    EXPECT_EQ(log.caught, c.caught ? 1 : 0);
    EXPECT_EQ(imposter.IsInImposterMode(), c.trueFormAfter);
    EXPECT_TRUE(log.transformed.empty()) << "the body is dead";
    EXPECT_EQ(referee->IsCompleted(), c.caught);
}

// In the last row the capture is refused, so the form stays as it was and the level goes on.
INSTANTIATE_TEST_SUITE_P(Imposter, Capture,
                         ::testing::Values(CaptureCase{"Disguised", false, false, true, true},
                                           CaptureCase{"Revealed", true, false, true, false},
                                           CaptureCase{"Dead", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImposterRole, ARevivedImposterLivesAndItsTurnEnds) {
    Play(GameModes::Imposter);
    Imposter& imposter = PlayerImposter();
    ImposterLog log;
    log.Follow(imposter);
    imposter.SetAsImposter(true, false, true, 0);
    imposter.TransformationCooldownChanged.Raise(5);
    player->SetAsDead();
    // The body has to live again before the turn is ended, since a dead imposter's turn end is
    // ignored. The pending 5 s timer goes too, or the turn would end a second time.
    imposter.ReviveImposter();
    EXPECT_FALSE(player->IsDead());
    EXPECT_FALSE(imposter.IsInImposterMode());
    EXPECT_EQ(log.coolDownEnded, 1);
    EXPECT_FALSE(engine::Schedule::IsInvoking(imposter, Imposter::kSetCoolDownAsEnded));
}

// Losing all health counts as being caught even though no crewmate made the capture: the same
// event is raised and the level is won.
TEST_F(ImposterRole, DeathByHealthEndsTheCrewmateRoadWithSuccess) {
    Roles::Imposter& imposter = AddNpcImposter({2, 0, 5});
    Play(GameModes::Crewmate);
    ImposterLog log;
    log.Follow(imposter);
    imposter.GotKilledByHealthDrop();
    EXPECT_TRUE(imposter.IsDead());
    EXPECT_EQ(log.caught, 1);
    EXPECT_TRUE(referee->IsCompleted());
    EXPECT_TRUE(referee->IsSuccess());
}

TEST_F(ImposterRole, InTheCrewmateRoleThePlayerIsSparedWhenItMayNotBeKilled) {
    Roles::Imposter& imposter = AddNpcImposter({0.5f, 0, 0});
    Crewmate& crewmate = AddCrewmate({1.5f, 0, 0});
    Play(GameModes::Crewmate);
    // A known health value shows whether the strike touched the player at all, not just whether it
    // survived.
    player->HealthBar->SetHealth(40, false, false);
    test.Frames(2);
    // The player is one of the two targets in range, so it is spared by the strike and not by
    // distance.
    ASSERT_EQ(imposter.KillableCrewmates().size(), 2u);
    ASSERT_TRUE(imposter.KillNearByCrewmates());
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(crewmate.IsDead());
    EXPECT_EQ(player->HealthBar->Health(), 40);
    EXPECT_FALSE(player->IsDead());
}

class BonusImposter : public ImposterRole {
public:
    // Replaces the plain level of the base SetUp with a bonus one.
    void SetUp() override { Build({.bonus = true}); }
};

TEST_F(BonusImposter, KillsWithoutInputRaisesKilledCrewmateAtOnceAndUnlocks) {
    Crewmate& crewmate = AddCrewmate({0, 0, 1.5f});
    ImposterLog log;
    // Subscribed before Play, because on a bonus level the kill needs no press and may begin
    // during the frames that Play runs.
    log.Follow(PlayerImposter());
    Play(GameModes::Imposter);
    test.StepScaledSeconds(0.4);
    EXPECT_TRUE(crewmate.IsDead());
    ASSERT_EQ(log.killed.size(), 1u);
    EXPECT_EQ(log.killed[0].second, 1u);
    // On a normal level the lock would hold for another 2 s after the strike.
    EXPECT_TRUE(PlayerImposter().CanKill()) << "unlocked at once";
    EXPECT_FALSE(PlayerImposter().IsInImposterMode()) << "no reveal on a bonus level";
    EXPECT_TRUE(log.cooldowns.empty()) << "no disguise timer";
    EXPECT_FALSE(crewmate.gameObject().ActiveSelf()) << "a bonus victim leaves the level";
}

}  // namespace
}  // namespace Corvale::Character::Testing

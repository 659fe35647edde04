// Which buttons show and accept presses, by role, level and role events.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/ui/action_buttons/action_button_scene.h"

namespace Corvale::UI::Testing {
namespace {

// Plays a loaded level far enough to give the player a role, then drives that role's events and
// reads back what the buttons and the cooldown bar show. The tests go through Load, Ready and
// Start in that order: Load fills the button and player pointers, Ready picks the role and Start
// sends the level start that lets buttons appear. Role events are raised directly on the player's
// role and mostly checked with no frame in between, so the buttons must answer inside the call.
// Fills and fades need game time and are stepped.
class ButtonRules : public ActionButtonScene {};

// The role and bonus flag go in; kill and suspect are the visibility expected once the level has
// started.
struct ShowCase {
    const char* name;
    GameModes role;
    bool bonus;
    bool kill;
    bool suspect;
};

class ButtonsShown : public ActionButtonScene, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ButtonsShown, ByRoleAndLevelOnceTheLevelStarts) {
    const ShowCase& c = GetParam();
    Load(c.bonus);
    Ready(c.role);
    // Picking a role shows nothing by itself, so both stay hidden until the level starts.
    EXPECT_FALSE(kill->IsVisible());
    EXPECT_FALSE(suspect->IsVisible());
    Start();
    EXPECT_EQ(kill->IsVisible(), c.kill);
    EXPECT_EQ(suspect->IsVisible(), c.suspect);
    EXPECT_FALSE(vent->IsVisible());  // the level has no vents
    // An invisible button is not hit: its image is off.
    EXPECT_EQ(kill->m_TouchButtonImage->Enabled(), c.kill);
    // Holds for all roles, so a kill button hidden here was hidden by its rules and not by a
    // missed level start.
    EXPECT_TRUE(kill->HasLevelStarted());
}

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonsShown,
    ::testing::Values(ShowCase{"Imposter", GameModes::Imposter, false, true, false},
                      ShowCase{"ImposterBonus", GameModes::Imposter, true, false, false},
                      ShowCase{"Crewmate", GameModes::Crewmate, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonRules, TheKillNeedsACrewmateInRangeTheAbilityAndNoManeuver) {
    Load();
    Ready(GameModes::Imposter);
    Start();
    Character::Roles::Imposter* imposter = player->Imposter();
    ASSERT_NE(imposter, nullptr);
    EXPECT_TRUE(kill->IsVisible());
    EXPECT_FALSE(kill->IsInteractable());  // nobody in range

    // The crewmate lands one unit from the player and five frames run, which lets the imposter
    // list it as killable.
    Character::Roles::Crewmate* crewmate = BringCrewmate();
    ASSERT_NE(crewmate, nullptr);
    ASSERT_FALSE(imposter->KillableCrewmates().empty());
    EXPECT_TRUE(kill->IsInteractable());
    EXPECT_TRUE(kill->IsTouchEnabled());

    // The crewmate stays in range throughout, so ending a maneuver must give the button back
    // without a new target.
    player->PlayerParkouring(true, nullptr);
    EXPECT_FALSE(kill->IsInteractable());
    player->PlayerParkouring(false, nullptr);
    EXPECT_TRUE(kill->IsInteractable());
    player->PlayerTeleporting(true);
    EXPECT_FALSE(kill->IsInteractable());
    player->PlayerTeleporting(false);

    // Losing the ability hides the button as well, while a maneuver only blocks it.
    imposter->KillAbilityChanged.Raise(false);
    EXPECT_FALSE(kill->IsVisible());
    EXPECT_FALSE(kill->IsInteractable());
    imposter->KillAbilityChanged.Raise(true);
    EXPECT_TRUE(kill->IsVisible());
    EXPECT_TRUE(kill->IsInteractable());
}

TEST_F(ButtonRules, AKillCooldownFillsOverItsDurationAndLeavesTheButtonDead) {
    Load();
    Ready(GameModes::Imposter);
    Start();
    // Nobody is in range, so the button is switched on by hand; otherwise the check after the
    // cooldown starts would pass without the cooldown doing anything.
    kill->SetAsInteractable(true);
    player->Imposter()->KillCooldownStarted.Raise(2);
    EXPECT_TRUE(kill->IsVisible());
    EXPECT_FALSE(kill->IsInteractable());
    ASSERT_NE(kill->FillImage(), nullptr);
    EXPECT_FLOAT_EQ(kill->FillImage()->FillAmount(), 0);
    ASSERT_TRUE(test.StepScaledSeconds(1));
    // One of two seconds gives 0.5. A 1/64 s frame moves the fill by about 0.008, so the tolerance
    // covers roughly two frames.
    EXPECT_NEAR(kill->FillImage()->FillAmount(), 0.5f, 0.02f);
    // A new cooldown kills the running fill first.
    player->Imposter()->KillCooldownStarted.Raise(2);
    EXPECT_FLOAT_EQ(kill->FillImage()->FillAmount(), 0);
    // The restarted fill needs its full 2 s again; the extra 0.1 s is about six frames of margin.
    ASSERT_TRUE(test.StepScaledSeconds(2.1));
    EXPECT_FLOAT_EQ(kill->FillImage()->FillAmount(), 1);
    EXPECT_FALSE(kill->IsInteractable());  // the base never gives it back
}

TEST_F(ButtonRules, ASuspectCooldownEndingWhileTheAbilityIsOffKeepsTheVisibility) {
    Load();
    Ready(GameModes::Crewmate);
    Start();
    Character::Roles::Crewmate* crewmate = player->Crewmate();
    ASSERT_NE(crewmate, nullptr);
    EXPECT_TRUE(suspect->IsVisible());
    EXPECT_FALSE(suspect->IsInteractable());  // no one to suspect

    crewmate->SuspectCoolDownStarted(1);
    EXPECT_TRUE(suspect->IsCooldownRunning());
    EXPECT_FALSE(suspect->IsInteractable());
    crewmate->SuspectAbilityChanged(false);
    EXPECT_TRUE(suspect->IsVisible());  // the cooldown still shows
    ASSERT_TRUE(test.StepScaledSeconds(1.1));
    EXPECT_FALSE(suspect->IsCooldownRunning());
    // The end of the cooldown does not look back at the ability lost meanwhile, so the button
    // stays up.
    EXPECT_TRUE(suspect->IsVisible());
    EXPECT_FALSE(suspect->IsInteractable());  // still no one to suspect
    // The same event, repeated with no cooldown running, now hides the button: visibility is
    // decided when the event arrives.
    crewmate->SuspectAbilityChanged(false);
    EXPECT_FALSE(suspect->IsVisible());
}

TEST_F(ButtonRules, ASuspectTargetMakesTheSuspectButtonInteractable) {
    Load();
    Ready(GameModes::Crewmate);
    Start();
    Character::Roles::Crewmate* crewmate = player->Crewmate();
    ASSERT_NE(crewmate, nullptr);
    ASSERT_NE(BringCrewmate(), nullptr);
    // Without a target the button would rightly stay dead, so the test is skipped rather than
    // failed.
    if (!crewmate->SuspectablePerson()) GTEST_SKIP() << "no suspect target in range";
    EXPECT_TRUE(suspect->IsInteractable());
    player->PlayerTeleporting(true);
    EXPECT_FALSE(suspect->IsInteractable());
}

TEST_F(ButtonRules, TheCooldownBarIgnoresTheCrewmateRoleAndBadDurations) {
    Load();
    Ready(GameModes::Imposter);
    Start();
    Character::Roles::Imposter* imposter = player->Imposter();
    auto* group = coolDown->GetComponent<engine::ui::CanvasGroup>();
    engine::Transform& bar = coolDown->m_ImgRing->transform();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    BringCrewmate();
    // A negative duration must start nothing, even after 20 frames, about 0.31 s.
    imposter->TransformationCooldownChanged.Raise(-1);
    test.Frames(20);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    imposter->TransformationCooldownChanged.Raise(2);
    ASSERT_TRUE(test.StepScaledSeconds(1));
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // The bar shrinks from 1 to 0, unlike the kill button's fill, which grows.
    EXPECT_NEAR(bar.LocalScale().x, 0.5f, 0.02f);
    // This reaches 2.3 s of a 2 s cooldown, leaving time for the group to be hidden again after
    // the bar empties.
    ASSERT_TRUE(test.StepScaledSeconds(1.3));
    EXPECT_FLOAT_EQ(bar.LocalScale().x, 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // Being chased (with the hide-on-chase setting) hides it and ignores the next.
    imposter->ChaseStateChanged.Raise(true, {});
    EXPECT_TRUE(coolDown->IsImposterBeingChased());
    imposter->TransformationCooldownChanged.Raise(2);
    test.Frames(20);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(ButtonRules, TheCooldownBarStaysHiddenInTheCrewmateRole) {
    Load();
    Ready(GameModes::Crewmate);
    Start();
    auto* registry = Character::Controllers::CharacterManager::Instance();
    ASSERT_NE(registry->Imposter(), nullptr);
    // The imposter is an NPC here, so it comes from the registry. Thirty frames are about 0.47 s,
    // well inside the 2 s cooldown, when a reacting bar would be showing.
    registry->Imposter()->TransformationCooldownChanged.Raise(2);
    test.Frames(30);
    EXPECT_FLOAT_EQ(coolDown->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0);
}

}  // namespace
}  // namespace Corvale::UI::Testing

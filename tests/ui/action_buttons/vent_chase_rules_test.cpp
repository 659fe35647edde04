// The buttons' reactions to the level's vents and to the player's own chase:
// the vent button near and away from a vent, inside and out of it; the kill
// button going off near a vent; the suspect button hidden during a chase; the
// cooldown bar of a crewmate level moving only while the player chases.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/controllers/player_chase_controller.h"
#include "core/environment/vent_manager.h"
#include "tests/ui/action_buttons/action_button_scene.h"

namespace Corvale::UI::Testing {
namespace {

using Character::Controllers::PlayerChaseController;
using Environment::VentManager;

class VentChaseScene : public ActionButtonScene {
protected:
    // A vent manager in the level, as a level with vents carries one.
    VentManager& AddVents() {
        VentManager* made = nullptr;
        test.Build([&](engine::World& w) {
            made = &w.CreateGameObject("Vents").AddComponent<VentManager>();
        });
        return *made;
    }

    // The player's chase controller on the player's body.
    PlayerChaseController& AddChase() {
        PlayerChaseController* made = nullptr;
        test.Build([&](engine::World&) {
            made = &player->gameObject().AddComponent<PlayerChaseController>();
        });
        return *made;
    }
};

// Vents ---------------------------------------------------------------------

enum class VentEvent { Near, Away, GotIn, GotOut };

struct VentStep {
    VentEvent event;
    bool ventShown;  // visible and interactable alike
    bool killOn;     // the kill button's object active
};

struct VentCase {
    const char* name;
    GameModes role;
    bool bonus;
    // The vent button follows the vents (its interactable flag is then theirs).
    bool follows;
    std::vector<VentStep> steps;
};

class VentButtons : public VentChaseScene, public ::testing::WithParamInterface<VentCase> {};

TEST_P(VentButtons, FollowThePlayerNearInAndOutOfVents) {
    const VentCase& c = GetParam();
    Load(c.bonus);
    VentManager& vents = AddVents();
    Ready(c.role);
    Start();
    EXPECT_FALSE(vent->IsVisible());
    EXPECT_TRUE(vent->HasLevelStarted());
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const VentStep& step = c.steps[i];
        switch (step.event) {
            case VentEvent::Near:
                vents.PlayerNearVent.Raise(true);
                break;
            case VentEvent::Away:
                vents.PlayerNearVent.Raise(false);
                break;
            case VentEvent::GotIn:
                vents.PlayerGotIn.Raise();
                break;
            case VentEvent::GotOut:
                vents.PlayerGotOut.Raise();
                break;
        }
        test.Frame();
        EXPECT_EQ(vent->IsVisible(), step.ventShown) << "step " << i;
        if (c.follows) {
            EXPECT_EQ(vent->IsInteractable(), step.ventShown) << "step " << i;
        }
        EXPECT_EQ(kill->gameObject().ActiveSelf(), step.killOn) << "step " << i;
    }
}

const VentCase kVentCases[] = {
    // Getting out does not bring the vent button back: only the next approach.
    {"Imposter",
     GameModes::Imposter,
     false,
     true,
     {{VentEvent::Near, true, false},
      {VentEvent::GotIn, false, false},
      {VentEvent::GotOut, false, true},
      {VentEvent::Near, true, false},
      {VentEvent::Away, false, true}}},
    // Bonus levels have no kill button to switch; the vent button still follows.
    {"ImposterBonus",
     GameModes::Imposter,
     true,
     true,
     {{VentEvent::Near, true, true},
      {VentEvent::GotIn, false, true},
      {VentEvent::GotOut, false, true}}},
    // The crewmate has no vents at all.
    {"Crewmate",
     GameModes::Crewmate,
     false,
     false,
     {{VentEvent::Near, false, true},
      {VentEvent::GotIn, false, true},
      {VentEvent::GotOut, false, true}}},
};

INSTANTIATE_TEST_SUITE_P(Buttons, VentButtons, ::testing::ValuesIn(kVentCases),
                         [](const auto& info) { return std::string(info.param.name); });

class VentRules : public VentChaseScene {};

// The buttons look for the vent manager when the level starts: one that comes
// later is not followed.
TEST_F(VentRules, AVentManagerAddedAfterTheStartIsNotFollowed) {
    Load();
    Ready(GameModes::Imposter);
    Start();
    VentManager& late = AddVents();
    late.PlayerNearVent.Raise(true);
    test.Frame();
    EXPECT_FALSE(vent->IsVisible());
    EXPECT_TRUE(kill->gameObject().ActiveSelf());
    EXPECT_TRUE(kill->IsVisible());
}

// One physical "Action" serves every button: near a vent the kill button is
// off, so a press enters the vent and kills nobody, even with a crewmate in
// range; away from it the same press is the kill again.
TEST_F(VentRules, NearAVentThePressIsTheVentsNotTheKills) {
    Load();
    VentManager& vents = AddVents();
    Ready(GameModes::Imposter);
    Start();
    ASSERT_NE(BringCrewmate(), nullptr);
    ASSERT_TRUE(kill->IsInteractable());

    vents.PlayerNearVent.Raise(true);
    test.Frames(40);  // past the level's first half second
    int kills = 0;
    player->Imposter()->KilledCrewmate.Add(
        [&](const Character::Roles::Imposter::Crewmates&, engine::Vec3) { ++kills; });
    test.input().PressButton("Action");
    test.Frame();
    EXPECT_FALSE(kill->ButtonActivated());
    EXPECT_TRUE(vent->ButtonActivated());
    EXPECT_FALSE(Input::InputController::Action());
    EXPECT_TRUE(Input::InputController::SecondaryAction());
    test.input().ReleaseButton("Action");
    test.Frames(5);
    EXPECT_EQ(kills, 0);

    // Back away: the kill button returns; nothing pressed earlier carries over.
    vents.PlayerNearVent.Raise(false);
    test.Frame();
    EXPECT_FALSE(kill->ButtonActivated());
    EXPECT_EQ(kills, 0);
    test.input().PressButton("Action");
    test.Frame();
    EXPECT_TRUE(kill->ButtonActivated());
    EXPECT_FALSE(vent->ButtonActivated());
}

// Chase ---------------------------------------------------------------------

struct SuspectChaseCase {
    const char* name;
    bool canSuspect;
    bool cooldown;
    bool chasing;
    bool visible;
};

class SuspectWhileChasing : public VentChaseScene,
                            public ::testing::WithParamInterface<SuspectChaseCase> {};

TEST_P(SuspectWhileChasing, TheChaseHidesTheSuspectButton) {
    const SuspectChaseCase& c = GetParam();
    Load();
    PlayerChaseController& chase = AddChase();
    Ready(GameModes::Crewmate);
    Start();
    Character::Roles::Crewmate* crewmate = player->Crewmate();
    ASSERT_NE(crewmate, nullptr);
    ASSERT_TRUE(suspect->IsVisible());
    if (c.cooldown) crewmate->SuspectCoolDownStarted(5);
    crewmate->SuspectAbilityChanged(c.canSuspect);
    chase.SetChasing(c.chasing);
    test.Frame();
    EXPECT_EQ(suspect->IsChasing(), c.chasing);
    EXPECT_EQ(suspect->IsVisible(), c.visible);
    // The chase over, the other rules decide again.
    chase.SetChasing(false);
    EXPECT_EQ(suspect->IsVisible(), c.canSuspect || c.cooldown);
}

const SuspectChaseCase kSuspectChaseCases[] = {
    {"Idle", true, false, false, true},
    {"Chasing", true, false, true, false},
    {"ChasingInCooldown", true, true, true, false},
    {"CooldownWithoutAbility", false, true, false, true},
    {"ChasingWithoutAbility", false, false, true, false},
    {"NoAbility", false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Buttons, SuspectWhileChasing, ::testing::ValuesIn(kSuspectChaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ChaseRules : public VentChaseScene {};

// A level without the player's chase controller never chases: the suspect
// button keeps its other rules.
TEST_F(ChaseRules, WithoutAChaseControllerTheSuspectButtonKeepsItsRules) {
    Load();
    Ready(GameModes::Crewmate);
    Start();
    EXPECT_EQ(PlayerChaseController::Instance(), nullptr);
    EXPECT_TRUE(suspect->IsVisible());
    EXPECT_FALSE(suspect->IsChasing());
    // One added later is not heard by the button.
    PlayerChaseController& late = AddChase();
    late.SetChasing(true);
    EXPECT_TRUE(suspect->IsVisible());
}

struct BarCase {
    const char* name;
    bool chaseController;
    bool chasing;
    bool moves;
};

class CrewmateBar : public VentChaseScene, public ::testing::WithParamInterface<BarCase> {};

// With the bar authored to show in crewmate levels, the imposter's
// transformation cooldown moves it only while the player chases.
TEST_P(CrewmateBar, MovesOnlyWhileThePlayerChases) {
    const BarCase& c = GetParam();
    Load();
    coolDown->m_HideOnCrewmateMode = false;
    if (c.chaseController) AddChase().SetChasing(c.chasing);
    Ready(GameModes::Crewmate);
    Start();
    auto* registry = Character::Controllers::CharacterManager::Instance();
    ASSERT_NE(registry->Imposter(), nullptr);
    auto* group = coolDown->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    registry->Imposter()->TransformationCooldownChanged.Raise(2);
    ASSERT_TRUE(test.StepScaledSeconds(1));
    EXPECT_FLOAT_EQ(group->Alpha(), c.moves ? 1.0f : 0.0f);
    EXPECT_NEAR(coolDown->m_ImgRing->transform().LocalScale().x, c.moves ? 0.5f : 1.0f, 0.02f);
}

const BarCase kBarCases[] = {
    {"NoChaseController", false, false, false},
    {"NotChasing", true, false, false},
    {"Chasing", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Buttons, CrewmateBar, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvale::UI::Testing

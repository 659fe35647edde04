// The player's ring and radial view on the character level, driven through
// the level's own steps (role set, level started, end, revive): ring colours
// by role and imposter form, and the view's global values and sensor radius.
#include <gtest/gtest.h>

#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/roles/imposter.h"
#include "characters/visual/player_radial_view_controller.h"
#include "characters/visual/player_ring_indicator.h"
#include "engine/physics/colliders.h"
#include "engine/render/shader.h"
#include "engine/ui/image.h"
#include "tests/characters/support/character_level.h"
#include "tests/characters/support/progression.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::PlayerRadialViewController;
using engine::Color;
using engine::Shader;
using Managers::GameModes;

// Each state has a different pure channel, so a wrong choice of colour fails on at least two
// channels in ExpectColor.
const Color kCrewmate{0, 1, 0, 1};
const Color kNormal{0, 0, 1, 1};
const Color kTurned{1, 0, 0, 1};

struct Ring : CharacterLevel {
    // The image goes onto the object before the indicator that recolours it, and the three colours
    // are filled in by the callback passed to AddComponent.
    void SetUp() override {
        BuildApplication();
        BuildLevel();
        engine::GameObject& object = test.Create("Ring", &player->transform());
        image = &object.AddComponent<engine::ui::Image>();
        // White is the known start of the fade. Its channels sum to 3 while each target colour
        // sums to 1, which lets a test tell a fade in progress from a finished one.
        image->SetColor(Color::White());
        ring = &object.AddComponent<PlayerRingIndicator>([](PlayerRingIndicator& made) {
            made.m_CrewmateModeColor = kCrewmate;
            made.m_ImposterModeColorNormal = kNormal;
            made.m_ImposterModeColorTurned = kTurned;
        });
    }

    // Alpha is left out of the comparison.
    void ExpectColor(Color expected) const {
        const Color shown = image->GetColor();
        EXPECT_NEAR(shown.r, expected.r, 1e-4f);
        EXPECT_NEAR(shown.g, expected.g, 1e-4f);
        EXPECT_NEAR(shown.b, expected.b, 1e-4f);
    }

    engine::ui::Image* image = nullptr;
    PlayerRingIndicator* ring = nullptr;
};

struct RingColourCase {
    GameModes mode;
    Color colour;
};

struct RingByRole : Ring, ::testing::WithParamInterface<RingColourCase> {};

TEST_P(RingByRole, TheColourFadesToTheRolesColourWhenTheGameIsReady) {
    ReadyLevel(GetParam().mode);
    test.StepScaledSeconds(0.1);
    // Half-way through the 0.2 s fade from white.
    EXPECT_GT(image->GetColor().r + image->GetColor().g + image->GetColor().b, 1.0f);
    // 0.25 s in total, so the 0.2 s fade is complete.
    test.StepScaledSeconds(0.15);
    ExpectColor(GetParam().colour);
}

// An imposter begins in the normal colour; the turned colour needs the change of form tested
// below.
INSTANTIATE_TEST_SUITE_P(Roles, RingByRole,
                         ::testing::Values(RingColourCase{GameModes::Crewmate, kCrewmate},
                                           RingColourCase{GameModes::Imposter, kNormal}));

TEST_F(Ring, TheImpostersFormRecoloursTheRing) {
    ReadyLevel(GameModes::Imposter);
    // Lets the first fade finish, so the change of form starts from a settled colour.
    test.StepScaledSeconds(0.3);
    Roles::Imposter* imposter = player->Imposter();
    ASSERT_NE(imposter, nullptr);
    // The first argument chooses the form: true gives the turned colour, false brings the normal
    // one back. Each change fades anew, hence 0.25 s after each.
    imposter->SetAsImposter(true, false, false, 0);
    test.StepScaledSeconds(0.25);
    ExpectColor(kTurned);
    imposter->SetAsImposter(false, false, false, 0);
    test.StepScaledSeconds(0.25);
    ExpectColor(kNormal);
}

TEST_F(Ring, AFailedGameHidesTheRingAndARevivalBringsItBack) {
    ReadyLevel(GameModes::Crewmate);
    StartLevel();
    referee->EndLevel(false);
    // No frame runs between the call and the check, so the ring has to react within EndLevel, and
    // likewise within RevivePlayer.
    EXPECT_FALSE(ring->gameObject().ActiveSelf());
    referee->RevivePlayer();
    EXPECT_TRUE(ring->gameObject().ActiveSelf());
}

// The radial view on level `levelNumber` of the progression (level 1 offers
// power-ups), optionally a crewmate tutorial.
struct RadialView : CharacterLevel {
    // The view's radius is the visibility range plus kOffset, and the sensor's radius is the
    // view's radius minus kOffset. A darkening waits kDelay and then runs for kDuration, 1.5 s
    // together.
    static constexpr float kRangeMax = 20;
    static constexpr float kOffset = 1;
    static constexpr float kDelay = 0.5f;
    static constexpr float kDuration = 1;

    void Build(int levelNumber, bool tutorial = false) {
        BuildApplication();
        levels = std::make_unique<Progression>(test.world());
        // The progression is put on its level before the level is built, since the level number
        // decides whether power-ups are offered.
        levels->Play(levelNumber);
        LevelSettings settings;
        settings.tutorial = tutorial;
        BuildLevel(settings);
        // The tutorial type is set before the view is added, so the view sees it from its first
        // frame.
        if (tutorial) specifics->m_TutorialType = GameModes::Crewmate;
        view = &player->gameObject().AddComponent<PlayerRadialViewController>(
            [](PlayerRadialViewController& made) {
                made.m_RangeMax = kRangeMax;
                made.m_RangeOffset = kOffset;
                made.m_Softness = 2;
                made.m_Darkness = 0.6f;
                made.m_DarkeningDelay = kDelay;
                made.m_DarkeningDuration = kDuration;
            });
        test.Frame();
    }

    float Global(const char* name) const { return Shader::GetGlobalFloat(name); }
    float SensorRadius() const {
        return player->CrewmateVisibilityCharacterMonitor->m_TriggerCollider->m_Radius;
    }

    // Declared in the derived fixture, so it is destroyed before the base's world it was built on.
    std::unique_ptr<Progression> levels;
    PlayerRadialViewController* view = nullptr;
};

TEST_F(RadialView, ACrewmateDarkensOnceOnALevelWithoutPowerUps) {
    Build(2);
    // The radius is zero before a role is set, so the later values must come from the darkening.
    EXPECT_EQ(Global(PlayerRadialViewController::kViewRadius), 0);
    ReadyLevel(GameModes::Crewmate);
    const float range = player->VisibilityRange();
    // With a range of 0 the comparisons below would say little about the player's own range.
    ASSERT_GT(range, 0);
    EXPECT_FLOAT_EQ(view->CurrentRange(), range + kOffset);
    EXPECT_FLOAT_EQ(Global(PlayerRadialViewController::kViewSoftness), 2);
    // 1.6 s, just past delay and duration together.
    test.StepScaledSeconds(kDelay + kDuration + 0.1);
    EXPECT_FLOAT_EQ(Global(PlayerRadialViewController::kViewDarkness), 0.6f);
    EXPECT_FLOAT_EQ(Global(PlayerRadialViewController::kViewRadius), range + kOffset);
    EXPECT_FLOAT_EQ(Global(PlayerRadialViewController::kViewSoftness), 2);
    // The sensor matches the plain range; the offset widens the picture but not what the player
    // detects.
    EXPECT_FLOAT_EQ(SensorRadius(), range);
    // No longer following: the level start does not darken again.
    StartLevel();
    // A second run would begin again from darkness 0 and be about 0.2 s into its 1 s climb by now,
    // well below 0.6.
    test.StepScaledSeconds(kDelay + 0.2);
    EXPECT_FLOAT_EQ(Global(PlayerRadialViewController::kViewDarkness), 0.6f);
}

TEST_F(RadialView, TheRadiusShrinksFromTheMaximumOnTheFirstDarkening) {
    Build(2);
    ReadyLevel(GameModes::Crewmate);
    // 0.55 s, so the shrink has run for about 0.05 s of its 1 s and the radius should lie between
    // 18 and the maximum of 20.
    test.StepScaledSeconds(kDelay + 0.05);
    const float radius = Global(PlayerRadialViewController::kViewRadius);
    EXPECT_GT(radius, view->CurrentRange());
    EXPECT_LE(radius, kRangeMax);
    EXPECT_GT(radius, kRangeMax - 2);
    // The sensor shrinks together with the view during the fade and does not jump to its final
    // size.
    EXPECT_FLOAT_EQ(SensorRadius(), radius - kOffset);
    // Softness also starts above its final value of 2 and comes down with the radius.
    EXPECT_GT(Global(PlayerRadialViewController::kViewSoftness), 2);
}

TEST_F(RadialView, OnALevelWithPowerUpsItDarkensAgainAtTheStartFromTheCurrentRadius) {
    Build(1);
    ReadyLevel(GameModes::Crewmate);
    test.StepScaledSeconds(kDelay + kDuration + 0.1);
    // The first darkening has ended here, so this is the radius that the second one has to keep.
    const float current = view->CurrentRange();
    StartLevel();
    test.StepScaledSeconds(kDelay + 0.05);
    // The darkness runs again from 0; the radius starts where it stood.
    EXPECT_LT(Global(PlayerRadialViewController::kViewDarkness), 0.6f);
    // Had the second run begun at the maximum as the first did, the radius would still be near 20.
    EXPECT_NEAR(Global(PlayerRadialViewController::kViewRadius), current, 0.01f);
    // 1.55 s after the start of the level, so the second darkening is complete.
    test.StepScaledSeconds(kDuration);
    EXPECT_FLOAT_EQ(Global(PlayerRadialViewController::kViewDarkness), 0.6f);
}

TEST_F(RadialView, AnImposterResetsTheValuesAndSwitchesTheViewOff) {
    Build(2);
    // A value other than zero is planted first, so the zero expected below proves a reset and not
    // merely an untouched global.
    Shader::SetGlobalFloat(PlayerRadialViewController::kViewDarkness, 0.3f);
    ReadyLevel(GameModes::Imposter);
    EXPECT_FALSE(view->Enabled());
    // Switched off but still initialised: the imposter's view has been set up and then disabled.
    EXPECT_TRUE(view->IsInitialized());
    EXPECT_EQ(Global(PlayerRadialViewController::kViewDarkness), 0);
    EXPECT_EQ(Global(PlayerRadialViewController::kViewRadius), 0);
}

TEST_F(RadialView, ThePlayerPositionFollowsEveryFrameAndDisablingResets) {
    Build(2);
    ReadyLevel(GameModes::Crewmate);
    test.StepScaledSeconds(kDelay + kDuration + 0.1);
    player->transform().SetPosition({3, 0, 4});
    test.Frame();
    const engine::Vec4 at = Shader::GetGlobalVector(PlayerRadialViewController::kPlayerPosition);
    // Compared with the transform as it stands after the frame and not with the position set
    // above, since the frame itself may move the player.
    EXPECT_NEAR(at.x, player->transform().Position().x, 1e-3f);
    EXPECT_NEAR(at.z, player->transform().Position().z, 1e-3f);
    EXPECT_EQ(at.w, 0);
    // The reset happens inside the call, as no frame runs before the checks.
    view->SetEnabled(false);
    EXPECT_EQ(Global(PlayerRadialViewController::kViewDarkness), 0);
    EXPECT_EQ(Global(PlayerRadialViewController::kViewSoftness), 0);
    EXPECT_EQ(Global(PlayerRadialViewController::kViewRadius), 0);
}

TEST_F(RadialView, ACrewmateTutorialStartsTheSensorAtTheMaximum) {
    Build(2, true);
    // Build alone is enough; the sensor is at its maximum before a role has been set.
    EXPECT_FLOAT_EQ(SensorRadius(), kRangeMax);
}

}  // namespace
}  // namespace Corvale::Character::Testing

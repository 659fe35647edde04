// The player's movement in a small physics scene: a GROUND floor with its top
// at y 0 and walls on the WALL layer. The stick is the input facade's axes;
// the player plays the imposter (speed 5.5) and the level is started.
// The floor's contact friction takes up to 0.15 units per second off the
// velocity the player sets each step, hence the tolerances.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "characters/roles/imposter.h"
#include "core/configuration/game_layers.h"
#include "core/input/input_controller.h"
#include "engine/math/quat.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Configuration::GameLayers;
using Managers::GameModes;

// The role speed of 5.5 times the walking factor 1.1 gives 6.05 units per second.
constexpr float kWalk = 5.5f * 1.1f;
// Slightly above the 0.15 that friction can take, which leaves 0.05 for other small deviations.
constexpr float kFriction = 0.2f;

::testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    // The limit itself still counts as near. Returning an AssertionResult instead of a bool lets a
    // failure print both vectors and the tolerance.
    if (engine::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Drives the player with simulated stick input and checks the velocity, position and rotation that
// follow. SetUp carries the level all the way to started, since the body does not walk before
// that. Tests then set the stick or place the body, step time and read the result from the physics
// body.
class Movement : public CharacterLevel {
public:
    void SetUp() override {
        BuildApplication();
        BuildLevel();
        ReadyLevel(GameModes::Imposter);
        StartLevel();
    }

    // The stick as the input facade reads it; two frames let it reach a physics step.
    void Stick(float x, float y) {
        // The axes keep their values until they are set again, so the stick stays pushed while a
        // test steps further.
        test.input().SetAxis(Input::InputController::kHorizontalAxis, x);
        test.input().SetAxis(Input::InputController::kVerticalAxis, y);
        test.Frames(2);
    }

    // The extra frame lets the movement code run once at the new place, so that IsGrounded can be
    // read straight afterwards.
    void PlaceAt(engine::Vec3 position) {
        player->transform().SetPosition(position);
        test.Frame();
    }

    engine::Vec3 Velocity() const { return PlayerBody().Velocity(); }
};

// The velocity serves as the expected displacement too, because the test walks for exactly one
// second.
struct StickCase {
    const char* name;
    float x;
    float y;
    engine::Vec3 velocity;
};

class StickSpeed : public Movement, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickSpeed, MovesAtTheRoleSpeedTimesOnePointOne) {
    const StickCase& c = GetParam();
    Stick(c.x, c.y);
    EXPECT_TRUE(Near(Velocity(), c.velocity, kFriction));
    const engine::Vec3 from = PlayerPosition();
    test.StepScaledSeconds(1);
    // Checks the distance covered as well as the velocity, as a body held back by something could
    // report speed without getting anywhere.
    EXPECT_TRUE(Near(PlayerPosition() - from, c.velocity, kFriction));
}

// A stick at (1, 1) is no faster than one at (1, 0): 6.05 / 1.414 gives about 4.28 on each axis,
// which together make 6.05 again. A half push does scale, to 3.025.
const float kDiagonal = kWalk / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(Sticks, StickSpeed,
                         ::testing::Values(StickCase{"Right", 1, 0, {kWalk, 0, 0}},
                                           StickCase{"Diagonal", 1, 1, {kDiagonal, 0, kDiagonal}},
                                           StickCase{"HalfLeft", -0.5f, 0, {-kWalk / 2, 0, 0}},
                                           StickCase{"Back", 0, -1, {0, 0, -kWalk}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, TurnsTowardsTheWalkingDirectionAQuarterOfTheWayPerStep) {
    Stick(1, 0);
    // The two frames inside Stick have already turned the body part of the way, so the starting
    // rotation is read after them and compared over a single frame.
    const engine::Quat before = player->transform().Rotation();
    test.Frame();
    const engine::Quat expected =
        engine::Quat::Lerp(before, engine::Quat::LookRotation({1, 0, 0}), 0.25f);
    EXPECT_TRUE(engine::ApproximatelyEqual(player->transform().Rotation(), expected, 0.01f));
}

TEST_F(Movement, TheKillSwingHalvesTheSpeedAndSlowsTheTurn) {
    // Raised before the stick moves, so the first walking step already uses the swing's factors:
    // 0.5 in place of 1.1, giving 2.75 units per second, and a turn of 0.2 per step in place of
    // 0.25.
    registry->Imposter()->KillAnimation.Raise(true);
    Stick(1, 0);
    EXPECT_TRUE(Near(Velocity(), {5.5f * 0.5f, 0, 0}, kFriction));
    const engine::Quat before = player->transform().Rotation();
    test.Frame();
    EXPECT_TRUE(engine::ApproximatelyEqual(
        player->transform().Rotation(),
        engine::Quat::Lerp(before, engine::Quat::LookRotation({1, 0, 0}), 0.2f), 0.01f));
    // The end of the swing takes effect by the next frame, with the speed back at 6.05 while the
    // stick is still held.
    registry->Imposter()->KillAnimation.Raise(false);
    test.Frame();
    EXPECT_TRUE(Near(Velocity(), {kWalk, 0, 0}, kFriction));
}

TEST_F(Movement, AWallStopsThePlayer) {
    // The wall is 0.2 thick around x 3.1, so its near face is at x 3 and the capsule's centre
    // should stop near 2.6. Unhindered, two seconds would carry the player about 12 units.
    AddWall({3.1f, 1.5f, 0}, {0.2f, 3, 10});
    Stick(1, 0);
    test.StepScaledSeconds(2);
    const float x = PlayerPosition().x;
    EXPECT_GT(x, 2.4f);
    EXPECT_LT(x, 2.7f) << "the capsule (radius 0.4) stops at the wall's face at x 3";
    test.StepScaledSeconds(0.5);
    // Pushing on against the wall must neither creep into it nor bounce the player back.
    EXPECT_NEAR(PlayerPosition().x, x, 0.02f);
}

struct BeltCase {
    const char* name;
    float stickY;
    engine::Vec3 belt;
    float velocityZ;
};

class Belt : public Movement, public ::testing::WithParamInterface<BeltCase> {};

TEST_P(Belt, CarriesThePlayerAlongItsDirection) {
    const BeltCase& c = GetParam();
    player->SetWalkingOnConveyorBelt(true, c.belt);
    Stick(0, c.stickY);
    EXPECT_TRUE(Near(Velocity(), {0, 0, c.velocityZ}, kFriction));
}

// Standing, the belt moves the player at 4. Walking with it gives 6.05 + 4 = 10.05, but walking
// against it takes off just 3, leaving 3.05, so the player can still make headway.
INSTANTIATE_TEST_SUITE_P(Belts, Belt,
                         ::testing::Values(BeltCase{"Standing", 0, {0, 0, -1}, -4},
                                           BeltCase{"WalkingAgainst", 1, {0, 0, -1}, kWalk - 3},
                                           BeltCase{"WalkingWith", 1, {0, 0, 1}, kWalk + 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GroundCase {
    const char* name;
    int layer;
    float top;  // of the floor under the player, who stands 0.05 above it
    bool sinks;
};

class Gravity : public Movement, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(Gravity, PullsTheStandingPlayerDownOnlyOnRaisedGroundFloors) {
    const GroundCase& c = GetParam();
    // A top of 1 puts a box of height 1 around y 0.5, reaching from 0 to 1. A top of 0 needs no
    // box, as the level's own floor is used.
    if (c.top > 0) AddBox("Platform", {10, c.top - 0.5f, 0}, {4, 1, 4}, c.layer);
    PlaceAt({10, c.top + 0.05f, 0});
    EXPECT_TRUE(player->IsGrounded());
    test.StepScaledSeconds(1);
    EXPECT_TRUE(player->IsGrounded());
    if (c.sinks) {
        EXPECT_LT(PlayerPosition().y, c.top + 0.03f);
        // The lower bound tells settling onto the floor from falling through it.
        EXPECT_GT(PlayerPosition().y, c.top - 0.05f);
    } else {
        // On the ENVIRONMENT layer the player counts as grounded and is not pulled down, so the
        // height stays at 1.05. Both GROUND rows close the gap instead.
        EXPECT_FLOAT_EQ(PlayerPosition().y, c.top + 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, Gravity,
    ::testing::Values(GroundCase{"RaisedGround", GameLayers::GROUND, 1, true},
                      GroundCase{"RaisedEnvironment", GameLayers::ENVIRONMENT, 1, false},
                      GroundCase{"TheGroundFloorAtZero", GameLayers::GROUND, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, AnAirbornePlayerFallsUnlessMovementIsLocked) {
    // Paused before the player is lifted, so not even the frame inside PlaceAt can start the fall.
    referee->CoreGameFunctionlityPaused.Raise(true);
    PlaceAt({0, 3, 0});
    test.StepScaledSeconds(1);
    EXPECT_FLOAT_EQ(PlayerPosition().y, 3);
    referee->CoreGameFunctionlityPaused.Raise(false);
    test.StepScaledSeconds(1);
    EXPECT_NEAR(PlayerPosition().y, 0, 0.05f);
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(Movement, NothingMovesBeforeTheLevelStarts) {
    // Takes back the start made in SetUp; the level is otherwise ready and the stick is pushed.
    referee->SetIsStarted(false);
    Stick(1, 0);
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(Near(PlayerPosition(), {0, 0, 0}, 1e-4f));
}

TEST_F(Movement, AfterTheLevelCompletesTheBodyIsStoppedEveryStep) {
    // The player is already walking when the level completes, so there is a velocity to be
    // stopped.
    Stick(1, 0);
    referee->SetIsCompleted(true);
    // The stop is applied during a step, so one frame passes before the resting position is noted.
    test.Frame();
    const engine::Vec3 at = PlayerPosition();
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(Near(PlayerPosition(), at, 1e-4f));
    EXPECT_TRUE(Near(Velocity(), {}, 1e-4f));
}

TEST_F(Movement, ADeadPlayerStaysStill) {
    // Death comes before the stick input, so no step has a chance to move the body.
    player->SetAsDead();
    Stick(1, 0);
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(Near(PlayerPosition(), {0, 0, 0}, 1e-4f));
}

}  // namespace
}  // namespace Corvale::Character::Testing

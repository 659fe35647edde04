// The vault over a parkour point: its positions, its timeline (the 0.1 s step
// onto the point, the jump over 1.5 / the role's speed seconds after a 0.1 s
// pause), the events that carry the point, and the vaults that are refused.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/parkour_point.h"
#include "engine/audio/audio_system.h"
#include "engine/math/quat.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {
namespace {

using Environment::ParkourPoint;
using Managers::GameModes;

// (parkouring, the point the event named)
using ParkourEvent = std::pair<bool, const ParkourPoint*>;

// Fixture for the vault tests: points are built at run time in the level's world, and `events`
// stays empty until a test calls Listen, so moves started earlier leave their opening event out of
// the record.
class PlayerVault : public RoleLevel {
public:
    // A point at `at` facing `yaw` degrees from +z, its start `startOffset` from it.
    ParkourPoint& AddPoint(engine::Vec3 at, float yaw, engine::Vec3 startOffset) {
        engine::GameObject& object = test.world().CreateGameObject("ParkourPoint");
        // The offset is added in world axes and is not turned by the yaw: a point at {2, 0, 3}
        // with yaw 90 and offset {0, 0, -1} has its start at {2, 0, 2}. The parent is placed
        // first, because moving it afterwards would carry the child along.
        object.transform().SetPositionAndRotation(at, engine::Quat::Euler(0, yaw, 0));
        engine::GameObject& start = test.world().CreateGameObject("Start", &object.transform());
        start.transform().SetPosition(at + startOffset);
        return object.AddComponent<ParkourPoint>(
            [&start](ParkourPoint& point) { point.m_Position = &start.transform(); });
    }

    // Call it once per test, as each call adds another handler and would record every event twice.
    // The handler keeps a raw pointer, null when the event names no point.
    void Listen() {
        player->PlayerParkouring += [this](bool on, const engine::Ref<ParkourPoint>& point) {
            events.emplace_back(on, point.Get());
        };
    }

    // The count is cumulative, so tests take a reading beforehand and compare against it.
    int Plays(std::string_view sound) {
        return test.world().System<engine::AudioSystem>().PlayCount(sound, false);
    }

    std::vector<ParkourEvent> events;
};

// `position` is where the vault should start and `next` where it should land, both in world space.
struct PointCase {
    const char* name;
    float yaw;
    bool withStart;
    engine::Vec3 position;
    engine::Vec3 next;
};

class PointPositions : public PlayerVault, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointPositions, StartAtTheirMarkerAndLandOneAndAHalfAhead) {
    const PointCase& c = GetParam();
    const engine::Vec3 at{2, 0, 3};
    ParkourPoint& point = AddPoint(at, c.yaw, {0, 0, -1});
    // Without a marker the point's own transform has to serve as the start, which is why
    // NoStartMarker expects z 3 rather than 2.
    if (!c.withStart) point.m_Position = nullptr;
    EXPECT_NEAR((point.GetPosition() - c.position).Length(), 0, 1e-4);
    // The landing lies 1.5 along the point's facing, measured from its start: yaw 90 turns +z into
    // +x, so {2, 0, 2} leads to {3.5, 0, 2}. The rotation brings rounding, hence a tolerance on
    // the distance.
    EXPECT_NEAR((point.GetNextPosition() - c.next).Length(), 0, 1e-4);
    EXPECT_EQ(point.GetOtherPoint(), nullptr) << "no pair claims it";
    EXPECT_EQ(point.Parkour(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Player, PointPositions,
    ::testing::Values(PointCase{"Forward", 0, true, {2, 0, 2}, {2, 0, 3.5f}},
                      PointCase{"TurnedRight", 90, true, {2, 0, 2}, {3.5f, 0, 2}},
                      PointCase{"TurnedBack", 180, true, {2, 0, 2}, {2, 0, 0.5f}},
                      PointCase{"NoStartMarker", 90, false, {2, 0, 3}, {3.5f, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// `jumpSeconds` is 1.5 / speed: 0.5 for speed 3 and 1 for speed 1.5. Speed 0 cannot be divided by,
// and the expected 1.5 s equals the time for speed 1.
struct VaultCase {
    const char* name;
    float speed;
    double jumpSeconds;
};

class VaultTimeline : public PlayerVault, public ::testing::WithParamInterface<VaultCase> {};

TEST_P(VaultTimeline, StepsOntoThePointThenJumpsAtTheRolesSpeed) {
    const VaultCase& c = GetParam();
    Play(GameModes::Imposter);
    player->Role()->SetMovementSpeed(c.speed);
    // With yaw 90 and no offset the jump runs along +x from x 1 to x 2.5, while z has to stay 2.
    ParkourPoint& point = AddPoint({1, 0, 2}, 90, {0, 0, 0});
    Listen();
    const int jumps = Plays("JumpSFX");
    player->Parkour(point);
    EXPECT_TRUE(player->IsParkouring());
    // The opening event is raised inside Parkour itself, before any frame has run.
    ASSERT_EQ(events, (std::vector<ParkourEvent>{{true, &point}}));

    // Called outside a frame, the tweens start with the next frame: every step
    // below may come one frame (0.02 s) late.
    test.StepScaledSeconds(0.08);
    EXPECT_TRUE(player->Collider()->Enabled()) << "still stepping onto the point";
    EXPECT_EQ(Plays("JumpSFX"), jumps);
    // Now 0.14 s after the call: the 0.1 s step is over even if it began a frame late (0.12 s),
    // and the pause still holds the player on the start.
    test.StepScaledSeconds(0.06);
    EXPECT_FALSE(player->Collider()->Enabled());
    EXPECT_EQ(Plays("JumpSFX"), jumps + 1);
    EXPECT_NEAR(player->transform().Position().x, 1, 1e-3) << "on the point's start";
    EXPECT_NEAR(player->transform().Position().z, 2, 1e-3);
    EXPECT_NEAR(engine::Quat::Angle(player->transform().Rotation(), point.transform().Rotation()),
                0, 0.1f)
        << "facing the point's way";
    // The pause before the jump.
    test.StepScaledSeconds(0.06);
    EXPECT_NEAR(player->transform().Position().x, 1, 1e-3);

    // The jump ends 0.2 s + 1.5 / speed after the call.
    test.StepScaledSeconds(c.jumpSeconds - 0.04);
    // The clock stands at 0.16 s + jumpSeconds, 0.04 s short of the end, so neither the state nor
    // the event list may have changed yet.
    EXPECT_TRUE(player->IsParkouring());
    EXPECT_EQ(events.size(), 1u);
    // This reaches 0.24 s + jumpSeconds, past the end even when it comes one frame late at 0.22 s
    // + jumpSeconds.
    test.StepScaledSeconds(0.08);
    EXPECT_FALSE(player->IsParkouring());
    EXPECT_TRUE(player->Collider()->Enabled());
    EXPECT_NEAR(player->transform().Position().x, 2.5f, 1e-3) << "landed on the next position";
    EXPECT_NEAR(player->transform().Position().z, 2, 1e-3);
    EXPECT_EQ(events, (std::vector<ParkourEvent>{{true, &point}, {false, nullptr}}));
    // Read after the vault has ended but before the landing sound is due, so the next 0.12 s must
    // add exactly one play.
    const int landings = Plays("JumpLandingSFX");
    test.StepScaledSeconds(0.12);
    EXPECT_EQ(Plays("JumpLandingSFX"), landings + 1) << "the landing sound 0.1 s later";
}

INSTANTIATE_TEST_SUITE_P(Player, VaultTimeline,
                         ::testing::Values(VaultCase{"Fast", 3, 0.5}, VaultCase{"Slow", 1.5f, 1},
                                           VaultCase{"NoSpeed", 0, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player is already doing when the second vault is asked for.
enum class Busy { Vaulting, PadJump, KillSwing };

struct RefusalCase {
    const char* name;
    Busy busy;
};

class VaultRefusals : public PlayerVault, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(VaultRefusals, LeaveThePlayerWhereTheOtherMoveTakesIt) {
    const RefusalCase& c = GetParam();
    Roles::Crewmate& victim = AddCrewmate({0, 0, 1.5f});
    Play(GameModes::Imposter);
    // The two points lie on opposite sides of the origin, so the sign of the player's x tells
    // which one was used.
    ParkourPoint& first = AddPoint({3, 0, 0}, 0, {0, 0, 0});
    ParkourPoint& second = AddPoint({-3, 0, 0}, 0, {0, 0, 0});
    switch (c.busy) {
        case Busy::Vaulting:
            player->Parkour(first);
            break;
        case Busy::PadJump:
            player->SteppedOnJumpingPad({0, 0, -4});
            break;
        case Busy::KillSwing:
            Press();
            // The press is taken up in a frame, so one has to run before the swing can be
            // asserted.
            test.Frame();
            ASSERT_TRUE(player->IsKilling());
            break;
    }
    // Subscribing after the first move has begun keeps that move's own opening event out of the
    // list.
    Listen();
    player->Parkour(second);
    // This has to be checked before time moves on, because the end of the first vault raises an
    // event of its own.
    EXPECT_TRUE(events.empty()) << "the refused vault raises nothing";
    // Two seconds outlast even the slowest vault of the timeline cases, 0.2 + 1.5 = 1.7 s.
    test.StepScaledSeconds(2);
    EXPECT_FALSE(player->IsParkouring());
    EXPECT_GT(player->transform().Position().x, -1) << "never went to the refused point";
    // The swing still kills its victim, so a refused vault must not cancel it; in the other two
    // cases nobody attacks.
    EXPECT_EQ(victim.IsDead(), c.busy == Busy::KillSwing);
}

INSTANTIATE_TEST_SUITE_P(Player, VaultRefusals,
                         ::testing::Values(RefusalCase{"WhileVaulting", Busy::Vaulting},
                                           RefusalCase{"WhilePadJumping", Busy::PadJump},
                                           RefusalCase{"DuringTheKillSwing", Busy::KillSwing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerVault, NoKillWhileVaulting) {
    Roles::Crewmate& victim = AddCrewmate({0, 0, 1.5f});
    Play(GameModes::Imposter);
    // The vault leads away from the victim: from z -2, yaw 180 lands at z -3.5.
    player->Parkour(AddPoint({0, 0, -2}, 180, {0, 0, 0}));
    Press();
    // At 0.3 s the jump is still running for any role speed below 15, since 0.2 + 1.5 / 15 = 0.3.
    test.StepScaledSeconds(0.3);
    EXPECT_FALSE(victim.IsDead());
    EXPECT_TRUE(Input::InputController::Action()) << "the action waits for the vault's end";
}

TEST_F(PlayerVault, ThePadJumpNamesNoPoint) {
    Play(GameModes::Imposter);
    Listen();
    // A pad jump raises the same event pair as a vault, but with a null point in the opening event
    // too, so listeners must accept null while the flag is true.
    player->SteppedOnJumpingPad({0, 0, 4});
    test.StepScaledSeconds(0.5);
    EXPECT_EQ(events, (std::vector<ParkourEvent>{{true, nullptr}, {false, nullptr}}));
}

}  // namespace
}  // namespace Corvale::Character::Testing

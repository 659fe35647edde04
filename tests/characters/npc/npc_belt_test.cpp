// Steering on a conveyor belt: the belt's push by the walking direction and
// speed, the speed limit, the turn towards the path, and when none of it
// happens.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "characters/roles/character_role.h"
#include "characters/roles/imposter.h"
#include "engine/math/mathf.h"
#include "tests/characters/npc/npc_level.h"

namespace Corvale::Character::Testing {
namespace {

using Controllers::NpcController;
using Managers::GameModes;

constexpr engine::Vec3 kStart{6, 0, -8};

// Sets up one crewmate NPC that walks along a known straight line, then puts a belt under it and
// compares the steering with values worked out in the test. The floor is baked before the NPC is
// placed, because its agent must be on the navigation mesh to accept a destination. Facing +x
// while walking towards +z leaves a turn to observe.
class Belt : public NpcLevel {
protected:
    void SetUp() override {
        BuildApplication();
        BuildLevel();
        ReadyLevel(GameModes::Imposter);
        BakeFloor();
        npc = &CopyNpc(kCrewmateTemplate);
        // It faces +x and walks towards +z.
        npc->Spawn(true, 0, &AddPoint(kStart, [](Environment::NPCSpawnPoint& p) {
                       p.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
                   }));
        engine::NavMeshAgent& agent = *npc->Agent();
        ASSERT_TRUE(agent.IsOnNavMesh());
        agent.m_Speed = 3.5f;
        // Twelve units straight ahead keep the agent walking in one direction for the few frames a
        // test takes.
        ASSERT_TRUE(agent.SetDestination(kStart + engine::Vec3{0, 0, 12}));
        // A few frames give the agent time to have a path and a desired velocity, which the tests
        // read.
        test.Frames(3);
    }

    // The belt at `degrees` from the walking direction (+z), about the vertical.
    static engine::Vec3 BeltAt(float degrees) {
        // Gives a unit vector: 0 degrees is {0, 0, 1}, 90 is {1, 0, 0} and 180 is {0, 0, -1},
        // straight against the walk.
        const float r = degrees * engine::kDeg2Rad;
        return {std::sin(r), 0, std::cos(r)};
    }

    NpcController* npc = nullptr;
};

struct PushCase {
    const char* name;
    float angle;
    float currentSpeed;
    float maxSpeed;  // 0: the role's own
    float push;
};

class BeltPush : public Belt, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BeltPush, TheBeltAddsItsPushUpToTheSpeedLimit) {
    const PushCase& c = GetParam();
    Roles::CharacterRole& role = *npc->Role();
    role.SetMovementSpeed(c.currentSpeed);
    // A row with 0 leaves the limit the role came with.
    if (c.maxSpeed > 0) role.SetMaximumSpeed(c.maxSpeed);
    const engine::Vec3 belt = BeltAt(c.angle);
    npc->SetWalkingOnConveyorBelt(true, belt);

    // Read before the frame that steers, as the expected value is built on it. The two assertions
    // make sure the NPC really walks, and along +z, without which the angles in the table would
    // mean nothing.
    const engine::Vec3 desired = npc->Agent()->DesiredVelocity();
    ASSERT_GT(desired.Length(), 3);
    ASSERT_LT(engine::Angle(desired, engine::Vec3::Forward()), 1);
    test.Frame();
    // The belt direction has length 1, so push is the speed it adds. With a desired velocity of
    // 3.5 against the belt and a push of 1.2, 2.3 remains.
    engine::Vec3 expected = desired + belt * c.push;
    const float limit = role.MovementSpeedMax() + NpcController::kBeltSpeedAllowance;
    // Above the limit the direction is kept and just the length is cut.
    if (expected.Length() > limit) expected = expected.Normalized() * limit;
    EXPECT_NEAR((npc->BeltVelocity() - expected).Length(), 0, 0.02f)
        << "expected " << expected.x << ", " << expected.z;
    EXPECT_LE(npc->BeltVelocity().Length(), limit + 1e-4f);
    EXPECT_FALSE(npc->Agent()->m_UpdateRotation) << "the body turns itself on a belt";
}

// Directly against the belt the push follows the NPC's speed, at 0.4 times it: 1.2 at 3 and 2 at
// 5. From 90 degrees down to 0 it is 4. At 135 degrees, halfway between, it is the mean of 1.2 and
// 4, which is 2.6.
INSTANTIATE_TEST_SUITE_P(Table, BeltPush,
                         ::testing::Values(PushCase{"AgainstTheBeltSlow", 180, 3, 0, 1.2f},
                                           PushCase{"AgainstTheBeltFast", 180, 5, 0, 2},
                                           PushCase{"SlantingAgainstIt", 135, 3, 0, 2.6f},
                                           PushCase{"Across", 90, 3, 0, 4},
                                           PushCase{"Slanting", 45, 5, 0, 4},
                                           PushCase{"WithTheBeltClamped", 0, 3, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Belt, OnABeltTheBodyTurnsTowardsItsPath) {
    npc->SetWalkingOnConveyorBelt(true, BeltAt(90));
    // Makes sure that a good part of the turn is still left, or the check below would pass without
    // any turning. The belt runs along +x, so facing +z shows that the body follows its path and
    // not the belt.
    ASSERT_GT(engine::Angle(npc->transform().Forward(), engine::Vec3::Forward()), 45);
    // A 0.02 s frame at 360 degrees per second turns it all the way.
    test.Frame();
    EXPECT_LT(engine::Angle(npc->transform().Forward(), engine::Vec3::Forward()), 2);
}

TEST_F(Belt, OffTheBeltTheAgentTurnsTheBodyAgain) {
    npc->SetWalkingOnConveyorBelt(true, BeltAt(90));
    test.Frame();
    // Confirms that the belt had taken over the turning; without this the final check could pass
    // on a flag that was never changed.
    ASSERT_FALSE(npc->Agent()->m_UpdateRotation);
    npc->SetWalkingOnConveyorBelt(false, engine::Vec3::Zero());
    test.Frame();
    EXPECT_TRUE(npc->Agent()->m_UpdateRotation);
}

struct StillCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the level and the NPC as arguments.
    void (*stop)(NpcLevel&, NpcController&);
};

class NoSteering : public Belt, public ::testing::WithParamInterface<StillCase> {};

TEST_P(NoSteering, TheBeltDoesNotSteer) {
    // The stopping condition is in place before the NPC enters the belt, so the belt velocity must
    // stay at exactly zero and the agent keeps control of the rotation.
    GetParam().stop(*this, *npc);
    npc->SetWalkingOnConveyorBelt(true, BeltAt(180));
    test.Frames(3);
    EXPECT_EQ(npc->BeltVelocity(), engine::Vec3::Zero());
    EXPECT_TRUE(npc->Agent()->m_UpdateRotation);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoSteering,
    ::testing::Values(StillCase{"Dead", [](NpcLevel&, NpcController& npc) { npc.SetAsDead(); }},
                      StillCase{"ImposterCaught",
                                [](NpcLevel& level, NpcController&) {
                                    // In this level the imposter is the player's role. The event
                                    // is raised without a catcher, and the assertion confirms that
                                    // the referee registered it before the belt comes into play.
                                    level.registry->Imposter()->GotCaught.Raise(nullptr);
                                    ASSERT_TRUE(level.referee->IsImposterCaught());
                                }},
                      StillCase{
                          "AgentOff",
                          [](NpcLevel&, NpcController& npc) { npc.Agent()->SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvale::Character::Testing

// Agents walking a small level, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/testing/test_world.h"
#include "tests/engine/nav/nav_level.h"

namespace engine {
namespace {

using navtest::kAcrossGap;
using navtest::kLeft;
using navtest::kRight;
using testing::TestWorld;

// With these two values an agent needs 4 / 8 = 0.5 seconds to reach full speed and covers 4*4 /
// (2*8) = 1 unit doing so. Braking takes the same. The frame counts and distances in the tests
// below rest on this.
constexpr float kSpeed = 4;
constexpr float kAcceleration = 8;

// Gives each test its own world with the wall and gap level already baked. The world must be
// declared before nav, because members are initialized in that order and nav is fetched from it.
struct AgentTest : ::testing::Test {
    TestWorld test;
    NavWorld& nav = test.world().System<NavWorld>();

    // A fatal ASSERT cannot be used in a constructor, so a failed bake is recorded and the test
    // body still runs.
    AgentTest() { EXPECT_TRUE(nav.Bake(navtest::WallAndGapLevel())); }

    // Sets the position before adding the component, since the tests expect the agent to stand on
    // the mesh at once, without a frame in between. The game object holds the component, so
    // callers keep just the reference.
    NavMeshAgent& Spawn(Vec3 at, const char* name = "Agent") {
        GameObject& object = test.Create(name);
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>([](NavMeshAgent& agent) {
            agent.m_Speed = kSpeed;
            agent.m_Acceleration = kAcceleration;
        });
    }

    // Frames enough to walk `distance` at the agent's speed, with time to
    // speed up and brake, plus a second.
    static int FramesFor(float distance) {
        // For 4 units: 1 second of walking, 1 for speeding up and braking, and 1 spare make 3
        // seconds, or 180 frames. The cast drops any fraction of a frame.
        return static_cast<int>((distance / kSpeed + 2 * kSpeed / kAcceleration + 1) * 60);
    }

    // Height is left out because the baked surface may lie slightly off the level's own. The speed
    // must be low too, so an agent that merely passes through the point has not arrived.
    bool Arrived(const NavMeshAgent& agent, Vec3 at) {
        const Vec3 p = agent.transform().Position();
        return Distance(Vec3{p.x, 0, p.z}, Vec3{at.x, 0, at.z}) < 0.05f &&
               agent.Velocity().Length() < 0.05f;
    }
};

TEST_F(AgentTest, AnEnabledAgentStandsOnTheMesh) {
    // Starts 0.3 above the floor, so being placed on the mesh has a visible effect on the height.
    NavMeshAgent& agent = Spawn({-5, 0.3f, 1});
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().y, 0, 0.1f);
    EXPECT_EQ(agent.NextPosition(), agent.transform().Position());
}

TEST_F(AgentTest, ItReachesItsDestinationAroundTheWallAtItsSpeed) {
    NavMeshAgent& agent = Spawn(kLeft);
    ASSERT_TRUE(agent.SetDestination(kRight));
    // No frame has run yet: SetDestination is expected to compute the path within the call.
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // Taken before walking, because RemainingDistance shrinks on the way and the frame budget
    // below needs the full length.
    const float length = agent.RemainingDistance();
    EXPECT_NEAR(length, NavMesh::PathLength(kLeft, kRight), 1e-3f);

    // The condition given to StepUntil also records the top speed, so the limit is checked over
    // the whole walk and not just at its end.
    float fastest = 0;
    const bool arrived = test.StepUntil(
        [&] {
            fastest = std::max(fastest, agent.Velocity().Length());
            return Arrived(agent, kRight);
        },
        FramesFor(length));
    EXPECT_TRUE(arrived) << "at " << agent.transform().Position().x << ", "
                         << agent.transform().Position().z;
    EXPECT_LE(fastest, kSpeed + 0.01f);
    EXPECT_GT(fastest, kSpeed * 0.9f);
    EXPECT_EQ(agent.RemainingDistance(), 0);
    // Arriving does not drop the path. Code that waits for an agent has to look at the remaining
    // distance, not at HasPath.
    EXPECT_TRUE(agent.HasPath());

    // Arrived, it stays.
    const Vec3 rest = agent.transform().Position();
    test.Frames(30);
    EXPECT_LT(Distance(agent.transform().Position(), rest), 0.02f);
}

TEST_F(AgentTest, ItNeverLeavesTheMeshOrCutsThroughTheWall) {
    NavMeshAgent& agent = Spawn(kLeft);
    ASSERT_TRUE(agent.SetDestination(kRight));
    Vec3 previous = agent.transform().Position();
    // FramesFor(20) is 5 + 1 + 1 seconds, or 420 frames.
    for (int frame = 0; frame < FramesFor(20); ++frame) {
        test.Frame();
        const Vec3 p = agent.transform().Position();
        // Tests the stretch between two frames rather than the new position alone, which would
        // miss a jump from one side of the wall to the other.
        EXPECT_FALSE(navtest::SegmentCrossesRect(previous, p, {-0.25f, 0, -5}, {0.25f, 2, 3}))
            << "frame " << frame;
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.1f)) << "frame " << frame;
        previous = p;
    }
}

TEST_F(AgentTest, ItStopsAtItsStoppingDistance) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    agent.m_StoppingDistance = 2;
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    // The agent is also at rest before it starts, so speed alone would end the wait at once. The
    // clock condition gives it half a second to get going.
    test.StepUntil([&] { return agent.Velocity().Length() < 1e-3f && test.clock().Time() > 0.5; },
                   FramesFor(4));
    // The path ends at x = -1, and stopping 2 short of that gives -3. The remaining distance keeps
    // counting to the end of the path, so it settles at 2 and not at 0.
    EXPECT_NEAR(agent.transform().Position().x, -3, 0.1f);
    EXPECT_NEAR(agent.RemainingDistance(), 2, 0.1f);
}

TEST_F(AgentTest, WithoutAutoBrakingItStillStopsAtTheEnd) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    agent.m_AutoBraking = false;
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    EXPECT_TRUE(test.StepUntil([&] { return Arrived(agent, {-1, 0, -3}); }, FramesFor(4)));
    // Further frames show that the agent stays there and does not drift past the end.
    test.Frames(30);
    EXPECT_TRUE(Arrived(agent, {-1, 0, -3}));
}

TEST_F(AgentTest, RemainingDistanceFollowsThePath) {
    NavMeshAgent& agent = Spawn(kLeft);
    // Before any path.
    EXPECT_EQ(agent.RemainingDistance(), 0);
    EXPECT_FALSE(agent.HasPath());
    // The status reads Complete even with no path, so it means something only together with
    // HasPath.
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(agent.Path().CornerCount(), 0);
    // Without a path the destination is the agent's own position.
    EXPECT_EQ(agent.Destination(), agent.NextPosition());

    // Towards a point across the gap: the partial end.
    ASSERT_TRUE(agent.SetDestination(kAcrossGap));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_EQ(agent.Path().Status(), NavPathStatus::Partial);
    // Computed apart from the agent, to give a length and an end point to compare with.
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kAcrossGap, NavMesh::kAllAreas, path));
    EXPECT_NEAR(agent.RemainingDistance(), path.Length(), 1e-3f);
    // The agent's path starts where the agent is now. Its last corner is the reachable end, not
    // the point asked for across the gap.
    EXPECT_EQ(agent.Path().Corners().front(), agent.NextPosition());
    EXPECT_EQ(agent.Path().Corners().back(), path.Corners().back());

    // It shrinks as the agent walks.
    const float start = agent.RemainingDistance();
    test.Frames(60);
    // In one second the agent covers about 1 unit while speeding up and 2 at full speed. Just 2
    // are demanded, which leaves room for slowing at corners.
    EXPECT_LT(agent.RemainingDistance(), start - kSpeed * 0.5f);
    EXPECT_NEAR(agent.RemainingDistance(), agent.Path().Length(), 1e-4f);

    // At the partial end it is 0.
    EXPECT_TRUE(test.StepUntil(
        [&] { return agent.RemainingDistance() == 0 && agent.Velocity().Length() < 1e-3f; },
        FramesFor(start)));
    EXPECT_TRUE(Arrived(agent, path.Corners().back()));
    // A remaining distance of 0 says that the path is used up, not that the goal was reached. The
    // status still tells the two apart.
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);

    // After a reset.
    agent.ResetPath();
    EXPECT_EQ(agent.RemainingDistance(), 0);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Path().CornerCount(), 0);
}

TEST_F(AgentTest, ResetPathBrakesToAStop) {
    NavMeshAgent& agent = Spawn({-9, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    test.Frames(60);
    agent.ResetPath();
    // ResetPath drops the path at once but not the speed. Braking from 4 at 8 takes half a second,
    // so the 60 frames below are enough.
    EXPECT_GT(agent.Velocity().Length(), 1);
    test.Frames(60);
    EXPECT_LT(agent.Velocity().Length(), 1e-3f);
    EXPECT_EQ(agent.DesiredVelocity(), Vec3::Zero());
}

TEST_F(AgentTest, AStoppedAgentKeepsItsPathAndStandsStill) {
    NavMeshAgent& agent = Spawn({-9, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    test.Frames(30);
    agent.SetStopped(true);
    // Leaves time to brake first, so the position noted next is the resting place and can be
    // compared exactly.
    test.Frames(60);
    const Vec3 held = agent.transform().Position();
    test.Frames(30);
    EXPECT_EQ(agent.transform().Position(), held);
    EXPECT_TRUE(agent.HasPath());
    agent.SetStopped(false);
    // Clearing the stop is enough to go on. No new SetDestination is needed, because the path was
    // kept.
    EXPECT_TRUE(test.StepUntil([&] { return Arrived(agent, {-1, 0, -3}); }, FramesFor(8)));
}

TEST_F(AgentTest, WarpMovesOntoTheMeshOrFails) {
    NavMeshAgent& agent = Spawn(kLeft);
    ASSERT_TRUE(agent.SetDestination(kRight));
    struct Case {
        const char* name;
        Vec3 to;
    };
    // Each of these is too far from the mesh for Warp to find a point on it.
    const Case offMesh[] = {
        {"beyond the floor", {14, 0, 8}},
        {"in the gap, far from both edges", {11, -3, 0}},
        {"far below", {3, -5, 0}},
    };
    for (const Case& c : offMesh) {
        // A failed warp must change nothing: the position, the path and the place on the mesh all
        // stay as they were.
        const Vec3 before = agent.transform().Position();
        EXPECT_FALSE(agent.Warp(c.to)) << c.name;
        EXPECT_EQ(agent.transform().Position(), before) << c.name;
        EXPECT_TRUE(agent.HasPath()) << c.name;
        EXPECT_TRUE(agent.IsOnNavMesh()) << c.name;
    }
    EXPECT_TRUE(agent.Warp({3, 0.3f, 2}));
    EXPECT_NEAR(agent.transform().Position().x, 3, 1e-4f);
    EXPECT_NEAR(agent.transform().Position().z, 2, 1e-4f);
    EXPECT_NEAR(agent.transform().Position().y, 0, 0.1f);
    // A successful warp drops the old path and the speed, so the caller has to set a destination
    // again.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3::Zero());
    EXPECT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(AgentTest, DisablingStopsItAndEnablingSnapsItBack) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({5, 0, -3 + 7}));
    test.Frames(30);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0);
    EXPECT_EQ(agent.Velocity(), Vec3::Zero());
    // Off the mesh, both calls refuse and return false rather than storing a request for later.
    EXPECT_FALSE(agent.SetDestination(kRight));
    EXPECT_FALSE(agent.Warp(kRight));

    const Vec3 held = agent.transform().Position();
    test.Frames(30);
    EXPECT_EQ(agent.transform().Position(), held);

    // Something lifts the object off the floor while the agent is off.
    agent.transform().SetPosition({held.x, 0.8f, held.z});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().y, 0, 0.1f);
    // Enabling moves the agent straight down to the floor and keeps its place across it.
    EXPECT_NEAR(agent.transform().Position().x, held.x, 1e-4f);
    // The path from before is not brought back. The caller has to ask again, which works at once.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.SetDestination(kRight));
}

TEST_F(AgentTest, DeactivatingTheObjectStopsItToo) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    test.Frames(10);
    // The component itself stays enabled here. Switching off its object must have the same effect,
    // and switching it on again places the agent without a frame.
    agent.gameObject().SetActive(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    agent.gameObject().SetActive(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(AgentTest, ATransformMovedByCodeIsTakenUp) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-5, 0, 3}));
    test.Frames(20);

    // A push sideways, a little into the air and into the wall's margin.
    agent.transform().SetPosition({-0.5f, 0.3f, -1});
    // The agent notices a transform changed from outside during the frame, so nothing is checked
    // before one has run.
    test.Frame();
    const Vec3 p = agent.transform().Position();
    EXPECT_NEAR(p.y, 0, 0.1f);
    // The wall's face is at x = -0.25 and the mesh keeps a radius of 0.4 from it, so the nearest
    // point is at -0.65.
    EXPECT_NEAR(p.x, -0.65f, 0.15f) << "snapped out of the wall's margin";
    EXPECT_NEAR(p.z, -1, 0.2f);
    EXPECT_EQ(agent.NextPosition(), p);
    EXPECT_TRUE(agent.HasPath());
    // The path is kept but now starts from the new place, and the walk below shows that it still
    // leads to the goal.
    EXPECT_LT(Distance(agent.Path().Corners().front(), p), 1e-4f);

    EXPECT_TRUE(test.StepUntil([&] { return Arrived(agent, {-5, 0, 3}); }, FramesFor(10)));
}

TEST_F(AgentTest, AMoveFarOffTheMeshLeavesItOffUntilItIsBack) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-5, 0, 3}));
    test.Frame();
    agent.transform().SetPosition({11, -4, 0});
    test.Frame();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // Too far from the mesh to be snapped back, the object stays exactly where it was put, while
    // the agent loses its path.
    EXPECT_EQ(agent.transform().Position(), (Vec3{11, -4, 0}));
    EXPECT_FALSE(agent.SetDestination(kRight));

    // Close to the floor again, the agent takes its place on the mesh by itself in the next frame,
    // without being enabled anew.
    agent.transform().SetPosition({15, 0.2f, 0});
    test.Frame();
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().y, 0, 0.1f);
}

TEST_F(AgentTest, WithoutUpdatePositionTheTransformIsLeftAlone) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    agent.m_UpdatePosition = false;
    const Vec3 start = agent.transform().Position();
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    test.Frames(60);
    EXPECT_EQ(agent.transform().Position(), start);
    // The agent goes on walking inside the simulation. After one second NextPosition should be
    // about 3 units along, near x = -2, while the transform has not moved.
    EXPECT_GT(agent.NextPosition().x, -4);
}

TEST_F(AgentTest, MoveSlidesAlongTheMeshAndKeepsThePath) {
    NavMeshAgent& agent = Spawn({-2, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-5, 0, -3}));
    // Without the wall the move would end at x = 1. It takes effect within the call, so no frame
    // is run.
    agent.Move({3, 0, 0});  // into the wall: stops at its margin
    EXPECT_NEAR(agent.transform().Position().x, -0.65f, 0.12f);
    EXPECT_TRUE(agent.HasPath());
    // The path is measured again from the new place: from -0.65 to -5 is 4.35.
    EXPECT_NEAR(agent.RemainingDistance(), -0.65f + 5, 0.12f);
}

TEST_F(AgentTest, SetPathFollowsAComputedPath) {
    NavMeshAgent& agent = Spawn(kLeft);
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kAcrossGap, NavMesh::kAllAreas, path));
    ASSERT_TRUE(agent.SetPath(path));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_NEAR(agent.RemainingDistance(), path.Length(), 1e-3f);
    // The destination is taken from the last corner of the path, which for a partial path is not
    // the point first asked for.
    EXPECT_EQ(agent.Destination(), path.Corners().back());

    // A path that was never computed is refused, and the one being followed stays in force.
    NavPath invalid;
    EXPECT_FALSE(agent.SetPath(invalid));
    EXPECT_TRUE(agent.HasPath());
}

TEST_F(AgentTest, ItTurnsTowardItsMotionOnlyWhileMovingAndWhenAllowed) {
    struct Case {
        const char* name;
        bool updateRotation;
        Vec3 destination;
        float expectedYaw;
    };
    // Yaw is 0 along +z and grows toward +x, so walking along +x is 90 and along -z is 180. In the
    // last row the destination is the starting point, so there is no motion to turn toward.
    const Case cases[] = {
        {"walks +x", true, {-1, 0, -3}, 90},
        {"walks -z", true, {-5, 0, -4.5f}, 180},
        {"not allowed", false, {-1, 0, -3}, 0},
        {"no motion", true, {-5, 0, -3}, 0},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, so no agent meets one left over from an earlier row.
        TestWorld local;
        NavWorld& world = local.world().System<NavWorld>();
        ASSERT_TRUE(world.Bake(navtest::WallAndGapLevel()));
        GameObject& object = local.Create("Turner");
        object.transform().SetPosition({-5, 0, -3});
        // Starts with a pitch of 10 degrees to show that turning changes the yaw and leaves the
        // pitch alone.
        object.transform().SetRotation(Quat::Euler(10, 0, 0));
        auto& agent = object.AddComponent<NavMeshAgent>([&](NavMeshAgent& a) {
            a.m_UpdateRotation = c.updateRotation;
            a.m_AngularSpeed = 360;
        });
        ASSERT_TRUE(agent.SetDestination(c.destination)) << c.name;
        // At 360 degrees a second, 40 frames allow 240 degrees, more than the half turn needed.
        local.Frames(40);
        const Vec3 forward = object.transform().Forward();
        const float yaw = std::atan2(forward.x, forward.z) * kRad2Deg;
        // DeltaAngle measures around the circle, so a yaw of -180 counts as equal to 180.
        EXPECT_NEAR(std::abs(DeltaAngle(yaw, c.expectedYaw)), 0, 2) << c.name;
        EXPECT_NEAR(object.transform().EulerAngles().x, 10, 0.1f) << c.name << ": pitch kept";
    }
}

TEST_F(AgentTest, TurningIsLimitedByAngularSpeed) {
    NavMeshAgent& agent = Spawn({-5, 0, 4});
    agent.m_AngularSpeed = 90;
    // Reaches full speed almost at once, so the turn starts right away and the angle depends on
    // the angular speed alone.
    agent.m_Acceleration = 1000;
    ASSERT_TRUE(agent.SetDestination({-5, 0, -4.5f}));  // behind it: a half turn
    test.Frames(30);                                    // half a second: 45 degrees
    const Vec3 forward = agent.transform().Forward();
    const float yaw = std::atan2(forward.x, forward.z) * kRad2Deg;
    // A half turn may go either way round, so the sign is ignored.
    EXPECT_NEAR(std::abs(yaw), 45, 3);
}

TEST_F(AgentTest, ABakeAfterTheAgentsPlacesThem) {
    // The fixture has already baked, so the mesh is removed first to let the agent start without
    // one.
    nav.Clear();
    NavMeshAgent& agent = Spawn({-5, 0.2f, -3});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(kRight));
    ASSERT_TRUE(nav.Bake(navtest::WallAndGapLevel()));
    // No frame runs in between: the bake itself places the agents that are waiting.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().y, 0, 0.1f);
    EXPECT_TRUE(agent.SetDestination(kRight));
}

TEST_F(AgentTest, ARebakeKeepsThePathsGoing) {
    NavMeshAgent& agent = Spawn(kLeft);
    ASSERT_TRUE(agent.SetDestination(kRight));
    // Lets the agent get under way, so that the mesh is replaced in the middle of a walk.
    test.Frames(30);
    ASSERT_TRUE(nav.Bake(navtest::WallAndGapLevel()));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_TRUE(test.StepUntil([&] { return Arrived(agent, kRight); }, FramesFor(20)));
}

TEST_F(AgentTest, AClonedAgentCarriesItsSettingsAndStandsOnItsOwn) {
    NavMeshAgent& original = Spawn(kLeft);
    original.m_StoppingDistance = 1.5f;
    original.m_AvoidancePriority = 30;
    original.m_UpdateRotation = false;
    // Gives the original a path before cloning, to show below that the copy takes over the
    // settings but not the walk in progress.
    ASSERT_TRUE(original.SetDestination(kRight));
    GameObject& clone = Instantiate(original.gameObject(), Vec3{-5, 0, -3}, Quat::Identity());
    ASSERT_NE(clone.GetComponent<NavMeshAgent>(), nullptr);
    NavMeshAgent& copy = *clone.GetComponent<NavMeshAgent>();
    EXPECT_EQ(copy.m_Speed, kSpeed);
    EXPECT_EQ(copy.m_StoppingDistance, 1.5f);
    EXPECT_EQ(copy.m_AvoidancePriority, 30);
    EXPECT_FALSE(copy.m_UpdateRotation);
    EXPECT_TRUE(copy.IsOnNavMesh());
    EXPECT_FALSE(copy.HasPath());
    // The copy is placed from its own transform and not from where the original stands.
    EXPECT_NEAR(copy.NextPosition().z, -3, 1e-4f);
}

TEST_F(AgentTest, NothingMovesAtTimeScaleZero) {
    NavMeshAgent& agent = Spawn({-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({-1, 0, -3}));
    test.world().clock().SetTimeScale(0);
    const Vec3 start = agent.transform().Position();
    test.Frames(30);
    EXPECT_EQ(agent.transform().Position(), start);
}

// Two agents walking head on down a corridor 3 wide.
struct CorridorCase {
    const char* name;
    int priorityA;
    int priorityB;
};

class PassingTest : public ::testing::TestWithParam<CorridorCase> {};

// Both agents walk along z = 0 in opposite directions, so the absolute z of each is how far it has
// stepped aside.
TEST_P(PassingTest, BothArriveAndTheLowerPriorityNumberKeepsItsLine) {
    TestWorld test;
    NavWorld& nav = test.world().System<NavWorld>();
    ASSERT_TRUE(nav.Bake(navtest::Corridor()));
    const auto spawn = [&](const char* name, Vec3 at, int priority) -> NavMeshAgent& {
        GameObject& object = test.Create(name);
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>([&](NavMeshAgent& agent) {
            agent.m_Speed = 3.5f;
            agent.m_Radius = 0.4f;
            agent.m_AvoidancePriority = priority;
        });
    };
    NavMeshAgent& a = spawn("A", {-8, 0, 0}, GetParam().priorityA);
    NavMeshAgent& b = spawn("B", {8, 0, 0}, GetParam().priorityB);
    ASSERT_TRUE(a.SetDestination({8, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-8, 0, 0}));
    float deviationA = 0;
    float deviationB = 0;
    // Starts above the 16 units between the agents, so the first measurement replaces it.
    float closest = 100;
    // The way is 16 units long, about 4.6 seconds at 3.5, so ten seconds leave ample time for
    // giving way. Both agents must be near their goals in the same check.
    const bool done = test.StepUntil(
        [&] {
            const Vec3 pa = a.transform().Position();
            const Vec3 pb = b.transform().Position();
            deviationA = std::max(deviationA, std::abs(pa.z));
            deviationB = std::max(deviationB, std::abs(pb.z));
            closest = std::min(closest, Distance(pa, pb));
            return Distance(pa, {8, pa.y, 0}) < 0.1f && Distance(pb, {-8, pb.y, 0}) < 0.1f;
        },
        60 * 10);
    EXPECT_TRUE(done) << "A at " << a.transform().Position().x << ", B at "
                      << b.transform().Position().x;
    // The two radii add up to 0.8. The lower limit lets the agents press together a little but not
    // walk through each other.
    EXPECT_GT(closest, 0.6f);
    const int a_ = GetParam().priorityA;
    const int b_ = GetParam().priorityB;
    // The agent with the smaller number holds its line within 0.1 and the other makes all the
    // room. With equal numbers both must step aside, each by less than a lone evader would need
    // to.
    if (a_ < b_) {
        EXPECT_LT(deviationA, 0.1f);
        EXPECT_GT(deviationB, 0.5f);
    } else if (a_ > b_) {
        EXPECT_LT(deviationB, 0.1f);
        EXPECT_GT(deviationA, 0.5f);
    } else {
        EXPECT_GT(deviationA, 0.2f);
        EXPECT_GT(deviationB, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Priorities, PassingTest,
                         ::testing::Values(CorridorCase{"A pushes", 30, 70},
                                           CorridorCase{"B pushes", 90, 50},
                                           CorridorCase{"equals", 50, 50}),
                         [](const auto& info) {
                             // gtest allows just letters, digits and underscores in parameter
                             // names, so the spaces are replaced.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace engine

// FleeAdvance on baked floors: the sighting at the start and while it runs,
// the pace of its choices, the way out of a dead end, and pausing.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::bt::Status;

constexpr float kTotal = 12.0f;  // fledDistance 10 + lookAhead 2 + stopping distance 0

struct StartCase {
    const char* what;
    bool hasChaser;
    Vec3 chaser;
    int blockerLayer;  // 0: no blocker between them
    std::optional<Status> result;
};

TEST(FleeAdvance, StartsOnlyWhenTheChaserIsSeenNearerThanSevenTenthsOfFledDistance) {
    const StartCase cases[] = {
        {"no chaser", false, {}, 0, Status::Failure},
        {"seen, just inside 7 m", true, {6.9f, 0, 0}, 0, std::nullopt},
        {"too far to count", true, {0, 0, 7.5f}, 0, Status::Success},
        {"behind an obstacle", true, {3, 0, 0}, kObstacleLayer, Status::Success},
        {"behind something of another layer", true, {3, 0, 0}, kOtherLayer, std::nullopt},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-30, -30, 30, 30}}));
        if (c.blockerLayer != 0) scene.Blocker({1.5f, 1, 0}, {0.4f, 3, 4}, c.blockerLayer);
        GameObject& chaser = scene.Marker("Chaser", c.chaser + Vec3{0, 0.5f, 0});
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_advance");
        npc.transform().SetPosition({0, 0.5f, 0});
        if (c.hasChaser) scene.Board(npc).Set("chaser", Ref<GameObject>(&chaser));
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        EXPECT_EQ(scene.Result(npc), c.result);
        EXPECT_FLOAT_EQ(scene.Agent(npc).m_Speed, c.hasChaser ? 4.0f : 3.5f);
    }
}

TEST(FleeAdvance, ChoosesAtMostOncePerThinkingDelayAndSucceedsAtTotalDistance) {
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-40, -40, 40, 40}}));
    GameObject& chaser = scene.Marker("Chaser", {-3, 0, 0});
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_advance");
    scene.Board(npc).Set("chaser", Ref<GameObject>(&chaser));
    ASSERT_TRUE(scene.Start(npc));
    engine::NavMeshAgent& agent = scene.Agent(npc);

    std::vector<double> choices;
    Vec3 destination = agent.Destination();
    int frames = 0;
    while (scene.Owner(npc).IsRunning() && frames < 400) {
        // The chaser walks after the NPC at 2 m/s, so every choice differs.
        const Vec3 towards = (npc.transform().Position() - chaser.transform().Position());
        chaser.transform().SetPosition(chaser.transform().Position() + towards.Normalized() * 0.1f);
        scene.test.Frame();
        ++frames;
        if (agent.HasPath() && engine::Distance(agent.Destination(), destination) > 1e-3f) {
            destination = agent.Destination();
            choices.push_back(scene.test.world().clock().Time());
        }
    }
    ASSERT_EQ(scene.Result(npc), Status::Success);
    ASSERT_GE(choices.size(), 3u);
    // The time of the last choice starts at 0: the first one waits for 0.4 s.
    EXPECT_GE(choices.front(), 0.4 - 1e-6);
    for (size_t i = 1; i < choices.size(); ++i) {
        EXPECT_GE(choices[i] - choices[i - 1], 0.4 - 1e-6) << "choice " << i;
    }
    // Success measures from the last place the chaser was seen (it stopped being
    // seen beyond 7 m), not from where the chaser is now.
    EXPECT_GT(npc.transform().Position().x, 5.0f);
    EXPECT_LT(engine::Distance(npc.transform().Position(), chaser.transform().Position()),
              kTotal + 3.0f);
    EXPECT_FALSE(agent.HasPath());
}

struct UnseenCase {
    const char* what;
    bool hidden;
    std::optional<Status> result;
};

TEST(FleeAdvance, SucceedsFarFromTheLastSightingEvenWhenTheUnseenChaserIsClose) {
    const UnseenCase cases[] = {
        {"the chaser hides behind a wall", true, Status::Success},
        {"the chaser stands in the open", false, std::nullopt},
    };
    for (const UnseenCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-30, -30, 30, 30}}));
        GameObject& chaser = scene.Marker("Chaser", {-3, 0.5f, 0});
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_advance");
        scene.Board(npc).Set("chaser", Ref<GameObject>(&chaser));
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();  // seen at (-3, 0, 0)
        ASSERT_EQ(scene.Result(npc), std::nullopt);

        // The NPC is 13 m from that sighting; the chaser is 3 m from the NPC.
        ASSERT_TRUE(scene.Agent(npc).Warp({10, 0, 0}));
        chaser.transform().SetPosition({10, 0.5f, 3});
        if (c.hidden) scene.Blocker({10, 1, 1.5f}, {3, 3, 0.4f});
        scene.test.Frame();
        EXPECT_EQ(scene.Result(npc), c.result);
    }
}

struct FirstChoiceCase {
    const char* what;
    FloorRect floor;
    float minX;  // the chosen destination's x lies in [minX, maxX]
    float maxX;
};

TEST(FleeAdvance, FirstChoosesAPathToTotalDistanceBeyondTheSightingThatDoesNotDoubleBack) {
    // The NPC at x 4, the chaser at x 1 (3 m west of it).
    const FirstChoiceCase cases[] = {
        // Straight on: 12 m beyond the chaser (less the drop from its raised
        // position), not 12 m beyond the NPC.
        {"open ground", {-40, -40, 40, 40}, 12.5f, 13.05f},
        // Only the way west is open, and it passes the chaser: that path turns
        // 180 degrees from the way away, so the NPC keeps to its dead end.
        {"a dead end east of the chaser", {-20, -1, 5, 1}, 4.0f, 4.6f},
    };
    for (const FirstChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({c.floor}));
        GameObject& chaser = scene.Marker("Chaser", {1, 0.5f, 0});
        GameObject& npc = scene.Npc({4, 0, 0}, "graphs/flee_advance");
        scene.Board(npc).Set("chaser", Ref<GameObject>(&chaser));
        ASSERT_TRUE(scene.Start(npc));
        engine::NavMeshAgent& agent = scene.Agent(npc);
        ASSERT_TRUE(scene.test.StepUntil([&] { return agent.HasPath(); }, 20));
        EXPECT_GE(agent.Destination().x, c.minX);
        EXPECT_LE(agent.Destination().x, c.maxX);
    }
}

struct DeadEndCase {
    const char* what;
    float stripEnd;  // east end of the corridor (the branch's east wall too)
    bool upTheBranch;
};

TEST(FleeAdvance, CorneredItTakesTheFarthestStopPointUnlessAnEarlierOneBeatsItsDistance) {
    // A corridor along x with a branch north at x 3..4.8, the NPC at its mouth,
    // the chaser 3 m west. No rotated target lies near the mesh, so the choice
    // falls to the traced moves: east is blocked at the corridor's end and the
    // branch, a wide angle (90 degrees), leads 11 m north.
    const DeadEndCase cases[] = {
        // East stops 4.6 m from the chaser: more than 0.5 beyond c = 3, so the
        // search ends before the wide angles and the NPC heads east.
        {"a long east end", 6.0f, false},
        // East stops 3.4 m from the chaser: the wide angles are weighed too and
        // the branch's end, farthest from the chaser, wins.
        {"a short east end", 4.8f, true},
    };
    for (const DeadEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-2, -1, c.stripEnd, 1}, {3, 1, 4.8f, 12}}));
        GameObject& chaser = scene.Marker("Chaser", {1, 0.5f, 0});
        GameObject& npc = scene.Npc({4, 0, 0}, "graphs/flee_advance");
        scene.Board(npc).Set("chaser", Ref<GameObject>(&chaser));
        ASSERT_TRUE(scene.Start(npc));
        engine::NavMeshAgent& agent = scene.Agent(npc);
        ASSERT_TRUE(scene.test.StepUntil([&] { return agent.HasPath(); }, 20));
        const Vec3 goal = agent.Destination();
        if (c.upTheBranch) {
            EXPECT_GT(goal.z, 10.0f);
            EXPECT_NEAR(goal.x, 4.0f, 0.1f);
        } else {
            EXPECT_GT(goal.x, 5.0f);
            EXPECT_LT(std::abs(goal.z), 0.7f);
        }
    }
}

TEST(FleeAdvance, PauseHaltsTheAgentAndItPlansAgainAtItsNextThought) {
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-40, -40, 40, 40}}));
    GameObject& chaser = scene.Marker("Chaser", {-3, 0, 0});
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_advance");
    scene.Board(npc).Set("chaser", Ref<GameObject>(&chaser));
    ASSERT_TRUE(scene.Start(npc));
    engine::NavMeshAgent& agent = scene.Agent(npc);
    ASSERT_TRUE(scene.test.StepUntil([&] { return agent.HasPath(); }, 20));
    const double thought = scene.test.world().clock().Time();
    scene.test.Frames(2);

    scene.Owner(npc).PauseGraph();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3::Zero());
    const Vec3 held = npc.transform().Position();
    scene.test.Frames(3);
    scene.Owner(npc).ResumeGraph();
    scene.test.Frame();
    EXPECT_FALSE(agent.HasPath()) << "no new choice before the thinking delay has passed";
    EXPECT_LT(engine::Distance(npc.transform().Position(), held), 1e-4f);
    ASSERT_TRUE(scene.test.StepUntil([&] { return agent.HasPath(); }, 10));
    EXPECT_GE(scene.test.world().clock().Time() - thought, 0.4 - 1e-6);
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest

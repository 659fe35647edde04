// FleeSimple on a baked floor: the first tick's decisions, the run straight
// away from the target, and halting on pause, on a lost target and on a
// refused destination.
#include <optional>

#include <gtest/gtest.h>

#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::bt::Status;

constexpr float kTotal = 12.0f;  // fledDistance 10 + lookAhead 2 + stopping distance 0

struct FirstTickCase {
    const char* what;
    bool hasTarget;
    Vec3 target;
    std::optional<Status> result;  // nothing: still running
};

TEST(FleeSimple, FirstTickChecksTheTargetAndWhetherItIsAlreadyFarEnough) {
    const FirstTickCase cases[] = {
        {"no target", false, {}, Status::Failure},
        {"exactly fledDistance away", true, {10, 0, 0}, Status::Success},
        {"beyond fledDistance", true, {0, 0, -11}, Status::Success},
        {"near", true, {3, 0, 0}, std::nullopt},
    };
    for (const FirstTickCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-30, -30, 30, 30}}));
        GameObject& chaser = scene.Marker("Chaser", c.target);
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_simple");
        if (c.hasTarget) scene.Board(npc).Set("target", Ref<GameObject>(&chaser));
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        EXPECT_EQ(scene.Result(npc), c.result);
        // The speed is set before the distance test, only when there is a target.
        EXPECT_FLOAT_EQ(scene.Agent(npc).m_Speed, c.hasTarget ? 4.0f : 3.5f);
    }
}

struct FleeSimpleScene : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(scene.Bake({{-30, -30, 30, 30}}));
        chaser = &scene.Marker("Chaser", {-3, 0, 0});
        npc = &scene.Npc({0, 0, 0}, "graphs/flee_simple");
        scene.Board(*npc).Set("target", Ref<GameObject>(chaser));
        ASSERT_TRUE(scene.Start(*npc));
    }

    TaskScene scene;
    GameObject* chaser = nullptr;
    GameObject* npc = nullptr;
};

TEST_F(FleeSimpleScene, RunsStraightAwayUntilTotalDistanceThenStops) {
    float fastest = 0;
    float widest = 0;
    int frames = 0;
    while (scene.Owner(*npc).IsRunning() && frames < 200) {
        scene.test.Frame();
        ++frames;
        fastest = std::max(fastest, scene.Agent(*npc).Velocity().Length());
        widest = std::max(widest, std::abs(npc->transform().Position().z));
    }
    ASSERT_EQ(scene.Result(*npc), Status::Success);
    const Vec3 end = npc->transform().Position();
    EXPECT_GE(engine::Distance(end, chaser->transform().Position()), kTotal - 0.01f);
    EXPECT_LT(widest, 0.05f) << "the way leads straight away from the target";
    EXPECT_LE(fastest, 4.0f + 1e-3f);
    // 9 m at 4 m/s: at least 2.25 s of 0.05 s frames.
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 60);
    // The stop hook halted the agent where it stands.
    EXPECT_FALSE(scene.Agent(*npc).HasPath());
    EXPECT_EQ(scene.Agent(*npc).Velocity(), Vec3::Zero());
}

TEST_F(FleeSimpleScene, FleesFromWhereAMovingTargetIsNow) {
    scene.test.Frames(10);
    // The target jumps to the other side: the agent turns round at once.
    chaser->transform().SetPosition(npc->transform().Position() + Vec3{3, 0, 0});
    scene.test.Frame();
    const Vec3 destination = scene.Agent(*npc).Destination();
    EXPECT_LT(destination.x, npc->transform().Position().x);
    EXPECT_NEAR(engine::Distance(destination, chaser->transform().Position()), kTotal, 0.05f);
}

TEST_F(FleeSimpleScene, PauseHaltsTheAgentAndTheNextUpdateSetsTheDestinationAgain) {
    scene.test.Frames(10);
    engine::NavMeshAgent& agent = scene.Agent(*npc);
    ASSERT_TRUE(agent.HasPath());
    scene.Owner(*npc).PauseGraph();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3::Zero());
    const Vec3 held = npc->transform().Position();
    scene.test.Frames(10);
    EXPECT_LT(engine::Distance(npc->transform().Position(), held), 1e-4f);

    scene.Owner(*npc).ResumeGraph();
    scene.test.Frame();
    EXPECT_TRUE(agent.HasPath());
    scene.test.Frames(5);
    EXPECT_GT(npc->transform().Position().x, held.x + 0.5f);
    EXPECT_TRUE(scene.Owner(*npc).IsRunning());
}

TEST_F(FleeSimpleScene, ALostTargetFailsTheRunAndHaltsTheAgent) {
    scene.test.Frames(5);
    scene.test.world().Destroy(*chaser);
    scene.test.Frames(2);
    EXPECT_EQ(scene.Result(*npc), Status::Failure);
    EXPECT_FALSE(scene.Agent(*npc).HasPath());
}

TEST(FleeSimple, ADestinationOffTheMeshFailsTheRun) {
    // The floor ends 5 m away: the point 12 m from the target is 4 m off it.
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-5, -5, 5, 5}}));
    GameObject& chaser = scene.Marker("Chaser", {-3, 0, 0});
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_simple");
    scene.Board(npc).Set("target", Ref<GameObject>(&chaser));
    ASSERT_TRUE(scene.Start(npc));
    scene.test.Frame();
    EXPECT_EQ(scene.Result(npc), std::nullopt);
    scene.test.Frame();
    EXPECT_EQ(scene.Result(npc), Status::Failure);
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest

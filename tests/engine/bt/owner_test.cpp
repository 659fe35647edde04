// The graph owner: start, stop, pause, resume, restart, the object's
// lifecycle, faulty tasks and missing agents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// With frames at -1 the action never ends by itself, so any stop or pause in the journal was
// caused by the test.
const char* kRunner = R"({"tree": {"type": "Script", "label": "A", "frames": -1}})";

// The two bars between "A.pause" and "A.resume" are frames in which the action got no update. The
// second one also shows that a paused owner still counts as running, since Run() would have
// returned after the first otherwise.
TEST(GraphOwnerRun, PauseAndResumeCallTheHooksAndStopTheTicks) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(kRunner)).Start());
    run.Run(1);
    run.owner->PauseGraph();
    run.Run(2);
    run.owner->ResumeGraph();
    run.Run(1);
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "|", "A.pause", "|", "|", "A.resume",
                                               "A.update", "|"}));
}

// With notePause false the base class handles the pause and calls OnStop(true), noted as
// "A.interrupted". The action is not started again afterwards: "A.resume" is followed by an update
// with no second "A.execute".
TEST(GraphOwnerRun, TheDefaultPauseStopsTheActionWhichRunsOnAfterResume) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({"tree": {"type": "Script", "label": "A",
                                                    "frames": -1, "notePause": false}})"))
                    .Start());
    run.Run(1);
    run.owner->PauseGraph();
    run.owner->ResumeGraph();
    run.Run(1);
    EXPECT_THAT(run.journal,
                ElementsAreArray({"A.execute", "|", "A.interrupted", "A.resume", "A.update", "|"}));
}

TEST(GraphOwnerRun, PausedTimeDoesNotCount) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({"tree": {"node": "timeout", "seconds": 0.75,
        "child": {"node": "wait", "seconds": 0.5}}, "repeat": false})"))
                    .Start());
    run.Run(1);  // both start at the same time
    run.owner->PauseGraph();
    // Eight frames of 0.25 s make 2 s, more than both the wait and the timeout. Had that time
    // counted, the graph would have ended in the first frame after the resume; instead it takes
    // two, 2 x 0.25 = 0.5 s.
    run.Run(8);
    run.owner->ResumeGraph();
    EXPECT_EQ(run.Run(5), 2);
    // The wait ends after 0.5 s of running time, before the timeout's 0.75 s.
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Success);
}

TEST(GraphOwnerRun, StopDeactivationAndRestart) {
    GraphRun run;
    // The owner already exists when this is set, so the first start below is explicit; the flag
    // matters when the object is activated again.
    run.owner->m_StartOnEnable = true;
    run.Graph(Json::parse(R"({"states": [
        {"name": "First", "tree": {"type": "Script", "label": "A", "frames": 1},
         "transitions": [{"to": "Second", "on": "success"}]},
        {"name": "Second", "tree": {"type": "Script", "label": "B", "frames": -1}}]})"));
    ASSERT_TRUE(run.Start());
    // Frame 1 executes A, frame 2 updates and ends it, and frame 3 executes B: the state entered
    // by a transition begins its work in the next frame.
    run.Run(3);
    EXPECT_EQ(run.owner->CurrentState(), "Second");
    run.npc->SetActive(false);
    EXPECT_FALSE(run.owner->IsRunning());
    run.npc->SetActive(true);  // starts on enable, at the entry state
    run.Run(1);
    EXPECT_EQ(run.owner->CurrentState(), "First");
    run.owner->StopGraph();
    // Restart also works on a graph that was just stopped, which is why "A.interrupted" comes from
    // StopGraph and a new "A.execute" follows.
    run.owner->RestartGraph();
    run.Run(1);
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "|", "A.update", "A.stop", "|",
                                               "B.execute", "|", "B.interrupted", "A.execute", "|",
                                               "A.interrupted", "A.execute", "|"}));
}

// The variable is bound to the owner's own enabled property, so SetBool switches off the owner
// that is running it. The sequence still reaches B in that tick, and B is interrupted before the
// frame's bar is noted.
TEST(GraphOwnerRun, DisablingTheOwnerFromItsOwnTaskStopsItAfterTheTick) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({
        "variables": [{"name": "enabled", "bind": "GraphOwner.enabled"}],
        "tree": {"node": "sequence", "children": [
            {"type": "SetBool", "variable": {"var": "enabled"}, "value": false},
            {"type": "Script", "label": "B", "frames": -1}]}})"))
                    .Start());
    EXPECT_EQ(run.Run(2), 1);
    EXPECT_FALSE(run.owner->Enabled());
    EXPECT_FALSE(run.owner->IsRunning());
    EXPECT_THAT(run.journal, ElementsAreArray({"B.execute", "B.interrupted", "|"}));
}

// A throw counts as a failure, so the selector tries its next child. The guarded script labelled
// "never" leaves no note because its condition threw, and the last child keeps running so that the
// graph stays alive.
TEST(GraphOwnerRun, AFaultyTaskIsLoggedAndFailsWithoutStoppingTheGraph) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({"tree": {"node": "selector", "children": [
        {"type": "Script", "label": "A", "throwIn": "execute"},
        {"node": "guard", "condition": {"type": "Flag", "throws": true},
         "child": {"type": "Script", "label": "never"}},
        {"type": "Script", "label": "B", "frames": 1, "throwIn": "update"},
        {"type": "Script", "label": "C", "frames": -1}]}})"))
                    .Start());
    run.Run(2);
    // "C.check" is the Flag with its default label, while "C.execute" is the last Script. A task
    // that threw gets the ordinary "stop" and not "interrupted".
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "A.stop", "C.check", "B.execute", "|",
                                               "B.update", "B.stop", "C.execute", "|"}));
    const auto errors = run.test.log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "graph 'graphs/test' on 'Npc': graphs/test.json: /tree/children/0: task 'Script A': "
              "OnExecute threw: A broke in execute");
    EXPECT_EQ(errors[1],
              "graph 'graphs/test' on 'Npc': graphs/test.json: /tree/children/1/condition: task "
              "'Flag C': OnCheck threw: C cannot tell");
    // B throws in the update that would have ended it with success, so its failure comes from the
    // throw and not from its results.
    EXPECT_THAT(errors[2], HasSubstr("task 'Script B': OnUpdate threw: B broke in update"));
}

TEST(GraphOwnerRun, AMissingAgentKeepsTheGraphFromStarting) {
    GraphRun run;
    run.Graph(Json::parse(R"({"tree": {"type": "UseStats"}})"));
    EXPECT_FALSE(run.Start());
    EXPECT_TRUE(run.test.log().Contains(
        LogLevel::Error,
        "graph 'graphs/test' on 'Npc': graphs/test.json: /tree: UseStats needs "
        "a Stats on 'Npc'"));
    // Adding the component is enough: the same owner starts without parsing the graph again, so
    // the agent is looked up at each start.
    run.npc->AddComponent<Stats>();
    EXPECT_TRUE(run.Start());
    run.Run(1);
    EXPECT_THAT(run.journal, ElementsAreArray({"Npc.acted", "|"}));
}

TEST(GraphOwnerRun, AnInactiveOwnerOrAnUnloadableGraphDoesNotStart) {
    GraphRun run;
    run.Graph(Json::parse(kRunner));
    run.owner->SetEnabled(false);
    EXPECT_FALSE(run.Start());
    EXPECT_TRUE(run.test.log().Contains(LogLevel::Warning, "not active and enabled"));
    // Enabled again so that the next refusal can come only from the graph that does not exist.
    run.owner->SetEnabled(true);
    run.owner->m_Graph = "graphs/none";
    EXPECT_FALSE(run.Start());
    EXPECT_TRUE(run.test.log().Contains(LogLevel::Error, "graphs/none.json: file not found"));
    EXPECT_TRUE(run.test.log().Contains(LogLevel::Error,
                                        "graph 'graphs/none' on 'Npc': the graph is not started"));
}

// With frames at 0 the Script ends inside execute, so each Run(1) covers a whole run. The second
// run reads results[1]; a restart that built new tasks would read results[0] again and report
// success.
TEST(GraphOwnerRun, ActionsKeepTheirStateAcrossRuns) {
    // The Script counts its runs across restarts: results [1, 0] gives success
    // then failure.
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({"tree": {"type": "Script", "label": "A",
                                                    "results": [1, 0]}, "repeat": false})"))
                    .Start());
    run.Run(1);
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Success);
    ASSERT_TRUE(run.owner->RestartGraph());
    run.Run(1);
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Failure);
}

}  // namespace
}  // namespace engine::bttest

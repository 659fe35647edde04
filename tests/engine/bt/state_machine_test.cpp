// State machines: transitions in order, interruption, finishing, sub-graphs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

using ::testing::ElementsAreArray;

Json Parse(const char* text) {
    return Json::parse(text);
}

// In the journal "|" closes a frame, and a Script with "frames": -1 runs until something
// interrupts it. Frame 3 has no "A.update": the transition is checked before the body is updated,
// so A is interrupted and B executes in that same frame.
TEST(StateMachine, AConditionTransitionInterruptsTheRunningActionAndEntersAtOnce) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "variables": [{"name": "alarm", "type": "bool", "value": false}],
        "states": [
          {"name": "Patrol", "tree": {"type": "Script", "label": "A", "frames": -1},
           "transitions": [{"to": "Alert", "condition": {"type": "CompareBool",
                                                          "a": {"var": "alarm"}, "b": true}}]},
          {"name": "Alert", "tree": {"type": "Script", "label": "B", "frames": -1}}]})"))
                    .Start());
    run.Run(2);
    EXPECT_EQ(run.owner->CurrentState(), "Patrol");
    // Set between two frames, so the next tick is the first one that can see it.
    run.Board().Set("alarm", true);
    run.Run(1);
    EXPECT_EQ(run.owner->CurrentState(), "Alert");
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "|", "A.update", "|", "A.interrupted",
                                               "B.execute", "|"}));
}

// "results": [0] makes A fail, and "frames": 1 makes it finish on its first update, in frame 2.
// The success transition is listed first but doesn't match, so the failure one leads to Bad. B
// then executes in frame 3, unlike a condition transition, which enters its target in the frame it
// fires.
TEST(StateMachine, ResultTransitionsFireWhenTheBodyFinishes) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "states": [
          {"name": "Work", "tree": {"type": "Script", "label": "A", "frames": 1, "results": [0]},
           "transitions": [{"to": "Good", "on": "success"}, {"to": "Bad", "on": "failure"}]},
          {"name": "Good", "tree": {"type": "Script", "label": "G", "frames": -1}},
          {"name": "Bad", "tree": {"type": "Script", "label": "B", "frames": -1}}]})"))
                    .Start());
    run.Run(3);
    EXPECT_EQ(run.owner->CurrentState(), "Bad");
    // A state entered after its predecessor's body finished runs from the next tick.
    EXPECT_THAT(run.journal,
                ElementsAreArray({"A.execute", "|", "A.update", "A.stop", "|", "B.execute", "|"}));
}

// A Script without "frames" finishes in the frame it executes. Once has its result in frame 1, but
// its transition also needs "go", so frame 2 is an empty "|" with no second run of A. The success
// is remembered: when "go" turns true, frame 3 leaves Once and already runs L. Loop has no
// "repeat" key and starts its body again in the following frame, once per frame.
TEST(StateMachine, AFinishedBodyWaitsWithoutRepeatAndRestartsWithIt) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "variables": [{"name": "go", "type": "bool", "value": false}],
        "states": [
          {"name": "Once", "repeat": false, "tree": {"type": "Script", "label": "A"},
           "transitions": [{"to": "Loop", "on": "success",
                            "condition": {"type": "CompareBool", "a": {"var": "go"}, "b": true}}]},
          {"name": "Loop", "tree": {"type": "Script", "label": "L"}}]})"))
                    .Start());
    run.Run(2);
    EXPECT_EQ(run.owner->CurrentState(), "Once");
    // Up to here the result matched and only the condition held the transition back.
    run.Board().Set("go", true);
    run.Run(2);
    EXPECT_EQ(run.owner->CurrentState(), "Loop");
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "A.stop", "|", "|", "L.execute",
                                               "L.stop", "|", "L.execute", "L.stop", "|"}));
}

// Each transition check writes to the journal, which makes the order visible. In frame 1 "dead" is
// asked first and says no, then "own" passes, since a Flag without results is true. Idle is left
// before its body starts, so no "I" entry appears at all.
TEST(StateMachine, AnyStateTransitionsComeFirstAndSkipTheirOwnTarget) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "states": [
          {"name": "Idle", "tree": {"type": "Script", "label": "I", "frames": -1},
           "transitions": [{"to": "Other", "condition": {"type": "Flag", "label": "own"}}]},
          {"name": "Other", "tree": {"type": "Script", "label": "O", "frames": -1}},
          {"name": "Dead", "tree": {"type": "Script", "label": "D", "frames": -1}}],
        "anyState": [{"to": "Dead", "condition": {"type": "Flag", "label": "dead",
                                                   "results": [0, 1]}}]})"))
                    .Start());
    run.Run(3);
    EXPECT_EQ(run.owner->CurrentState(), "Dead");
    // Frame 2: the any-state transition wins over the state's own; frame 3:
    // it leads to the current state and is not even checked.
    EXPECT_THAT(run.journal,
                ElementsAreArray({"dead.check", "own.check", "O.execute", "|", "dead.check",
                                  "O.interrupted", "D.execute", "|", "D.update", "|"}));
}

// With "toSelf" the transition is checked even though it leads to the current state. The flag's
// results give one answer per frame: 0 lets A execute, 1 interrupts it and executes it afresh in
// the same frame, and the last 0 lets that second run update normally.
TEST(StateMachine, AnAnyStateTransitionToSelfReentersItsState) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "states": [{"name": "Only", "tree": {"type": "Script", "label": "A", "frames": -1}}],
        "anyState": [{"to": "Only", "toSelf": true,
                      "condition": {"type": "Flag", "label": "again", "results": [0, 1, 0]}}]})"))
                    .Start());
    run.Run(3);
    EXPECT_THAT(run.journal,
                ElementsAreArray({"again.check", "A.execute", "|", "again.check", "A.interrupted",
                                  "A.execute", "|", "again.check", "A.update", "|"}));
}

// The body succeeds but the graph ends with failure: the result comes from the transition's
// "finish" value, not from the tree.
TEST(StateMachine, AFinishTransitionEndsANonRepeatingGraph) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "repeat": false,
        "states": [{"name": "Work", "tree": {"type": "Script", "label": "A", "frames": 1},
                    "transitions": [{"finish": "failure", "on": "finished"}]}]})"))
                    .Start());
    // Run returns the number of frames it took and stops early when the graph ends: A executes in
    // frame 1 and finishes in frame 2, well below the cap of 5.
    EXPECT_EQ(run.Run(5), 2);
    EXPECT_FALSE(run.owner->IsRunning());
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Failure);
    // A graph that has ended is in no state, which reads as an empty name.
    EXPECT_EQ(run.owner->CurrentState(), "");
}

// A is done in frame 1, yet the state's success comes only in frame 2, when B has finished too.
// The finished A is not run again while the list waits for B.
TEST(StateMachine, ActionListStatesRunTheirActionsTogether) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "repeat": false,
        "states": [{"name": "Both",
                    "actions": [{"type": "Script", "label": "A"},
                                {"type": "Script", "label": "B", "frames": 1}],
                    "transitions": [{"finish": "success", "on": "success"}]}]})"))
                    .Start());
    EXPECT_EQ(run.Run(5), 2);
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Success);
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "A.stop", "B.execute", "|", "B.update",
                                               "B.stop", "|"}));
}

// S finishes in frame 2 and ends the nested machine, so Tree starts in frame 3 like any state
// entered after a finished body. Inside Tree the sub-graph acts as an ordinary sequence child:
// when T stops in frame 4, B executes in that same frame.
TEST(StateMachine, SubGraphsRunAsStatesAndAsNodesOnOneBlackboard) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Parse(R"({
        "states": [
          {"name": "Nested", "graph": "graphs/sub_fsm",
           "transitions": [{"to": "Tree", "on": "failure"}]},
          {"name": "Tree", "tree": {"node": "sequence", "children": [
              {"node": "graph", "path": "graphs/sub_tree.json"},
              {"type": "Script", "label": "B", "frames": -1}]}}]})"))
                    .Start());
    run.Run(5);
    EXPECT_EQ(run.owner->CurrentState(), "Tree");
    // The nested machine finishes with failure when its tree succeeds.
    EXPECT_THAT(run.journal,
                ElementsAreArray({"S.execute", "|", "S.update", "S.stop", "|", "T.execute", "|",
                                  "T.update", "T.stop", "B.execute", "|", "B.update", "|"}));
    // The sub-graph's variable lives on the owner's blackboard.
    ASSERT_NE(run.Board().Find("subFlag"), nullptr);
    // The fatal check above ends the test if the variable is missing, so this reads one that
    // exists.
    EXPECT_FALSE(run.Board().Get<bool>("subFlag"));
}

}  // namespace
}  // namespace engine::bttest

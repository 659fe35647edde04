// Behaviour-tree semantics: composites, decorators and leaves, frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

using ::testing::ElementsAreArray;

// One row of the table: a tree as JSON text and what running it must give. Rows share no state, as
// each gets a GraphRun of its own.
struct TreeCase {
    const char* name;
    // A Script with "frames": n finishes on its nth update, in frame n + 1; with none it finishes
    // in the frame it executes, and with -1 it never does by itself. "results" holds one outcome
    // per run, 1 for success and 0 for failure. A Flag takes one result per check and writes as
    // "C" when it has no label.
    const char* tree;
    int frames;  // frames until the tree finished (or frames run when it never does)
    // Empty for a tree that never finishes, and it then also has to equal the owner's missing last
    // result.
    std::optional<bt::Status> result;
    // The opening entries of the journal, with "|" after each frame. A longer journal is cut to
    // this length before comparing.
    std::vector<std::string> journal;
};

class TreeSemantics : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeSemantics, RunsFrameByFrame) {
    const TreeCase& c = GetParam();
    GraphRun run;
    Json document = Json::object();
    document["tree"] = Json::parse(c.tree);
    // Without this the graph would start its tree again after each end, and the frame count below
    // would always reach the cap.
    document["repeat"] = false;
    ASSERT_TRUE(run.Graph(document).Start());
    // Two spare frames let a tree that overruns show up as a wrong count. A row with 2 frames is
    // capped at 4 and must stop at 2; the endless repeat, with 3 frames and no result, must use
    // all 5.
    EXPECT_EQ(run.Run(c.frames + 2), c.result ? c.frames : c.frames + 2);
    EXPECT_EQ(run.owner->LastResult(), c.result);
    // The endless repeat writes 15 entries in its 5 frames, of which the first 9 are compared. The
    // min keeps the range valid when fewer entries were written than expected; the matcher then
    // fails on the length.
    std::vector<std::string> seen(
        run.journal.begin(), run.journal.begin() + std::min(run.journal.size(), c.journal.size()));
    EXPECT_THAT(seen, ElementsAreArray(c.journal));
    EXPECT_TRUE(run.test.log().Texts(LogLevel::Error).empty());
}

constexpr bt::Status kSuccess = bt::Status::Success;
constexpr bt::Status kFailure = bt::Status::Failure;

// The order within a frame matters as much as the frame count. A dynamic guard checks its
// condition before the child, so the last frame has "A.interrupted" without an update, while a
// timeout updates the child first and then interrupts it. A parallel interrupts the rest only
// after the deciding child's stop. A repeat starts its child once per frame, and with a count it
// ends with the last run's result. Waiting starts at zero in frame 1: with steps of 0.25 s, 0.5 s
// is reached in frame 3.
const TreeCase kTreeCases[] = {
    {"SequenceRunsChildrenInOrder",
     R"({"node": "sequence", "children": [{"type": "Script", "label": "A"},
                                           {"type": "Script", "label": "B", "frames": 1}]})",
     2,
     kSuccess,
     {"A.execute", "A.stop", "B.execute", "|", "B.update", "B.stop", "|"}},
    {"SequenceFailsAtTheFirstFailure",
     R"({"node": "sequence", "children": [{"type": "Script", "label": "A", "results": [0]},
                                           {"type": "Script", "label": "B"}]})",
     1,
     kFailure,
     {"A.execute", "A.stop", "|"}},
    {"SelectorSucceedsAtTheFirstSuccess",
     R"({"node": "selector", "children": [
            {"type": "Script", "label": "A", "results": [0]},
            {"type": "Script", "label": "B", "frames": 1},
            {"type": "Script", "label": "C"}]})",
     2,
     kSuccess,
     {"A.execute", "A.stop", "B.execute", "|", "B.update", "B.stop", "|"}},
    {"SelectorFailsWhenAllFail",
     R"({"node": "selector", "children": [{"type": "Script", "label": "A", "results": [0]},
                                           {"type": "Script", "label": "B", "results": [0]}]})",
     1,
     kFailure,
     {"A.execute", "A.stop", "B.execute", "B.stop", "|"}},
    {"ParallelFirstFailureInterruptsTheOthers",
     R"({"node": "parallel", "policy": "firstFailure", "children": [
            {"type": "Script", "label": "A", "frames": 2},
            {"type": "Script", "label": "B", "frames": 1, "results": [0]}]})",
     2,
     kFailure,
     {"A.execute", "B.execute", "|", "A.update", "B.update", "B.stop", "A.interrupted", "|"}},
    {"ParallelFirstFailureSucceedsWhenAllSucceed",
     R"({"node": "parallel", "children": [{"type": "Script", "label": "A"},
                                           {"type": "Script", "label": "B", "frames": 1}]})",
     2,
     kSuccess,
     {"A.execute", "A.stop", "B.execute", "|", "B.update", "B.stop", "|"}},
    {"ParallelFirstSuccessInterruptsTheOthers",
     R"({"node": "parallel", "policy": "firstSuccess", "children": [
            {"type": "Script", "label": "A", "frames": 2, "results": [0]},
            {"type": "Script", "label": "B", "frames": 1}]})",
     2,
     kSuccess,
     {"A.execute", "B.execute", "|", "A.update", "B.update", "B.stop", "A.interrupted", "|"}},
    {"ParallelFirstSuccessFailsWhenAllFail",
     R"({"node": "parallel", "policy": "firstSuccess", "children": [
            {"type": "Script", "label": "A", "results": [0]},
            {"type": "Script", "label": "B", "results": [0]}]})",
     1,
     kFailure,
     {"A.execute", "A.stop", "B.execute", "B.stop", "|"}},
    {"ParallelAllWaitsForEveryChild",
     R"({"node": "parallel", "policy": "all", "children": [
            {"type": "Script", "label": "A", "results": [0]},
            {"type": "Script", "label": "B", "frames": 2}]})",
     3,
     kFailure,
     {"A.execute", "A.stop", "B.execute", "|", "B.update", "|", "B.update", "B.stop", "|"}},
    {"InverterSwapsSuccessAndFailure",
     R"({"node": "inverter", "child": {"type": "Script", "label": "A", "frames": 1}})",
     2,
     kFailure,
     {"A.execute", "|", "A.update", "A.stop", "|"}},
    {"InverterTurnsFailureIntoSuccess",
     R"({"node": "inverter", "child": {"type": "Script", "label": "A", "results": [0]}})",
     1,
     kSuccess,
     {"A.execute", "A.stop", "|"}},
    {"RepeatCountRunsOncePerTick",
     R"({"node": "repeat", "count": 3, "child": {"type": "Script", "label": "A",
                                                   "results": [1, 1, 0]}})",
     3,
     kFailure,
     {"A.execute", "A.stop", "|", "A.execute", "A.stop", "|", "A.execute", "A.stop", "|"}},
    {"RepeatUntilSuccess",
     R"({"node": "repeat", "until": "success", "child": {"type": "Script", "label": "A",
                                                          "results": [0, 0, 1]}})",
     3,
     kSuccess,
     {"A.execute", "A.stop", "|", "A.execute", "A.stop", "|", "A.execute", "A.stop", "|"}},
    {"RepeatUntilFailure",
     R"({"node": "repeat", "until": "failure", "child": {"type": "Script", "label": "A",
                                                          "frames": 1, "results": [1, 0]}})",
     4,
     kFailure,
     {"A.execute", "|", "A.update", "A.stop", "|", "A.execute", "|", "A.update", "A.stop", "|"}},
    {"RepeatForeverNeverFinishes",
     R"({"node": "repeat", "child": {"type": "Script", "label": "A", "results": [0]}})",
     3,
     std::nullopt,
     {"A.execute", "A.stop", "|", "A.execute", "A.stop", "|", "A.execute", "A.stop", "|"}},
    {"GuardFailsWithoutStartingTheChild",
     R"({"node": "guard", "condition": {"type": "Flag", "results": [0]},
         "child": {"type": "Script", "label": "A"}})",
     1,
     kFailure,
     {"C.check", "|"}},
    {"GuardChecksOnceAtTheStart",
     R"({"node": "guard", "condition": {"type": "Flag", "results": [1, 0]},
         "child": {"type": "Script", "label": "A", "frames": 2}})",
     3,
     kSuccess,
     {"C.check", "A.execute", "|", "A.update", "|", "A.update", "A.stop", "|"}},
    {"DynamicGuardInterruptsWhenTheConditionTurnsFalse",
     R"({"node": "guard", "dynamic": true, "condition": {"type": "Flag", "results": [1, 1, 0]},
         "child": {"type": "Script", "label": "A", "frames": -1}})",
     3,
     kFailure,
     {"C.check", "A.execute", "|", "C.check", "A.update", "|", "C.check", "A.interrupted", "|"}},
    {"InvertedConditionLeaf",
     R"({"type": "Flag", "results": [1], "invert": true})",
     1,
     kFailure,
     {"C.check", "|"}},
    {"TimeoutInterruptsASlowChild",
     R"({"node": "timeout", "seconds": 0.5,
         "child": {"type": "Script", "label": "A", "frames": -1}})",
     3,
     kFailure,
     {"A.execute", "|", "A.update", "|", "A.update", "A.interrupted", "|"}},
    {"TimeoutKeepsTheResultOfAQuickChild",
     R"({"node": "timeout", "seconds": 1,
         "child": {"type": "Script", "label": "A", "frames": 1, "results": [0]}})",
     2,
     kFailure,
     {"A.execute", "|", "A.update", "A.stop", "|"}},
    {"WaitNodeWaitsScaledSeconds",
     R"({"node": "wait", "seconds": 0.5})",
     3,
     kSuccess,
     {"|", "|", "|"}},
    {"WaitNodeOfZeroSucceedsAtOnce", R"({"node": "wait", "seconds": 0})", 1, kSuccess, {"|"}},
};

// The row's name becomes the last part of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, TreeSemantics, ::testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawn time is random, so only its bounds can be tested. With 0.25 s per frame and nothing
// elapsed in frame 1, 0.5 s ends in frame 3 and 1.0 s in frame 5; a draw of 0.6 s would end in
// frame 4.
TEST(TreeRandomWait, WaitsAUniformTimeWithinItsRange) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({"tree": {"node": "wait", "seconds": 0.5,
                                                    "maxSeconds": 1.0}, "repeat": false})"))
                    .Start());
    // The cap of 10 lies well above the longest wait, so a wait that ran too long fails the upper
    // bound instead of being cut to fit it.
    const int frames = run.Run(10);
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Success);
}

// No "repeat" key is given, so this shows that repeating is the default. The first run takes
// frames 1 and 2, the second 3 and 4: the stop in frame 2 is followed by "|", not by a new execute
// in the same frame.
TEST(TreeRepeat, ARepeatingGraphRunsItsTreeAgainFromTheNextFrame) {
    GraphRun run;
    ASSERT_TRUE(run.Graph(Json::parse(R"({"tree": {"type": "Script", "label": "A", "frames": 1}})"))
                    .Start());
    run.Run(4);
    // Checked right after a run has finished in frame 4, when a graph that doesn't repeat would
    // have ended.
    EXPECT_TRUE(run.owner->IsRunning());
    EXPECT_THAT(run.journal, ElementsAreArray({"A.execute", "|", "A.update", "A.stop", "|",
                                               "A.execute", "|", "A.update", "A.stop", "|"}));
}

}  // namespace
}  // namespace engine::bttest

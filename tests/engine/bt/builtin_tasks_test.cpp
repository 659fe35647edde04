// Built-in variable tasks and the log task.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bt/graph_asset.h"
#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

// The tasks run in one sequence, which succeeds only if every child does, so the final Success
// also covers the three comparisons. Each setter or copy comes before the task that reads its
// variable.
TEST(BuiltInTasks, SetCopyCompareAndCount) {
    GraphRun run;
    GameObject& other = run.test.Create("Other");
    // The document declares "crowd" without a value; the owner supplies the two objects by
    // variable name, Npc first and Other second.
    run.owner->m_Variables = {{"crowd", Value(std::vector<Value>{Value(Ref<Object>(run.npc)),
                                                                 Value(Ref<Object>(&other))})}};
    ASSERT_TRUE(run.Graph(Json::parse(R"({
        "variables": [
            {"name": "crowd", "type": "List<Ref<GameObject>>"},
            {"name": "copy", "type": "List<Ref<Transform>>"},
            {"name": "size", "type": "int"},
            {"name": "spot", "type": "Vec3"},
            {"name": "name", "type": "string", "value": "scout"},
            {"name": "first", "type": "Ref<GameObject>"}],
        "repeat": false,
        "tree": {"node": "sequence", "children": [
            {"type": "CopyVariable", "from": {"var": "crowd"}, "to": {"var": "copy"}},
            {"type": "ListCount", "list": {"var": "copy"}, "count": {"var": "size"}},
            {"type": "CompareInt", "a": {"var": "size"}, "comparison": "GreaterOrEqualTo", "b": 2},
            {"type": "SetVector", "variable": {"var": "spot"}, "value": [1, 2, 3]},
            {"type": "SetString", "variable": {"var": "name"}, "value": "guard"},
            {"type": "CompareString", "a": {"var": "name"}, "b": "guard"},
            {"type": "CompareObject", "a": {"var": "first"}, "b": null},
            {"type": "Log", "level": "Warning", "message": {"var": "name"},
             "value": {"var": "spot"}}]}})"))
                    .Start());
    // "repeat" is false, so the graph ends after one pass and LastResult() keeps that pass's
    // result.
    run.Run(2);
    EXPECT_EQ(run.owner->LastResult(), bt::Status::Success);
    bt::Blackboard& board = run.Board();
    const auto copy = board.Get<std::vector<Ref<Transform>>>("copy");
    ASSERT_EQ(copy.size(), 2u);
    // The source list holds game objects and the target list holds transforms, so the copy has to
    // convert each element. Index 1 is Other, which also shows that the order is kept.
    EXPECT_EQ(copy[1].Get(), &other.transform());
    EXPECT_EQ(board.Get<int>("size"), 2);
    EXPECT_EQ(board.Get<Vec3>("spot"), (Vec3{1, 2, 3}));
    // The message reads "guard" and not the declared "scout", because SetString ran earlier in the
    // sequence. The text after the colon is the Vec3 that SetVector stored.
    EXPECT_TRUE(run.test.log().Contains(LogLevel::Warning,
                                        "graph 'graphs/test' on 'Npc': guard: (1, 2, 3)"));
}

// The graph is parsed and instantiated but never started, so the summaries come from the fields
// alone. A parameter tied to a variable prints as "$" and its name, and a constant prints as its
// value.
TEST(BuiltInTasks, SummariesNameTheirFields) {
    GraphRun run;
    const bt::GraphAsset* graph =
        run.test.world().System<bt::GraphStore>().Parse("graphs/summaries", Json::parse(R"({
        "variables": [{"name": "n", "type": "int"}, {"name": "t", "type": "Ref<GameObject>"}],
        "tree": {"node": "parallel", "children": [
            {"type": "SetInt", "variable": {"var": "n"}, "value": 3},
            {"type": "CompareInt", "a": {"var": "n"}, "comparison": "LessThan", "b": 5},
            {"node": "wait", "seconds": 1, "maxSeconds": 2},
            {"type": "MoveTo", "target": {"var": "t"}},
            {"type": "MoveTo", "position": [1, 0, 2]},
            {"type": "Script", "label": "Z"}]}})"));
    ASSERT_NE(graph, nullptr);
    std::vector<std::string> summaries;
    // The instance is a temporary that lives until the end of this statement, so the callback
    // keeps copies of the strings and no task references.
    graph->Instantiate()->VisitTasks([&](bt::Task& task) { summaries.push_back(task.Summary()); });
    // Six children give six lines in document order; the parallel node adds none, while the wait
    // node shows up as a task with its own summary.
    EXPECT_THAT(summaries, ::testing::ElementsAre("$n = 3", "$n < 5", "Wait 1 to 2 sec.",
                                                  "Move to $t", "Move to (1, 0, 2)", "Script Z"));
}

}  // namespace
}  // namespace engine::bttest

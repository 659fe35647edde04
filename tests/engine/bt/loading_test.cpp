// Loading errors: one clear line per problem naming the file and the JSON
// path; a file with a problem gives no graph.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bt/graph_asset.h"
#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

using ::testing::ElementsAreArray;

// One row of the table: a document that is valid JSON but a bad graph, and everything the loader
// must log for it.
struct LoadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* document;  // loaded as graphs/bad
    // The complete error log in the order it is written, not a selection: an extra, missing or
    // reordered line fails the case.
    std::vector<std::string> errors;
};

class LoadingErrors : public ::testing::TestWithParam<LoadCase> {};

// Runs once for each row. A GraphRun is built every time, so each case has its own store and log
// and no error from one row can reach another.
TEST_P(LoadingErrors, NameTheFileAndTheNode) {
    GraphRun run;
    bt::GraphStore& store = run.test.world().System<bt::GraphStore>();
    // Json::parse must accept the document, since the test is about what the graph loader makes of
    // it; a syntax error would end the case before Parse is called.
    EXPECT_EQ(store.Parse("graphs/bad", Json::parse(GetParam().document)), nullptr);
    // The whole error level is compared, so lines logged by nested loads count too. MissingAsset,
    // for example, expects the asset's "file not found" first and then the line for the field that
    // asked for it.
    EXPECT_THAT(run.test.log().Texts(LogLevel::Error), ElementsAreArray(GetParam().errors));
}

// Paths in the expected lines are built from keys and zero-based indices, so /tree/children/0/secs
// is the key "secs" in the first child of the root node. A problem with a single key or value
// points at it, while one about a node as a whole, such as a missing key or a failed check across
// fields, points at the node. Most rows hold one mistake; EveryProblemOfAFile holds three, to show
// that loading goes on after the first. SubGraphVariableClash also reads graphs/sub_fsm from the
// fixture content, where "subFlag" has to stay a bool.
const LoadCase kLoadCases[] = {
    {"UnknownTaskType",
     R"({"tree": {"type": "Nope"}})",
     {"graphs/bad.json: /tree/type: unknown task type 'Nope'"}},
    {"NotATaskType",
     R"({"tree": {"type": "Stats"}})",
     {"graphs/bad.json: /tree/type: 'Stats' is not a task type"}},
    {"BaseTaskType",
     R"({"tree": {"type": "ActionTask"}})",
     {"graphs/bad.json: /tree/type: 'ActionTask' is not a task type"}},
    {"UnknownField",
     R"({"tree": {"node": "sequence", "children": [{"type": "Wait", "secs": 1}]}})",
     {"graphs/bad.json: /tree/children/0/secs: Wait has no field 'secs'"}},
    {"BadConstant",
     R"({"tree": {"type": "Wait", "seconds": "long"}})",
     {"graphs/bad.json: /tree/seconds: expected float, got string"}},
    {"UnknownVariable",
     R"({"tree": {"type": "Wait", "seconds": {"var": "time"}}})",
     {"graphs/bad.json: /tree/seconds/var: unknown variable 'time'"}},
    {"VariableOfAnotherType",
     R"({"variables": [{"name": "spot", "type": "Vec3"}],
         "tree": {"type": "Wait", "seconds": {"var": "spot"}}})",
     {"graphs/bad.json: /tree/seconds/var: variable 'spot' is a Vec3; 'seconds' takes a float"}},
    {"AnyParameterWithAConstant",
     R"({"variables": [{"name": "n", "type": "int"}],
                                      "tree": {"type": "CopyVariable", "from": 1,
                                               "to": {"var": "n"}}})",
     {R"(graphs/bad.json: /tree/from: 'from' takes a variable: {"var": name})"}},
    {"VariableOnAPlainField",
     R"({"variables": [{"name": "n", "type": "int"}],
                                  "tree": {"type": "CompareInt", "comparison": {"var": "n"}}})",
     {"graphs/bad.json: /tree/comparison: 'comparison' is not a parameter; it takes a constant"}},
    {"SceneReference",
     R"({"tree": {"type": "Probe", "object": {"ref": "player"}}})",
     {"graphs/bad.json: /tree/object: a graph cannot refer to the scene object 'player'; give "
      "it through a variable"}},
    {"MissingAsset",
     R"({"tree": {"type": "Probe", "object": {"asset": "tuning/none"}}})",
     {"tuning/none.json: file not found",
      "graphs/bad.json: /tree/object: cannot load asset 'tuning/none'"}},
    {"MissingState",
     R"({"states": [{"name": "A", "tree": {"type": "Flag"},
                                     "transitions": [{"to": "B", "condition": {"type": "Flag"}}]}]})",
     {"graphs/bad.json: /states/0/transitions/0/to: no state 'B'"}},
    {"MissingEntry",
     R"({"entry": "Z", "states": [{"name": "A", "tree": {"type": "Flag"}}]})",
     {"graphs/bad.json: /entry: no state 'Z'"}},
    {"DuplicateState",
     R"({"states": [{"name": "A", "tree": {"type": "Flag"}},
                                      {"name": "A", "tree": {"type": "Flag"}}]})",
     {"graphs/bad.json: /states/1/name: state 'A' is declared twice"}},
    {"StateWithoutBody",
     R"({"states": [{"name": "A"}]})",
     {R"(graphs/bad.json: /states/0: a state runs one of "tree", "actions" or "graph")"}},
    {"TransitionWithoutTrigger",
     R"({"states": [{"name": "A", "tree": {"type": "Flag"},
                                                 "transitions": [{"to": "A"}]}]})",
     {R"(graphs/bad.json: /states/0/transitions/0: a transition needs a "condition", an "on" result or both)"}},
    {"ConditionWhereAnActionIsWanted",
     R"({"states": [{"name": "A", "actions": [{"type": "Flag"}]}]})",
     {"graphs/bad.json: /states/0/actions/0/type: 'Flag' is a condition; an action is wanted "
      "here"}},
    {"ActionWhereAConditionIsWanted",
     R"({"states": [{"name": "A", "tree": {"type": "Flag"},
                     "transitions": [{"to": "A", "condition": {"type": "Wait"}}]}]})",
     {"graphs/bad.json: /states/0/transitions/0/condition/type: 'Wait' is an action; a condition "
      "is wanted here"}},
    {"UnknownNodeKind",
     R"({"tree": {"node": "loop"}})",
     {"graphs/bad.json: /tree/node: unknown node kind 'loop'"}},
    {"UnknownKey",
     R"({"tree": {"node": "inverter", "child": {"type": "Flag"}, "childs": 1}})",
     {"graphs/bad.json: /tree/childs: unknown key 'childs'"}},
    {"BadRepeat",
     R"({"tree": {"node": "repeat", "count": 0, "child": {"type": "Flag"}}})",
     {"graphs/bad.json: /tree/count: expected a whole number of runs, 1 or more"}},
    {"UnknownVariableType",
     R"({"variables": [{"name": "x", "type": "Ref<Nothing>"}],
                                "tree": {"type": "Flag"}})",
     {"graphs/bad.json: /variables/0/type: 'Nothing' is not an object type"}},
    {"BadBinding",
     R"({"variables": [{"name": "x", "bind": "Stats.nope"}], "tree": {"type": "Flag"}})",
     {"graphs/bad.json: /variables/0/bind: Stats has no field or property 'nope'"}},
    {"BindingOnAVariableBelow",
     R"({"variables": [{"name": "hits", "bind": {"property": "Stats.m_Hits", "on": "target"}},
                       {"name": "target", "type": "Ref<GameObject>"}], "tree": {"type": "Flag"}})",
     {"graphs/bad.json: /variables/0/bind/on: no variable 'target' declared above"}},
    {"BadDefault",
     R"({"variables": [{"name": "x", "type": "Vec3", "value": [1, 2]}],
                       "tree": {"type": "Flag"}})",
     {"graphs/bad.json: /variables/0/value: expected Vec3, got array"}},
    {"TaskFieldCheck",
     R"({"tree": {"type": "MoveTo", "speed": 2}})",
     {"graphs/bad.json: /tree: MoveTo: give a 'target' or a 'position'"}},
    {"OrderingOnEqualityOnlyValues",
     R"({"tree": {"type": "CompareString", "a": "x", "comparison": "GreaterThan", "b": "y"}})",
     {"graphs/bad.json: /tree: CompareString: only EqualTo and NotEqualTo compare these values"}},
    {"SubGraphVariableClash",
     R"({"variables": [{"name": "subFlag", "type": "float"}],
                                  "tree": {"node": "graph", "path": "graphs/sub_fsm"}})",
     {"graphs/bad.json: /tree/path: variable 'subFlag' is a bool in 'graphs/sub_fsm' and a float "
      "here"}},
    {"StatesAndTree",
     R"({"tree": {"type": "Flag"}, "states": []})",
     {R"(graphs/bad.json: /: a graph has "states" (a state machine) or a "tree")"}},
    {"EveryProblemOfAFile",
     R"({"tree": {"node": "sequence", "children": [{"type": "Nope"}, {"node": "wait", "sec": 1},
                                                    {"node": "guard", "child": {"type": "Flag"}}]}})",
     {"graphs/bad.json: /tree/children/0/type: unknown task type 'Nope'",
      "graphs/bad.json: /tree/children/1/sec: Wait has no field 'sec'",
      R"(graphs/bad.json: /tree/children/2: "condition" is missing)"}},
};

// The lambda replaces the default numbering with the row's name, giving for instance
// Tables/LoadingErrors.NameTheFileAndTheNode/UnknownTaskType, so a failure or a test filter names
// the case directly.
INSTANTIATE_TEST_SUITE_P(Tables, LoadingErrors, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file is reported at every level it passes through: the file itself, the state that
// uses it, and then the owner that wanted to start the graph.
TEST(LoadingSubGraphs, AMissingSubGraphIsNamedWhereItIsUsed) {
    GraphRun run;
    // Set directly and not through Graph(), because this graph has to be loaded from the fixture's
    // content directory.
    run.owner->m_Graph = "graphs/missing_sub";
    EXPECT_FALSE(run.Start());
    // The order follows the load from the inside out: the sub-graph fails first, then the graph
    // around it, and the owner logs its two lines last.
    EXPECT_THAT(
        run.test.log().Texts(LogLevel::Error),
        ElementsAreArray({"graphs/missing.json: file not found",
                          "graphs/missing_sub.json: /states/0/graph: cannot load the "
                          "sub-graph 'graphs/missing'",
                          "graph 'graphs/missing_sub' on 'Npc': the graph cannot be loaded",
                          "graph 'graphs/missing_sub' on 'Npc': the graph is not started"}));
}

// The two fixture files form a ring: loop_a uses loop_b at its root, and loop_b uses loop_a in its
// first child. Loading must end with an error instead of recursing without limit.
TEST(LoadingSubGraphs, SubGraphsThatIncludeThemselvesAreRefused) {
    GraphRun run;
    EXPECT_EQ(run.test.world().System<bt::GraphStore>().Load("graphs/loop_a"), nullptr);
    // The ring is noticed in loop_b, where loop_a comes up again while it is still loading, so
    // that line comes first. loop_a then fails because its sub-graph did.
    EXPECT_THAT(run.test.log().Texts(LogLevel::Error),
                ElementsAreArray({"graphs/loop_b.json: /tree/children/0/path: 'graphs/loop_a' "
                                  "includes itself",
                                  "graphs/loop_a.json: /tree/path: cannot load the sub-graph "
                                  "'graphs/loop_b'"}));
    // Loaded once per world: asking again reports nothing new.
    run.test.log().Clear();
    // The path now ends in ".json" and must still lead to the same entry. The failure is
    // remembered as well: the result is null again, but the cleared log stays empty.
    EXPECT_EQ(run.test.world().System<bt::GraphStore>().Load("graphs/loop_a.json"), nullptr);
    EXPECT_TRUE(run.test.log().Texts(LogLevel::Error).empty());
}

// Checks a graph from the project's own content directory and not from the test fixtures, so a
// change to the loader or to that graph that breaks loading shows up here.
TEST(LoadingSamples, TheContentGraphsLoad) {
    // GraphRun would set the fixture root, so the test builds its own root and world. The root is
    // declared first and therefore stays in force for as long as the world exists.
    ScopedContentRoot content(std::string(CORVALE_SOURCE_DIR) + "/content");
    testing::TestWorld test;
    EXPECT_NE(test.world().System<bt::GraphStore>().Load("graphs/idle"), nullptr);
    // A graph that loads must also log no errors, which the pointer alone would not show.
    EXPECT_TRUE(test.log().Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine::bttest

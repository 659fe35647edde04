// Blackboards: typed variables, property-bound variables, unset versus none,
// conversions and the owner's defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/scene/scene_builder.h"
#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

TEST(BoundVariable, ReadsTheComponentsCurrentValueAtEveryAccess) {
    GraphRun run;
    Stats& stats = run.npc->AddComponent<Stats>();
    // The graph moves from Calm to Scared once flee is below 5, and Scared then writes 20 back
    // through the same variable. Both variables are bound to Stats, so the test can change the
    // component directly and watch the graph react.
    ASSERT_TRUE(run.Graph(Json::parse(R"({
        "variables": [{"name": "flee", "bind": "Stats.m_FleeDistance"},
                      {"name": "doubled", "bind": "Stats.doubled"}],
        "states": [
          {"name": "Calm", "tree": {"type": "Script", "label": "A", "frames": -1},
           "transitions": [{"to": "Scared", "condition": {"type": "CompareFloat",
               "a": {"var": "flee"}, "comparison": "LessThan", "b": 5}}]},
          {"name": "Scared", "tree": {"node": "sequence", "children": [
              {"type": "SetFloat", "variable": {"var": "flee"}, "value": 20},
              {"type": "Script", "label": "B", "frames": -1}]}}]})"))
                    .Start());
    bt::Blackboard& board = run.Board();
    EXPECT_FLOAT_EQ(board.Get<float>("flee"), 10);
    EXPECT_FLOAT_EQ(board.Get<float>("doubled"), 20);
    // The distance is still 10, and 10 < 5 is false, so two frames leave the graph in Calm.
    run.Run(2);
    EXPECT_EQ(run.owner->CurrentState(), "Calm");
    stats.m_FleeDistance = 3;  // nothing writes the variable; the graph reads the component
    // The property is computed from the field, so it follows at once without a frame: 2 * 3 = 6.
    EXPECT_FLOAT_EQ(board.Get<float>("doubled"), 6);
    // One frame is enough for the whole chain: the condition reads 3 < 5, Scared is entered, and
    // its SetFloat stores 20 in the component.
    run.Run(1);
    EXPECT_EQ(run.owner->CurrentState(), "Scared");
    EXPECT_FLOAT_EQ(stats.m_FleeDistance, 20);  // written through the descriptor
    // A try block is used here and below, since EXPECT_THROW would check the type of the error but
    // not its message. ADD_FAILURE reports the case where nothing was thrown.
    try {
        board.Set("doubled", 1.0f);
        ADD_FAILURE() << "a read-only property took a value";
    } catch (const bt::BlackboardError& error) {
        EXPECT_STREQ(error.what(), "variable 'doubled': Stats.doubled is read-only");
    }
}

TEST(BoundVariable, ReadsOnAnotherVariablesObjectOrFindsItsComponentInTheWorld) {
    GraphRun run;
    // Must be created before Other: both carry a Stats, and the binding with "find" takes the
    // first one in the world.
    GameObject& registry = run.test.Create("Registry");  // the world's first Stats
    Stats& registryStats = registry.AddComponent<Stats>();
    GameObject& other = run.test.Create("Other");
    other.AddComponent<Stats>().m_Hits = 7;
    registryStats.m_Dead = {Ref<GameObject>(&other)};
    // Three ways to locate the component: "on" names a variable that holds the object, a plain
    // string uses the graph's own object, and "find" searches the world.
    run.Graph(Json::parse(R"({
        "variables": [{"name": "target", "type": "Ref<GameObject>"},
                      {"name": "hits", "bind": {"property": "Stats.m_Hits", "on": "target"}},
                      {"name": "flee", "bind": "Stats.m_FleeDistance"},
                      {"name": "dead", "bind": {"property": "Stats.m_Dead", "find": true}},
                      {"name": "deadCount", "type": "int"}],
        "tree": {"node": "sequence", "children": [
            {"type": "ListCount", "list": {"var": "dead"}, "count": {"var": "deadCount"}},
            {"type": "Script", "frames": -1}]}})"));
    bt::Blackboard& board = run.Board();
    // HasValue answers false for a binding that cannot be resolved, whereas Get throws and names
    // the cause.
    EXPECT_FALSE(board.Find("hits")->HasValue());
    try {
        board.Get<int>("hits");
        ADD_FAILURE() << "read a binding without target";
    } catch (const bt::BlackboardError& error) {
        EXPECT_STREQ(error.what(), "variable 'hits': variable 'target' holds no object");
    }
    // Two other objects have a Stats, but a plain binding does not fall back on them: it looks
    // only at Npc, which has none.
    try {
        board.Get<float>("flee");
        ADD_FAILURE() << "read a binding without component";
    } catch (const bt::BlackboardError& error) {
        EXPECT_STREQ(error.what(), "variable 'flee': 'Npc' has no Stats");
    }
    // The binding was made while target was empty and works from now on, because its object is
    // looked up at each access.
    board.Set("target", Ref<GameObject>(&other));
    EXPECT_EQ(board.Get<int>("hits"), 7);
    ASSERT_TRUE(run.Start());
    run.Run(1);
    // The list task reads the bound list like any other variable; it holds one entry, the
    // reference to Other.
    EXPECT_EQ(board.Get<int>("deadCount"), 1);
    // The binding keeps no copy of the list, so clearing the component's field empties the
    // variable too.
    registryStats.m_Dead.clear();
    EXPECT_TRUE(board.Get<std::vector<Ref<GameObject>>>("dead").empty());
}

TEST(Variables, UnsetDiffersFromNone) {
    GraphRun run;
    run.Graph(Json::parse(R"({"variables": [{"name": "target", "type": "Ref<GameObject>"}],
                              "tree": {"type": "Script", "frames": -1}})"));
    bt::Variable& target = *run.Board().Find("target");
    EXPECT_TRUE(target.IsUnset());
    EXPECT_FALSE(target.HasValue());
    // Storing a reference to nothing is still storing a value: the variable is no longer unset and
    // has a value, and that value is none. Only Unset brings back the first state.
    target.Set(Value(Ref<Object>()));
    EXPECT_FALSE(target.IsUnset());
    EXPECT_TRUE(target.HasValue());
    EXPECT_TRUE(target.Get().AsRef().IsNone());
    target.Unset();
    EXPECT_TRUE(target.IsUnset());
}

// One row of the table: the node's fields as JSON, an optional step that fills the blackboard, and
// the lines the Probe node must write to the journal.
struct ProbeCase {
    const char* name;
    const char* fields;  // the Probe's fields in the graph
    std::function<void(bt::Blackboard&, GameObject& other)> prepare;
    std::vector<std::string> expected;
};

class ParameterStates : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ParameterStates, ReadAsTheGraphAndTheBlackboardSay) {
    GraphRun run;
    GameObject& other = run.test.Create("Other");
    Json document = Json::parse(R"({"variables": [{"name": "o", "type": "Ref<GameObject>"},
                                                  {"name": "n", "type": "float"}],
                                    "repeat": false})");
    // The case's fields become the tree's only node. The type is added afterwards, so the rows
    // need to list only the fields they are about.
    document["tree"] = Json::parse(GetParam().fields);
    document["tree"]["type"] = "Probe";
    run.Graph(document);
    // A nullptr in the table makes an empty std::function, and calling that would throw. The step
    // comes after Graph, which declares the variables, and before Start, so that the node sees the
    // values on its first run.
    if (GetParam().prepare) GetParam().prepare(run.Board(), other);
    ASSERT_TRUE(run.Start());
    run.Run(1);
    // Without this the journal would hold one entry more than the expected lines.
    run.journal.pop_back();  // the frame mark
    EXPECT_THAT(run.journal, ElementsAreArray(GetParam().expected));
}

// The rows separate four questions about a field: was it left out, is it bound to a variable, is
// there a value, and is that value none. An omitted preset falls back on its own default of 4, but
// a preset bound to an unset variable reads 0: a binding replaces the default even when it has
// nothing to give. A number that has a value is not none, while a reference can have a value and
// be none.
const ProbeCase kProbeCases[] = {
    {"OmittedFieldsAreUnset",
     "{}",
     nullptr,
     {"object: unset=1 bound=0 has=0 none=1 value=none",
      "number: unset=1 bound=0 has=0 none=1 value=0",
      "preset: unset=0 bound=0 has=1 none=0 value=4"}},
    {"BoundToUnsetVariablesReadsNone",
     R"({"object": {"var": "o"}, "number": {"var": "n"},
                                           "preset": {"var": "n"}})",
     nullptr,
     {"object: unset=0 bound=1 has=0 none=1 value=none",
      "number: unset=0 bound=1 has=0 none=1 value=0",
      "preset: unset=0 bound=1 has=0 none=1 value=0"}},
    {"BoundToVariablesSetToNoneAndToANumber",
     R"({"object": {"var": "o"}, "number": {"var": "n"}})",
     [](bt::Blackboard& board, GameObject&) {
         board.Set("o", Ref<GameObject>());
         board.Set("n", 2.5f);
     },
     {"object: unset=0 bound=1 has=1 none=1 value=none",
      "number: unset=0 bound=1 has=1 none=0 value=2.5",
      "preset: unset=0 bound=0 has=1 none=0 value=4"}},
    {"BoundToAnObject",
     R"({"object": {"var": "o"}, "number": 1})",
     [](bt::Blackboard& board, GameObject& other) { board.Set("o", Ref<GameObject>(&other)); },
     {"object: unset=0 bound=1 has=1 none=0 value=Other",
      "number: unset=0 bound=0 has=1 none=0 value=1",
      "preset: unset=0 bound=0 has=1 none=0 value=4"}},
    {"AConstantNoneIsSetButNone",
     R"({"object": null})",
     nullptr,
     {"object: unset=0 bound=0 has=1 none=1 value=none",
      "number: unset=1 bound=0 has=0 none=1 value=0",
      "preset: unset=0 bound=0 has=1 none=0 value=4"}},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Tables, ParameterStates, ::testing::ValuesIn(kProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Variables, ConvertReferencesNumbersAndEnums) {
    GraphRun run;
    Stats& stats = run.npc->AddComponent<Stats>();
    run.Graph(Json::parse(R"({"variables": [
        {"name": "stats", "type": "Ref<Stats>"},
        {"name": "object", "type": "Ref<GameObject>"},
        {"name": "count", "type": "int"},
        {"name": "level", "type": "LogTaskLevel", "value": "Warning"},
        {"name": "targets", "type": "List<Ref<Transform>>"}],
        "tree": {"type": "Script", "frames": -1}})"));
    bt::Blackboard& board = run.Board();
    board.Set("stats", Ref<GameObject>(run.npc));  // a game object gives its component
    EXPECT_EQ(board.GetValue("stats").AsRef().Get(), &stats);
    board.Set("object", Ref<Stats>(&stats));  // a component gives its game object
    EXPECT_EQ(board.Get<Ref<GameObject>>("object").Get(), run.npc);
    // Conversion also happens on reading: the variable holds a game object and is asked for its
    // Transform.
    EXPECT_EQ(board.Get<Ref<Transform>>("object").Get(), &run.npc->transform());
    // A float goes into an int variable when it is whole: 3.0 is stored as 3, while 2.5 is refused
    // in the table below.
    board.Set("count", 3.0);
    EXPECT_EQ(board.Get<int>("count"), 3);
    EXPECT_FLOAT_EQ(board.Get<float>("count"), 3);
    EXPECT_EQ(board.GetValue("level").ToString(), "Warning");
    // Lists are converted element by element, here from game objects to their transforms.
    board.Set("targets", std::vector<Ref<GameObject>>{Ref<GameObject>(run.npc)});
    EXPECT_EQ(board.Get<std::vector<Ref<Transform>>>("targets").at(0).Get(), &run.npc->transform());
    GameObject& bare = run.test.Create("Bare");
    // Each action must throw, with exactly the text beside it. The lambdas refer to board and
    // bare, which both outlive the loop.
    for (auto&& [action, message] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { board.Set("count", 2.5); }, "variable 'count': expected int, got float"},
             {[&] { board.Set("stats", Ref<GameObject>(&bare)); },
              "variable 'stats': 'Bare' is not a Stats and has none"},
             {[&] { board.Set("missing", 1); }, "no variable 'missing'"}}) {
        try {
            action();
            ADD_FAILURE() << message;
        } catch (const bt::BlackboardError& error) {
            // The expected message is a std::string, so this compares the text and not two
            // pointers.
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(OwnerDefaults, OverrideTheGraphsDefaultsAndReportBadEntries) {
    GraphRun run;
    GameObject& other = run.test.Create("Other");
    // Two good entries and two bad ones: ghost is not declared by the graph, and count holds a
    // string where the graph wants an int. The target is given as a game object but declared as a
    // Transform, so it is converted.
    run.owner->m_Variables = {{"speed", Value(2.5)},
                              {"target", Value(Ref<Object>(&other))},
                              {"ghost", Value(true)},
                              {"count", Value(std::string("three"))}};
    run.Graph(Json::parse(R"({"variables": [
        {"name": "speed", "type": "float", "value": 4},
        {"name": "count", "type": "int", "value": 1},
        {"name": "target", "type": "Ref<Transform>"}],
        "tree": {"type": "Script", "frames": -1}})"));
    // The bad entries are reported but do not keep the graph from starting.
    ASSERT_TRUE(run.Start());
    bt::Blackboard& board = run.Board();
    EXPECT_FLOAT_EQ(board.Get<float>("speed"), 2.5);
    EXPECT_EQ(board.GetValue("target").AsRef().Get(), &other.transform());
    // The refused entry leaves the graph's own default of 1 in place.
    EXPECT_EQ(board.Get<int>("count"), 1);
    // The messages give the entry's position counted from 0, so ghost, the third entry, is
    // m_Variables/2.
    EXPECT_THAT(run.test.log().Texts(LogLevel::Error),
                ElementsAreArray({"GraphOwner on 'Npc': m_Variables/2: 'graphs/test' has no "
                                  "variable 'ghost'",
                                  "GraphOwner on 'Npc': m_Variables/3: variable 'count': expected "
                                  "int, got string"}));
}

TEST(OwnerDefaults, SceneFilesSetThemAndClonesRemapTheirReferences) {
    GraphRun run;
    // The graph must be in the store before the scene is built, because m_StartOnEnable has the
    // owner running by the time BuildObjects returns.
    run.test.world().System<bt::GraphStore>().Parse("graphs/guard", Json::parse(R"({"variables": [
            {"name": "post", "type": "Ref<Transform>"}, {"name": "speed", "type": "float"}],
            "tree": {"type": "Script", "frames": -1}})"));
    std::vector<GameObject*> roots;
    // The guard refers to "post", which the file lists only after it, so references must be
    // resolved when both objects exist.
    ASSERT_TRUE(BuildObjects(run.test.world(), Json::parse(R"({"objects": [
        {"id": "guard", "name": "Guard", "components": [
            {"type": "GraphOwner", "m_Graph": "graphs/guard", "m_StartOnEnable": true,
             "m_Variables": [{"name": "post", "object": {"ref": "post"}},
                             {"name": "speed", "float": 1.5}]}]},
        {"id": "post", "name": "Post", "parent": "guard", "position": [2, 0, 0]}]})"),
                             "scenes/guard.json", nullptr, &roots));
    // Post has the guard as its parent, so only the guard is a root.
    ASSERT_EQ(roots.size(), 1u);
    auto* owner = roots[0]->GetComponent<bt::GraphOwner>();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->IsRunning());
    Transform* post = roots[0]->transform().Find("Post");
    EXPECT_EQ(owner->GetBlackboard()->GetValue("post").AsRef().Get(), post);
    EXPECT_FLOAT_EQ(owner->GetBlackboard()->Get<float>("speed"), 1.5);

    GameObject& copy = Instantiate(*roots[0]);
    auto* copyOwner = copy.GetComponent<bt::GraphOwner>();
    EXPECT_TRUE(copyOwner->IsRunning());
    // The copy's variable must point to the Post below the copy. If it were not remapped, the
    // cloned guard would go to the original's post.
    EXPECT_EQ(copyOwner->GetBlackboard()->GetValue("post").AsRef().Get(),
              copy.transform().Find("Post"));
    EXPECT_TRUE(run.test.log().Texts(LogLevel::Error).empty());
}

TEST(OwnerDefaults, AnEntryNeedsExactlyOneValue) {
    GraphRun run;
    BuildObjects(run.test.world(), Json::parse(R"({"objects": [
        {"name": "Guard", "components": [{"type": "GraphOwner", "m_Variables": [
            {"name": "a"}, {"name": "b", "int": 1, "float": 2}]}]}]})"),
                 "scenes/bad.json");
    // Entry a gives no value and entry b gives two; the first error logged is the one about a.
    EXPECT_THAT(run.test.log().Texts(LogLevel::Error)[0], HasSubstr("'a': no value given"));
}

}  // namespace
}  // namespace engine::bttest

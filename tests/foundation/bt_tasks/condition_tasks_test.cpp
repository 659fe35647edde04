// The condition tasks, each the root of a one-shot graph (its check is the
// graph's result): CheckNavmeshPath, the view-cone checks and the list counts.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/view_cone/view_cone.h"
#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::bt::Status;
using ObjectList = std::vector<Ref<GameObject>>;

// CheckNavmeshPath -------------------------------------------------------------

// A main floor and an island 5 m east of it that no path reaches.
constexpr FloorRect kMainFloor{-10, -10, 10, 10};
constexpr FloorRect kIsland{15, -5, 25, 5};

// The path the agent holds when the graph starts. Complete and Partial are produced by real
// destinations on the baked floors, not set by hand.
enum class CurrentPath { None, Complete, Partial };

struct CurrentCase {
    const char* what;
    CurrentPath path;
    bool disableAgent;
    Status result;
};

// The check of the current path is lenient: having no path, or an agent that is switched off,
// counts as success. Only an enabled agent whose path stops short of its destination fails.
TEST(CheckNavmeshPath, CheckCurrentIsFalseOnlyForAnEnabledAgentWithAPartialPath) {
    const CurrentCase cases[] = {
        {"no path", CurrentPath::None, false, Status::Success},
        {"complete path", CurrentPath::Complete, false, Status::Success},
        {"partial path", CurrentPath::Partial, false, Status::Failure},
        {"disabled agent", CurrentPath::Partial, true, Status::Success},
    };
    for (const CurrentCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({kMainFloor, kIsland}));
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/check_current");
        engine::NavMeshAgent& agent = scene.Agent(npc);
        scene.test.Frame();
        if (c.path == CurrentPath::Complete) {
            ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
        }
        if (c.path == CurrentPath::Partial) {
            // SetDestination returns true for the island as well, although the path can only lead
            // part of the way. The status is therefore asserted separately, or the row could pass
            // without testing a partial path.
            ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
            ASSERT_EQ(agent.PathStatus(), engine::NavPathStatus::Partial);
        }
        // Disabled only after the partial path is in place, so this row differs from the failing
        // one in nothing but the agent's enabled state.
        if (c.disableAgent) agent.SetEnabled(false);
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        EXPECT_EQ(scene.Result(npc), c.result);
    }
}

struct SeekCase {
    const char* what;
    std::optional<Vec3> goal;  // nothing: the object variable reads none
    Status result;
};

// Unlike the check of the current path, seeking is strict: a partial path and a missing goal both
// fail. Each goal is given once as an object and once as a position, and both graphs must agree.
TEST(CheckNavmeshPath, SeekChecksWantACompletePathFromTheAgent) {
    const SeekCase cases[] = {
        {"on the same floor", Vec3{6, 0, -6}, Status::Success},
        {"on the island", Vec3{20, 0, 0}, Status::Failure},
        {"nothing to seek", std::nullopt, Status::Failure},
    };
    for (const SeekCase& c : cases) {
        for (const char* graph : {"graphs/check_object", "graphs/check_position"}) {
            const bool byObject = std::string(graph) == "graphs/check_object";
            // A missing goal is tried only with the object graph, where the variable can be left
            // without an object. That makes five runs from the three rows.
            if (!c.goal && !byObject) continue;
            SCOPED_TRACE(std::string(c.what) + " " + graph);
            TaskScene scene;
            ASSERT_TRUE(scene.Bake({kMainFloor, kIsland}));
            GameObject& npc = scene.Npc({0, 0, 0}, graph);
            if (byObject && c.goal) {
                // Both graphs read a variable called goal, but of different types: a reference to
                // an object here, a plain position in the other branch.
                scene.Board(npc).Set("goal", Ref<GameObject>(&scene.Marker("Goal", *c.goal)));
            } else if (c.goal) {
                scene.Board(npc).Set("goal", *c.goal);
            }
            ASSERT_TRUE(scene.Start(npc));
            scene.test.Frame();
            EXPECT_EQ(scene.Result(npc), c.result);
        }
    }
}

// The view-cone checks ---------------------------------------------------------

// An NPC at the origin facing +z with a 90 degree, 10 m cone (2 m awareness)
// that walls on the obstacle layer block, and targets around it.
struct ViewConeScene {
    // Builds the whole scene and runs one frame, so a test only has to fill the blackboard and
    // start the graph. The graph itself is not started here, which leaves time to set its
    // variables first.
    explicit ViewConeScene(const std::string& graph) {
        npc = &scene.Npc({0, 0, 0}, graph, false);
        GameObject& display = scene.test.Create("ConeDisplay", &npc->transform());
        auto& filter = display.AddComponent<engine::MeshFilter>();
        display.AddComponent<engine::MeshRenderer>();
        // The angle, distance, filter and mask are set in the callback, so they are in place
        // before the frame at the end of the constructor starts the cone.
        cone = &npc->AddComponent<ViewCone::ViewCone>([&](ViewCone::ViewCone& made) {
            made.viewAngle = 90;
            made.viewDistance = 10;
            made.awarenessRadius = 2;
            made.m_Filter = &filter;
            made.obstacleMask = engine::LayerMask::FromLayers({kObstacleLayer});
        });
        // Stands between Ahead at z 5 and Walled at z 8. Walled is straight ahead and within 10 m,
        // so the wall is the only thing that hides it; the other markers lie in front of the wall
        // or behind the NPC.
        scene.Blocker({0, 0, 7}, {4, 3, 0.4f});
        near = &scene.Marker("Near", {0, 0, 3});
        ahead = &scene.Marker("Ahead", {0, 0, 5});
        // The 90 degree cone reaches 45 degrees to each side, so this marker is inside it. Its
        // distance, the root of 9 + 16, ties with that of Ahead, which the ordering test relies
        // on.
        aside = &scene.Marker("Aside", {3, 0, 4});  // 5 m away too, 37 degrees off
        // At 5 m it is outside the 2 m awareness radius as well as outside the cone, so it is not
        // noticed at all.
        behind = &scene.Marker("Behind", {0, 0, -5});
        walled = &scene.Marker("Walled", {0, 0, 8});
        scene.Board(*npc).Set("cone", Ref<ViewCone::ViewCone>(cone));
        scene.test.Frame();  // the cone starts
    }

    TaskScene scene;
    // These pointers refer to objects in the scene's world and do not own them.
    GameObject* npc = nullptr;
    ViewCone::ViewCone* cone = nullptr;
    GameObject* near = nullptr;
    GameObject* ahead = nullptr;
    GameObject* aside = nullptr;
    GameObject* behind = nullptr;
    GameObject* walled = nullptr;
};

// Checks both outputs along with the result. An empty or wholly unseen list clears them, while a
// missing list leaves them as they were.
TEST(CanSeeAnyFromViewCone, WritesTheSeenTargetsNearestFirstAndTheNearestOne) {
    struct Case {
        const char* what;
        std::optional<std::vector<const char*>> targets;  // nothing: no list at all
        bool result;
        std::vector<std::string> seen;  // after the check; "Behind" is the preset
        std::string closest;
    };
    // In the mixed list Near (3 m) comes first, then Ahead and Aside, both 5 m away, in the order
    // they were listed. The second row lists those two the other way round, so a sort that does
    // not keep ties in order would fail one of the rows.
    const Case cases[] = {
        {"a mixed list",
         std::vector{"Ahead", "Behind", "Aside", "Near", "Walled"},
         true,
         {"Near", "Ahead", "Aside"},
         "Near"},
        {"equal distances keep list order",
         std::vector{"Aside", "Ahead"},
         true,
         {"Aside", "Ahead"},
         "Aside"},
        {"nothing visible", std::vector{"Behind", "Walled"}, false, {}, "none"},
        {"an empty list", std::vector<const char*>{}, false, {}, "none"},
        {"no list: outputs untouched", std::nullopt, false, {"Behind"}, "Behind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewConeScene view("graphs/can_see_any");
        // Turns a name from the table into its marker. A misspelt name gives a null reference in
        // the target list instead of an error, so the names must match those given in
        // ViewConeScene.
        auto find = [&](const std::string& name) {
            for (GameObject* object :
                 {view.near, view.ahead, view.aside, view.behind, view.walled}) {
                if (object->Name() == name) return object;
            }
            return static_cast<GameObject*>(nullptr);
        };
        engine::bt::Blackboard& board = view.scene.Board(*view.npc);
        // Without targets the variable is not set at all, which is a different case from setting
        // an empty list.
        if (c.targets) {
            ObjectList targets;
            for (const char* name : *c.targets) targets.emplace_back(find(name));
            board.Set("targets", targets);
        }
        // Both outputs start with a target the cone cannot see. If Behind is still there
        // afterwards, the task did not write; if it is gone, the task cleared or replaced it.
        board.Set("seen", ObjectList{Ref<GameObject>(view.behind)});
        board.Set("closest", Ref<GameObject>(view.behind));
        ASSERT_TRUE(view.scene.Start(*view.npc));
        view.scene.test.Frame();
        EXPECT_EQ(view.scene.Result(*view.npc), c.result ? Status::Success : Status::Failure);
        std::vector<std::string> seen;
        for (const Ref<GameObject>& object : board.Get<ObjectList>("seen")) {
            // Null entries are spelled out as none, so a stray one shows up as a mismatch instead
            // of being dereferenced.
            seen.push_back(object ? object->Name() : "none");
        }
        EXPECT_EQ(seen, c.seen);
        const Ref<GameObject> closest = board.Get<Ref<GameObject>>("closest");
        EXPECT_EQ(closest ? closest->Name() : "none", c.closest);
    }
}

// The single-target form of the check. A missing target or an inactive cone gives Failure, not an
// error.
TEST(CanSeeFromViewCone, AsksTheConeAboutTheTarget) {
    struct Case {
        const char* what;
        const char* target;  // nullptr: none
        bool coneActive;
        bool result;
    };
    const Case cases[] = {
        {"in the cone", "Ahead", true, true},
        {"near, inside the awareness radius", "Near", true, true},
        {"behind, beyond the awareness radius", "Behind", true, false},
        {"behind a wall", "Walled", true, false},
        {"no target", nullptr, true, false},
        {"an inactive cone", "Ahead", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewConeScene view("graphs/can_see");
        // The guard is needed because the name is compared as a string below, and a null pointer
        // must not be compared that way. It also leaves the variable unset for the row without a
        // target.
        if (c.target) {
            for (GameObject* object :
                 {view.near, view.ahead, view.aside, view.behind, view.walled}) {
                if (object->Name() == c.target) {
                    view.scene.Board(*view.npc).Set("target", Ref<GameObject>(object));
                }
            }
        }
        // Set after the constructor's frame has started the cone and before the graph runs. The
        // first and last rows use the same visible target, so only this switch separates their
        // results.
        view.cone->setAsActive(c.coneActive);
        ASSERT_TRUE(view.scene.Start(*view.npc));
        view.scene.test.Frame();
        EXPECT_EQ(view.scene.Result(*view.npc), c.result ? Status::Success : Status::Failure);
    }
}

// List counts ------------------------------------------------------------------

constexpr const char* kComparisons[] = {"EqualTo",          "GreaterThan",   "LessThan",
                                        "GreaterOrEqualTo", "LessOrEqualTo", "NotEqualTo"};

// One graph run evaluates all six comparisons against the value and all six against the other
// list, and stores each outcome in its own blackboard variable.
TEST(ListCountCheck, ComparesTheCountWithAValueOrWithAnotherListsCount) {
    struct Case {
        int list;  // -1: the variable holds no list (counts 0)
        int value;
        int other;  // -1: no list
        // In the order of kComparisons.
        std::vector<bool> withValue;
        std::vector<bool> withOther;
    };
    // Taking the second row, 3 against the value 2 is greater, greater or equal, and not equal; 3
    // against a list of 4 is less, less or equal, and not equal. In the third row both lists are
    // missing and count as 0, so they are equal to each other and less than the value 1.
    const Case cases[] = {
        {2, 2, 2, {true, false, false, true, true, false}, {true, false, false, true, true, false}},
        {3, 2, 4, {false, true, false, true, false, true}, {false, false, true, false, true, true}},
        {-1,
         1,
         -1,
         {false, false, true, false, true, true},
         {true, false, false, true, true, false}},
        {0, 0, 1, {true, false, false, true, true, false}, {false, false, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " vs " + std::to_string(c.value) + " and " +
                     std::to_string(c.other));
        TaskScene scene;
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/list_checks", false);
        engine::bt::Blackboard& board = scene.Board(npc);
        // Makes a list of the wanted length. The entries are identical markers at the origin,
        // since only their number matters.
        auto list = [&](int count) {
            ObjectList made;
            for (int i = 0; i < count; ++i) made.emplace_back(&scene.Marker("Entry", {}));
            return made;
        };
        // A count of -1 skips the assignment and leaves the variable without a list, while 0
        // stores a real but empty one. Both have to count as 0.
        if (c.list >= 0) board.Set("list", list(c.list));
        if (c.other >= 0) board.Set("other", list(c.other));
        board.Set("value", c.value);
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        // The comparisons are read from the blackboard, so the graph must have finished first. Its
        // own success says nothing about whether any comparison held.
        ASSERT_EQ(scene.Result(npc), Status::Success);
        for (size_t i = 0; i < std::size(kComparisons); ++i) {
            const std::string comparison = kComparisons[i];
            // The variable names are put together from a prefix and the comparison's name, so the
            // spelling in kComparisons must match the graph's variables and its order must match
            // the columns of the table.
            EXPECT_EQ(board.Get<bool>("value" + comparison), c.withValue[i]) << comparison;
            EXPECT_EQ(board.Get<bool>("other" + comparison), c.withOther[i]) << comparison;
        }
    }
}

// Lists whose elements are components rather than game objects must be counted too. A list type
// the count could not read would show up as a wrong number here.
TEST(ListCountCheck, CountsListsOfComponentsThroughTheRegisteredElementTypes) {
    struct Case {
        int objects;
        bool agentsMoreThanObjects;
    };
    // The agent list always has two entries, so it is longer than one object but not longer than
    // three.
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.objects);
        TaskScene scene;
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/list_types", false);
        // These two only lend their transforms and agents to the lists; the graph is started on
        // the first NPC alone.
        GameObject& a = scene.Npc({1, 0, 0}, "graphs/list_types");
        GameObject& b = scene.Npc({2, 0, 0}, "graphs/list_types");
        engine::bt::Blackboard& board = scene.Board(npc);
        board.Set("transforms",
                  std::vector<Ref<engine::Transform>>{&a.transform(), &b.transform()});
        board.Set("agents",
                  std::vector<Ref<engine::NavMeshAgent>>{&scene.Agent(a), &scene.Agent(b)});
        ObjectList objects;
        for (int i = 0; i < c.objects; ++i) objects.emplace_back(&scene.Marker("Entry", {}));
        board.Set("objects", objects);
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        ASSERT_EQ(scene.Result(npc), Status::Success);
        EXPECT_TRUE(board.Get<bool>("transformsTwo"));
        EXPECT_TRUE(board.Get<bool>("agentsAsObjectsTwo"));
        // The same list of two agents feeds this result and the one before it, and both must
        // arrive at 2.
        EXPECT_TRUE(board.Get<bool>("agentsAsGameObjectsTwo"));
        EXPECT_EQ(board.Get<bool>("agentsMoreThanObjects"), c.agentsMoreThanObjects);
    }
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest

// Transforms, parenting and component look-ups through the hierarchy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/testing/test_world.h"
#include "tests/engine/support/recorder.h"

namespace engine {
namespace {

using testing::TestWorld;
using testsupport::Recorder;

// Compares each axis on its own, with a tolerance, since turning by quaternions leaves small
// rounding errors that an exact comparison would reject.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, WorldValuesComposeTheParentChain) {
    TestWorld test;
    Transform& parent = test.Create("P").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = test.Create("C", &parent).transform();
    // The local offset is scaled first, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), then
    // (2, 0, 0), then (12, 0, 0).
    child.SetLocalPosition({0, 0, 1});

    // The parent turned right by 90 degrees: its forward is +x; scale 2.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    // A direction is only turned and keeps its length, while a vector is also scaled, which gives
    // 1 here and 2 on the next line.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    // A world position is converted back through the parent: the offset (0, 5, 0) is unchanged by
    // a turn about y and halved by the scale, giving 2.5.
    child.SetPosition({10, 5, 0});
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    // This sets the world rotation, so the child faces +z even though its parent is turned.
    child.SetRotation(Quat::Identity());
    ExpectNear(child.Forward(), {0, 0, 1});
}

TEST(Transform, SetParentKeepsOrDropsTheWorldPlacement) {
    struct Case {
        bool keepWorld;
        Vec3 worldPosition;
        Vec3 localPosition;
    };
    // With the parent at x = 5, keeping the world placement turns x = 1 into local 1 - 5 = -4.
    // Dropping it keeps the local 1, so the item jumps to world 5 + 1 = 6.
    for (const Case& c : {Case{true, {1, 2, 3}, {-4, 2, 3}}, Case{false, {6, 2, 3}, {1, 2, 3}}}) {
        TestWorld test;
        Transform& parent = test.Create("P").transform();
        parent.SetPosition({5, 0, 0});
        Transform& item = test.Create("I").transform();
        item.SetPosition({1, 2, 3});
        ASSERT_TRUE(item.SetParent(&parent, c.keepWorld));
        ExpectNear(item.Position(), c.worldPosition);
        ExpectNear(item.LocalPosition(), c.localPosition);
        EXPECT_EQ(item.Parent(), &parent);
        EXPECT_EQ(parent.GetChild(0), &item);
        // Detaching with the world placement kept must not move the item in either case, and it
        // also removes it from the parent's child list.
        ASSERT_TRUE(item.SetParent(nullptr, true));
        ExpectNear(item.Position(), c.worldPosition);
        EXPECT_EQ(parent.ChildCount(), 0);
    }
}

// Putting a parent below its own child, or below itself, would close a loop and leave the chain
// without a root. The call reports false, logs an error and leaves the old parent in place.
TEST(Transform, ParentingIntoItsOwnHierarchyIsRefused) {
    TestWorld test;
    Transform& a = test.Create("A").transform();
    Transform& b = test.Create("B", &a).transform();
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "own hierarchy"));
}

TEST(Transform, FindSiblingsAndRoot) {
    TestWorld test;
    Transform& root = test.Create("Root").transform();
    Transform& a = test.Create("A", &root).transform();
    Transform& b = test.Create("B", &root).transform();
    Transform& leaf = test.Create("Leaf", &b).transform();
    // A slash steps down one level, and a path with an unmatched part gives null instead of the
    // deepest match.
    EXPECT_EQ(root.Find("B/Leaf"), &leaf);
    EXPECT_EQ(root.Find("A"), &a);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    EXPECT_EQ(&leaf.Root(), &root);
    EXPECT_TRUE(leaf.IsChildOf(root));
    // Moving b to the front shifts a from index 0 to 1.
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
}

TEST(Transform, LookAtAndRotate) {
    TestWorld test;
    Transform& t = test.Create("T").transform();
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    // The turns build on each other: yaw goes from +x back to +z, then to +x again. The object
    // stands on the pivot of the last turn.
    t.Rotate({0, -90, 0});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Forward(), {1, 0, 0});
}

// An object is active in the hierarchy only if its own flag and those of its parents are set. The
// child's own flag stays true throughout; moving it between parents is enough to change the
// result.
TEST(Hierarchy, ActiveInHierarchyFollowsParentsAndReparenting) {
    TestWorld test;
    GameObject& parent = test.Create("P");
    GameObject& child = test.Create("C", &parent.transform());
    GameObject& other = test.Create("O");
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.transform().SetParent(&other.transform());
    EXPECT_TRUE(child.ActiveInHierarchy());
    child.transform().SetParent(&parent.transform());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(Hierarchy, ComponentLookupsRespectActivity) {
    TestWorld test;
    GameObject& root = test.Create("Root");
    GameObject& hidden = test.Create("Hidden", &root.transform());
    auto& deep = test.Create("Deep", &hidden.transform()).AddComponent<Recorder>();
    // This hides Deep as well, though its own flag is untouched. The only recorder below the root
    // can then be found only when inactive objects are asked for.
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
    // With a second recorder on the active root, the searches now have one active and one inactive
    // candidate. This separates the default results from those that include inactive objects.
    auto& top = root.AddComponent<Recorder>();
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), &top);  // skips its own inactive object
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(true), &deep);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &top);
    // The world-wide search follows the same rule: one active recorder by default, two with
    // inactive ones included.
    EXPECT_EQ(test.world().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(test.world().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(Hierarchy, TagsLayersAndFind) {
    TestWorld test;
    GameObject& player = test.Create("Player");
    player.SetTag("Player");
    player.SetLayer(8);
    // Valid layers run from 0 to 31, so 32 is refused with a logged error and layer 8 stays.
    player.SetLayer(32);
    EXPECT_EQ(player.Layer(), 8);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "outside 0-31"));
    EXPECT_EQ(test.world().FindWithTag("Player"), &player);
    EXPECT_EQ(test.world().Find("Player"), &player);
    // Look-ups by tag and by name both skip inactive objects, so a caller holding no pointer can't
    // find the player again this way.
    player.SetActive(false);
    EXPECT_EQ(test.world().FindWithTag("Player"), nullptr);
    EXPECT_EQ(test.world().Find("Player"), nullptr);
}

}  // namespace
}  // namespace engine

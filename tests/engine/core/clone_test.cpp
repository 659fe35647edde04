// Cloning live objects through the field descriptors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/testing/test_world.h"
#include "tests/engine/core/reflection_fixture.h"
#include "tests/engine/support/recorder.h"

namespace engine {
namespace {

using fixture::Holder;
using fixture::LoudHolder;
using ::testing::ElementsAre;
using testing::TestWorld;
using testsupport::Journal;
using testsupport::JournalScope;
using testsupport::Recorder;

// Has no registration, so cloning has no field descriptors to copy it by.
class Unregistered : public Behaviour {};

// Compares with a small tolerance, as positions that went through parent transforms may carry
// rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The references cover each situation: an object outside the cloned tree, a transform inside it,
// and a list that names both the child's component and the holder itself. Inside ones must point
// into the copy, or changing the copy would reach back into the original.
TEST(Clone, RemapsInternalReferencesAndKeepsExternalOnes) {
    TestWorld test;
    GameObject& outside = test.Create("Outside");
    GameObject& root = test.Create("Root");
    root.SetTag("Enemy");
    root.SetLayer(7);
    GameObject& child = test.Create("Child", &root.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    auto& childHolder = child.AddComponent<Holder>();
    auto& holder = root.AddComponent<LoudHolder>();
    holder.m_Volume = 3;
    holder.m_Stats.title = "copied";
    holder.m_Target = Ref<GameObject>(&outside);
    holder.m_Anchor = Ref<Transform>(&child.transform());
    holder.m_Friends = {Ref<Holder>(&childHolder), Ref<Holder>(&holder)};

    GameObject& copy = Instantiate(root);
    ASSERT_NE(&copy, &root);
    auto* copied = copy.GetComponent<LoudHolder>();
    ASSERT_NE(copied, nullptr);
    // Looked up under the copy, so this is the cloned child and not the original one that the
    // references started from.
    Transform* copiedChild = copy.transform().Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 7);
    ExpectNear(copiedChild->LocalPosition(), {0, 1, 0});
    EXPECT_EQ(copied->m_Volume, 3);
    EXPECT_EQ(copied->m_Stats.title, "copied");
    EXPECT_EQ(copied->m_Target.Get(), &outside);     // external: kept
    EXPECT_EQ(copied->m_Anchor.Get(), copiedChild);  // internal: remapped
    // A fatal check, because the next lines index into the list.
    ASSERT_EQ(copied->m_Friends.size(), 2u);
    EXPECT_EQ(copied->m_Friends[0].Get(), copiedChild->gameObject().GetComponent<Holder>());
    EXPECT_EQ(copied->m_Friends[1].Get(), copied);
    // The original is untouched.
    EXPECT_EQ(holder.m_Anchor.Get(), &child.transform());
}

TEST(Clone, KeepsActiveAndEnabledFlagsAndRunsHooksInsideTheCall) {
    TestWorld test;
    Journal journal;
    JournalScope scope(journal);
    GameObject& original = test.Create("Original");
    original.AddComponent<Recorder>([](Recorder& r) {
        r.label = "R";
        // Disabled inside the initialiser, so the recorder is never enabled by the time its hooks
        // could run.
        r.SetEnabled(false);
    });
    GameObject& hidden = test.Create("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>([](Recorder& r) { r.label = "H"; });
    // Drops what the setup wrote, leaving only entries caused by cloning.
    journal.clear();

    GameObject& copy = Instantiate(original);
    // No frame is stepped in between, so the hook must have run before Instantiate returned.
    EXPECT_THAT(journal, ElementsAre("R.Create"));  // disabled: created, not activated
    EXPECT_FALSE(copy.GetComponent<Recorder>()->Enabled());

    journal.clear();
    // An inactive object holds back even Create. The copy inherits that state, and both hooks run
    // in order once it is activated.
    GameObject& hiddenCopy = Instantiate(hidden);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(hiddenCopy.ActiveSelf());
    hiddenCopy.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("H.Create", "H.Activate"));
}

// The original stands at local (1, 0, 0) under a parent at (100, 0, 0), so at (101, 0, 0) in the
// world. The distinct numbers show which of the two positions each form keeps.
TEST(Clone, PlacesTheCopyUnderAParentOrWhereTheOriginalStands) {
    TestWorld test;
    GameObject& holder = test.Create("Holder");
    holder.transform().SetPosition({100, 0, 0});
    GameObject& original = test.Create("O", &holder.transform());
    original.transform().SetLocalPosition({1, 0, 0});
    GameObject& parent = test.Create("Parent");
    parent.transform().SetPosition({0, 0, 50});

    // Without a parent argument the copy becomes a root object but keeps the world position.
    GameObject& free = Instantiate(original);
    EXPECT_EQ(free.transform().Parent(), nullptr);
    ExpectNear(free.transform().Position(), {101, 0, 0});
    // By default the local position is kept: (1, 0, 0) under (0, 0, 50) gives (1, 0, 50).
    GameObject& local = Instantiate(original, &parent.transform());
    ExpectNear(local.transform().Position(), {1, 0, 50});
    // With true the world position is kept, and the new parent's offset doesn't move the copy.
    GameObject& world = Instantiate(original, &parent.transform(), true);
    ExpectNear(world.transform().Position(), {101, 0, 0});
    GameObject& placed = Instantiate(original, Vec3{5, 5, 5}, Quat::Identity());
    ExpectNear(placed.transform().Position(), {5, 5, 5});
}

// One component that can't be cloned doesn't stop the rest: the object and its Holder are still
// copied, and the gap is reported in the log.
TEST(Clone, LeavesOutUnregisteredComponentsWithAnError) {
    TestWorld test;
    GameObject& original = test.Create("Odd");
    original.AddComponent<Unregistered>();
    original.AddComponent<Holder>();
    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy.GetComponent<Holder>(), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "unregistered type"));
}

// Two components of the same type make a lookup by type alone ambiguous. The value 5 is set only
// on the second, which shows that the returned reference matches the component passed in.
TEST(Clone, ComponentFormReturnsTheMatchingCopy) {
    TestWorld test;
    GameObject& original = test.Create("Two");
    original.AddComponent<Holder>();
    auto& second = original.AddComponent<Holder>();
    second.m_Stats.hp = 5;
    Holder& copy = Instantiate(second);
    EXPECT_EQ(copy.m_Stats.hp, 5);
    // The component form clones the whole object; it doesn't add another Holder to the original.
    EXPECT_NE(&copy.gameObject(), &original);
}

}  // namespace
}  // namespace engine

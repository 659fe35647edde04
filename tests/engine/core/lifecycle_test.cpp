// The order of lifecycle hooks, deferred destruction and fault isolation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "tests/engine/support/recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::TestWorld;
using testsupport::Journal;
using testsupport::JournalScope;
using testsupport::Record;
using testsupport::Recorder;

// In its first update, clones `original` and notes the moments around it.
class Spawner : public Behaviour {
public:
    // The test sets this after adding the component, which is early enough because it is first
    // read in the update of the next frame.
    Ref<GameObject> original;
    bool done = false;

protected:
    void OnUpdate() override {
        if (done) return;
        // Without this flag each frame would make another clone and more journal entries.
        done = true;
        Recorder::Sink()->push_back("Spawner.Update");
        // Instantiate runs the copy's create and activate hooks before it returns, so they are
        // journalled as Original. The rename comes after that, and only the later start hook
        // appears as Copy.
        Instantiate(*original).SetName("Copy");
        Recorder::Sink()->push_back("Spawner.Cloned");
    }
};

// Destroys its own object in its first update.
class SelfDestroyer : public Behaviour {
protected:
    // Destroying itself from inside its own hook works because the request is deferred: the object
    // lives on until the frame finishes.
    void OnUpdate() override { world().Destroy(gameObject()); }
};

// One scenario: `act` builds objects and drives frames, and `expected` is the complete journal. An
// extra, missing or swapped entry fails the case. Entries starting with dashes are markers pushed
// by the scenario itself, to show which call caused which hooks.
struct HookCase {
    const char* name;
    std::function<void(TestWorld&, Journal&)> act;
    std::vector<std::string> expected;
};

class HookOrder : public ::testing::TestWithParam<HookCase> {};

// Each case gets its own world and journal. The comparison happens while the world still stands,
// so the destruction hooks of objects that outlive the scenario don't appear in it.
TEST_P(HookOrder, FollowsTheLifecycleRules) {
    TestWorld test;
    Journal journal;
    JournalScope scope(journal);
    GetParam().act(test, journal);
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

const HookCase kHookCases[] = {
    {"CreatedActive",
     [](TestWorld& t, Journal& j) {
         // The last argument turns off the physics, update and late entries, so the first frame
         // shows only the start hook. The second frame turns them on and shows physics before
         // update before late.
         auto& r = Record(t.Create("A"), 0, "", false);
         j.push_back("--added");
         t.Frame();  // 1/60 s: no physics step yet
         r.recordFrames = true;
         t.Frame();  // 2/60 s: one physics step
     },
     {"A.Create", "A.Activate", "--added", "A.Start", "A.Physics", "A.Update", "A.Late"}},
    {"CreatedInactiveWaitsForActivation",
     [](TestWorld& t, Journal& j) {
         GameObject& a = t.Create("A");
         // Deactivating before the recorder is added holds back even its creation hook, and two
         // frames pass in silence. Activation then runs create and activate within the call, while
         // start waits for the next frame.
         a.SetActive(false);
         Record(a, 0, "", false);
         t.Frames(2);
         j.push_back("--activating");
         a.SetActive(true);
         j.push_back("--activated");
         t.Frame();
     },
     {"--activating", "A.Create", "A.Activate", "--activated", "A.Start"}},
    {"DisabledComponentIsCreatedButNotStarted",
     [](TestWorld& t, Journal& j) {
         // The setup function disables the component before its activation is due. Unlike on an
         // inactive object, the creation hook still runs at once; enabling later brings activate
         // at once and start in the next frame.
         auto& r = t.Create("A").AddComponent<Recorder>([](Recorder& c) {
             c.recordFrames = false;
             c.SetEnabled(false);
         });
         t.Frames(2);
         j.push_back("--enabling");
         r.SetEnabled(true);
         t.Frame();
     },
     {"A.Create", "--enabling", "A.Activate", "A.Start"}},
    {"HierarchyActivationVisitsParentThenChildren",
     [](TestWorld& t, Journal&) {
         GameObject& parent = t.Create("P");
         parent.SetActive(false);
         // The child's recorder is added before the parent's, yet the parent comes first: the
         // order follows the hierarchy. Create appears once per component, and later switches
         // repeat only activate and deactivate.
         Record(t.Create("C", &parent.transform()), 0, "", false);
         Record(parent, 0, "", false);
         parent.SetActive(true);
         parent.SetActive(false);
         parent.SetActive(true);
     },
     {"P.Create", "P.Activate", "C.Create", "C.Activate", "P.Deactivate", "C.Deactivate",
      "P.Activate", "C.Activate"}},
    {"ClonedDuringAFrame",
     [](TestWorld& t, Journal& j) {
         GameObject& original = t.Create("Original");
         Record(original, 0, "", false);
         t.Create("S").AddComponent<Spawner>().original = Ref<GameObject>(&original);
         t.Frame();  // the original starts; the spawner clones it inside its update
         j.push_back("--next frame");
         t.Frame();  // the copy starts
     },
     {"Original.Create", "Original.Activate", "Original.Start", "Spawner.Update", "Original.Create",
      "Original.Activate", "Spawner.Cloned", "--next frame", "Copy.Start"}},
    {"DestroyedDuringAFrame",
     [](TestWorld& t, Journal& j) {
         GameObject& a = t.Create("A");
         // Orders -1 and 1 put one recorder on each side of the destroyer. A gets its update, but
         // A2 doesn't, and neither gets a late hook, because a pending object receives no more
         // frame hooks. Both are deactivated before either is destroyed.
         Record(a, -1);
         a.AddComponent<SelfDestroyer>();
         Record(a, 1, "A2");
         j.clear();
         t.Frame();  // A2 runs after the destroyer: its object is already pending
     },
     {"A.Start", "A2.Start", "A.Update", "A.Deactivate", "A2.Deactivate", "A.Destroy",
      "A2.Destroy"}},
    {"DestroyedHierarchyDeactivatesAllThenDestroysParentsFirst",
     [](TestWorld& t, Journal& j) {
         GameObject& parent = t.Create("P");
         Record(parent, 0, "", false);
         Record(t.Create("C", &parent.transform()), 0, "", false);
         j.clear();
         // Requesting the parent is enough to take the child along. No hook runs inside this call,
         // as the marker ahead of them shows.
         t.world().Destroy(parent);
         j.push_back("--requested");
         t.Frame();
     },
     {"--requested", "P.Deactivate", "C.Deactivate", "P.Destroy", "C.Destroy"}},
    {"NeverActivatedObjectGetsNoDestroyHook",
     [](TestWorld& t, Journal&) {
         // Create and destroy hooks come in pairs: a component whose object was never active had
         // no creation hook, so it gets no destroy hook and the journal stays empty.
         GameObject& a = t.Create("A");
         a.SetActive(false);
         Record(a);
         t.world().Destroy(a);
         t.Frame();
     },
     {}},
    {"BatchRunsCreationInExecutionOrderAfterAllExist",
     [](TestWorld& t, Journal& j) {
         // Build holds the creation hooks back until the function returns, so the marker comes
         // first. They then run by execution order, -10, 0, 10, the reverse of the order in which
         // the objects were made. Each component gets create and activate together before the next
         // one's turn.
         t.Build([&j](World& w) {
             Record(w.CreateGameObject("Late"), 10, "", false);
             Record(w.CreateGameObject("Plain"), 0, "", false);
             Record(w.CreateGameObject("Early"), -10, "", false);
             j.push_back("--built");
         });
         t.Frame();
     },
     {"--built", "Early.Create", "Early.Activate", "Plain.Create", "Plain.Activate", "Late.Create",
      "Late.Activate", "Early.Start", "Plain.Start", "Late.Start"}},
};

// The generator uses the case name as the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lifecycle, HookOrder, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, FrameHooksRunInExecutionOrderThenCreationOrder) {
    TestWorld test;
    Journal journal;
    JournalScope scope(journal);
    // B and A share order 5, so B goes first for having been created first, not by name. First
    // overtakes both with -3. Each phase finishes for all three before the next begins.
    Record(test.Create("B"), 5);
    Record(test.Create("A"), 5);
    Record(test.Create("First"), -3);
    // Creation and activation are already journalled by now; clearing leaves only what the frame
    // adds.
    journal.clear();
    test.Frame();
    EXPECT_THAT(journal, ElementsAre("First.Start", "B.Start", "A.Start", "First.Update",
                                     "B.Update", "A.Update", "First.Late", "B.Late", "A.Late"));
}

TEST(Lifecycle, DestroyIsDeferredAndRefsReadNoneAfterwards) {
    TestWorld test;
    GameObject& a = test.Create("A");
    Recorder& recorder = a.AddComponent<Recorder>();
    Ref<GameObject> object(&a);
    Ref<Recorder> component(&recorder);
    Ref<Transform> transform(&a.transform());

    test.world().Destroy(a);
    EXPECT_TRUE(object);  // still there until the end of the frame
    EXPECT_TRUE(a.IsDestroyPending());
    // A search by type still finds a component whose object is pending, so callers that mind must
    // check IsDestroyPending.
    EXPECT_EQ(test.world().FindObjectOfType<Recorder>(), &recorder);

    test.Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(test.world().FindObjectOfType<Recorder>(), nullptr);
    // Using an ended reference throws instead of touching freed memory. The cast to void only
    // silences the unused result.
    EXPECT_THROW((void)object->Name(), NullRefError);
    // A handle still equals another taken from the same object.
    Ref<Object> same = object;
    EXPECT_TRUE(object == same);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    TestWorld test;
    Journal journal;
    JournalScope scope(journal);
    GameObject& a = test.Create("A");
    Recorder& r = Record(a, 0, "", false);
    test.Frame();
    journal.clear();
    // Only the recorder is destroyed. Its hooks run at the end of the frame, while the object
    // stays active with its transform as the one component left.
    test.world().Destroy(r);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);  // a pending component is not found
    test.Frame();
    EXPECT_THAT(journal, ElementsAre("A.Deactivate", "A.Destroy"));
    EXPECT_EQ(a.Components().size(), 1u);
    EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST(Lifecycle, AThrowingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
    TestWorld test;
    Journal journal;
    JournalScope scope(journal);
    auto& faulty = Record(test.Create("Faulty"), -1);
    // The journal entry is written before this function is called, so Faulty.Update appears
    // although the hook then throws. The fault costs that one call: the same component still gets
    // its late hook, and Healthy misses nothing.
    faulty.onHook = [](Recorder&, const std::string& hook) {
        if (hook == "Update") throw std::runtime_error("boom");
    };
    Record(test.Create("Healthy"), 1);
    journal.clear();
    test.Frame();
    EXPECT_THAT(journal, ElementsAre("Faulty.Start", "Healthy.Start", "Faulty.Update",
                                     "Healthy.Update", "Faulty.Late", "Healthy.Late"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "OnUpdate"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "'Faulty' failed: boom"));
}

TEST(Lifecycle, DerefOfANoneRefInAHookIsCaughtLikeAnyFault) {
    TestWorld test;
    auto& r = test.Create("Holder").AddComponent<Recorder>();
    Ref<GameObject> gone(&test.Create("Gone"));
    test.world().DestroyImmediate(*gone.Raw());
    // The reference is captured by value, so the closure keeps its own handle. The object is
    // already gone when the update uses it, and the resulting exception is logged, not passed out
    // of Frame.
    r.onHook = [gone](Recorder&, const std::string& hook) {
        if (hook == "Update") (void)gone->Name();
    };
    test.Frame();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "reads none"));
}

TEST(Lifecycle, UnloadingASceneDestroysItsObjectsButNotKeptOnes) {
    TestWorld test;
    Journal journal;
    JournalScope scope(journal);
    World& world = test.world();
    GameObject& kept = test.Create("Kept");
    Record(kept, 0, "", false);
    world.KeepAcrossLoads(kept);
    Record(test.Create("Level"), 0, "", false);
    journal.clear();
    // Unloading acts at once: the hooks are in the journal without a frame in between. The kept
    // object shows no hooks at all, so it isn't deactivated and activated again.
    world.UnloadScene(world.ActiveScene());
    EXPECT_THAT(journal, ElementsAre("Level.Deactivate", "Level.Destroy"));
    ASSERT_EQ(world.Objects().size(), 1u);
    EXPECT_EQ(world.Objects()[0]->Name(), "Kept");
}

TEST(Lifecycle, DestroyingTheWorldRunsEveryDestructionHook) {
    // The journal and its scope stand outside the block because the hooks write to them while the
    // world is being destroyed at its end.
    Journal journal;
    JournalScope scope(journal);
    {
        TestWorld test;
        GameObject& p = test.Create("P");
        Record(p, 0, "", false);
        Record(test.Create("C", &p.transform()), 0, "", false);
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("P.Deactivate", "C.Deactivate", "P.Destroy", "C.Destroy"));
}

TEST(Lifecycle, SceneSingletonIsWeakAndFollowsItsPolicy) {
    TestWorld test;
    auto& first = test.Create("First").AddComponent<Recorder>();
    auto& second = test.Create("Second").AddComponent<Recorder>();
    using Holder = SceneInstance<Recorder>;
    // The first claim wins an empty slot, and a second one is refused under FirstWins but replaces
    // the holder under LatestWins.
    EXPECT_TRUE(Holder::Claim(first, InstancePolicy::FirstWins));
    EXPECT_FALSE(Holder::Claim(second, InstancePolicy::FirstWins));
    EXPECT_EQ(Holder::Get(), &first);
    EXPECT_TRUE(Holder::Claim(second, InstancePolicy::LatestWins));
    EXPECT_EQ(Holder::Get(), &second);
    // Nobody releases the slot here. It reads null because its holder is gone, and the first
    // recorder, alive all along, can then claim it again.
    test.world().Destroy(second.gameObject());
    test.Frame();
    EXPECT_EQ(Holder::Get(), nullptr);
    EXPECT_TRUE(Holder::Claim(first, InstancePolicy::FirstWins));
    Holder::Release(first);
    EXPECT_EQ(Holder::Get(), nullptr);
}

// Notes, in its creation hook, which recorder the world finds by type.
class Finder : public Behaviour {
public:
    Recorder* found = nullptr;

protected:
    void OnCreate() override { found = world().FindObjectOfType<Recorder>(); }
};

// Counts the focus changes it hears.
class FocusListener : public Behaviour {
public:
    std::vector<bool> heard;

protected:
    void OnApplicationFocus(bool focused) override { heard.push_back(focused); }
};

TEST(Lifecycle, ACreationHookFindsObjectsLaterInItsBatch) {
    TestWorld test;
    Finder* finder = nullptr;
    Recorder* later = nullptr;
    // Hooks wait until the batch is complete, so the finder sees an object made after it. Created
    // one by one, its hook would run before Later existed and find null.
    test.Build([&](World& w) {
        finder = &w.CreateGameObject("Finder").AddComponent<Finder>();
        later = &w.CreateGameObject("Later").AddComponent<Recorder>();
    });
    EXPECT_EQ(finder->found, later);
}

// Of the three listeners, one is active, one sits on an inactive object and one is disabled; the
// last two must hear nothing.
TEST(Lifecycle, FocusLossAndRegainReachActiveComponentsOnly) {
    TestWorld test;
    auto& active = test.Create("Active").AddComponent<FocusListener>();
    GameObject& off = test.Create("Off");
    auto& inactive = off.AddComponent<FocusListener>();
    off.SetActive(false);
    auto& disabled = test.Create("Disabled").AddComponent<FocusListener>();
    disabled.SetEnabled(false);
    test.Frame();
    test.SetFocus(false);
    test.Frame();
    // No frame follows before the check, so the change reaches listeners within the call. The
    // exact list also shows that nothing is sent for the initial state.
    test.SetFocus(true);
    EXPECT_THAT(active.heard, ElementsAre(false, true));
    EXPECT_TRUE(inactive.heard.empty());
    EXPECT_TRUE(disabled.heard.empty());
}

}  // namespace
}  // namespace engine

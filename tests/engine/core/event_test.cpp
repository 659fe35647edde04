// Multicast events and callback fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

TEST(Event, RaisesInOrderWithArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    // Each entry joins a letter, the number and the string, so "a1x" shows both who ran and that
    // both arguments arrived.
    event.Add([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Add([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(1, "x");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1x"));
    EXPECT_EQ(event.ListenerCount(), 2);
}

// The first raise starts with self, kept and victim. Self removes two of them and adds a fourth,
// yet kept must be neither skipped nor called twice. The second raise then sees only kept and
// added.
TEST(Event, ListenersMayChangeTheListWhileItRaises) {
    Event<> event;
    std::vector<std::string> calls;
    // Both tokens are declared before the listener because it captures them by reference. They are
    // filled in by the time Raise first runs it.
    Connection self, victim;
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);                            // removes itself
        event.Remove(victim);                          // and a later listener: not called any more
        event.Add([&] { calls.push_back("added"); });  // called from the next raise on
    });
    event.Add([&] { calls.push_back("kept"); });
    victim = event.Add([&] { calls.push_back("victim"); });
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("self", "kept"));
    calls.clear();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("kept", "added"));
}

TEST(Event, RaisingAgainFromAListenerNests) {
    Event<int> event;
    std::vector<int> calls;
    event.Add([&](int depth) {
        calls.push_back(depth);
        // The guard ends the recursion: raising 1 leads to 2 and then 3, which raises nothing
        // more.
        if (depth < 3) event.Raise(depth + 1);
    });
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

TEST(Event, ConnectionsByTokenAndClear) {
    Event<> event;
    int a = 0, b = 0;
    Connection first = event.Add([&] { ++a; });
    Connection second = event.Add([&] { ++b; });
    EXPECT_TRUE(first.IsConnected());
    EXPECT_TRUE(event.Remove(first));
    // A token works once; a second removal finds nothing and reports false.
    EXPECT_FALSE(event.Remove(first));
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    event.Clear();
    EXPECT_FALSE(second.IsConnected());
    event.Raise();
    EXPECT_EQ(b, 1);
}

TEST(Event, OwnerBoundConnectionEndsWhenTheOwnerIsDestroyed) {
    TestWorld test;
    Event<> event;
    int calls = 0;
    GameObject& owner = test.Create("Owner");
    Connection connection = event.Add(owner, [&] { ++calls; });
    event.Raise();
    owner.SetActive(false);  // an inactive owner still listens
    event.Raise();
    EXPECT_EQ(calls, 2);
    test.world().Destroy(owner);
    // Destroy only requests the destruction, and the frame carries it out. That is what ends the
    // connection, without any call to Remove.
    test.Frame();
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST(Event, OwnerDestroyedDuringARaiseIsNotCalledAfterwards) {
    TestWorld test;
    Event<> event;
    std::vector<std::string> calls;
    GameObject& doomed = test.Create("Doomed");
    event.Add([&] {
        calls.push_back("first");
        // The immediate form is needed here: the owner must be gone before the same raise reaches
        // its listener.
        test.world().DestroyImmediate(doomed);
    });
    event.Add(doomed, [&] { calls.push_back("doomed"); });
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST(Callback, AssignReplacesAndPlusCombines) {
    Callback<int> callback;
    std::vector<std::string> calls;
    EXPECT_FALSE(callback);
    callback(1);  // empty: nothing happens
    callback = [&](int n) { calls.push_back("a" + std::to_string(n)); };
    // Adding keeps the earlier target, so 2 reaches a and b in that order. The plain assignment
    // below drops both, so 3 reaches c alone.
    callback += [&](int n) { calls.push_back("b" + std::to_string(n)); };
    callback(2);
    callback = [&](int n) { calls.push_back("c" + std::to_string(n)); };
    callback(3);
    callback = nullptr;
    callback(4);
    EXPECT_THAT(calls, ElementsAre("a2", "b2", "c3"));
}

}  // namespace
}  // namespace engine

/*
 * Checks the scripted generator, which replays numbers queued by a test in place of random ones.
 * Integers, floats and unit values have separate queues, and a scripted number is clamped into the
 * range the call asks for. When a queue is empty, a strict generator throws, while a lenient one
 * draws from a default generator seeded with zero. Counters record calls of each kind, whether
 * scripted or not.
 */
#include "engine/random/scripted_generator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

TEST(ScriptedRandomGeneratorTest, EachKindPopsItsOwnQueueInOrder) {
    ScriptedRandomGenerator g(/*strict=*/true);
    g.PushInts({3, 1, 4});
    g.PushFloats({2.5f, -1.0f});
    g.PushValues({0.25f, 1.0f});
    // The calls are interleaved on purpose: with one shared queue, or with the queues mixed up,
    // the numbers would come out in the wrong order.
    EXPECT_EQ(g.Range(0, 10), 3);
    EXPECT_EQ(g.Value(), 0.25f);
    EXPECT_EQ(g.Range(-5.0f, 5.0f), 2.5f);
    EXPECT_EQ(g.Range(0, 10), 1);
    EXPECT_EQ(g.Range(-5.0f, 5.0f), -1.0f);
    EXPECT_EQ(g.Value(), 1.0f);
    EXPECT_EQ(g.Range(0, 10), 4);
    EXPECT_EQ(g.PendingInts(), 0);
    EXPECT_EQ(g.PendingFloats(), 0);
    EXPECT_EQ(g.PendingValues(), 0);
    g.PushInts({9});  // later pushes append
    EXPECT_EQ(g.PendingInts(), 1);
    EXPECT_EQ(g.Range(0, 10), 9);
}

TEST(ScriptedRandomGeneratorTest, ScriptedIntsAreClampedIntoTheRange) {
    struct Case {
        int scripted, min, max, expected;
    };
    // The upper bound is excluded, so 10 in [0, 5) becomes 4 and INT_MAX in the full span becomes
    // INT_MAX - 1. An empty or reversed range gives its minimum, as with 100 in [7, 3).
    const Case cases[] = {
        {10, 0, 5, 4},        {5, 0, 5, 4},
        {-3, 0, 5, 0},        {2, 0, 5, 2},
        {0, 7, 7, 7},         {100, 7, 3, 7},
        {INT_MIN, -2, 2, -2}, {INT_MAX, INT_MIN, INT_MAX, INT_MAX - 1},
        {-1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandomGenerator g(true);
        g.PushInts({c.scripted});
        EXPECT_EQ(g.Range(c.min, c.max), c.expected)
            << c.scripted << " in [" << c.min << ", " << c.max << ")";
        EXPECT_EQ(g.PendingInts(), 0) << "every call consumes one scripted value";
    }
}

TEST(ScriptedRandomGeneratorTest, ScriptedFloatsAndValuesAreClamped) {
    struct Case {
        float scripted, a, b, expected;
    };
    // Here both bounds can be reached, and reversed ones are sorted: for (5, 2), 4 stays and 9
    // becomes 5. NaN ends at the lower bound; it needs care because its ordered comparisons are
    // all false, so a plain clamp can let it through.
    const Case cases[] = {
        {0.5f, 0, 1, 0.5f},  {1.0f, 0, 1, 1.0f}, {0.0f, 0, 1, 0.0f}, {3.0f, 0, 1, 1.0f},
        {-3.0f, 0, 1, 0.0f}, {4.0f, 5, 2, 4.0f}, {9.0f, 5, 2, 5.0f}, {NAN, -1, 1, -1.0f},
    };
    for (const Case& c : cases) {
        ScriptedRandomGenerator g(true);
        g.PushFloats({c.scripted});
        EXPECT_EQ(g.Range(c.a, c.b), c.expected) << c.scripted;
    }
    ScriptedRandomGenerator g(true);
    g.PushValues({-0.5f, 0.0f, 0.75f, 1.0f, 1.5f, NAN});
    for (float expected : {0.0f, 0.0f, 0.75f, 1.0f, 1.0f, 0.0f}) EXPECT_EQ(g.Value(), expected);
}

TEST(ScriptedRandomGeneratorTest, EmptyQueueFallsBackToDefaultSeededWithZero) {
    ScriptedRandomGenerator g;
    DefaultRandomGenerator reference(0);
    g.PushInts({42});
    // The scripted 42 must not advance the fallback, or the loop below would be one draw ahead of
    // the reference.
    EXPECT_EQ(g.Range(0, 100), 42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g.Range(0, 100), reference.Range(0, 100));
        EXPECT_EQ(g.Range(-2.0f, 2.0f), reference.Range(-2.0f, 2.0f));
        EXPECT_EQ(g.Value(), reference.Value());
    }
    // Seeding reaches the fallback too, so both streams meet again at the new seed.
    g.Seed(77);
    reference.Seed(77);
    EXPECT_EQ(g.Value(), reference.Value());
}

TEST(ScriptedRandomGeneratorTest, StrictModeThrowsWhenAQueueRunsDry) {
    ScriptedRandomGenerator g(/*strict=*/true);
    g.PushInts({1});
    EXPECT_EQ(g.Range(0, 5), 1);
    // Running dry is reported by an exception and does no lasting harm: the generator serves the
    // value pushed afterwards.
    EXPECT_THROW(g.Range(0, 5), std::logic_error);
    EXPECT_THROW(g.Range(0, 0), std::logic_error);  // even an empty range wants a value
    EXPECT_THROW(g.Range(0.0f, 1.0f), std::logic_error);
    EXPECT_THROW(g.Value(), std::logic_error);
    g.PushValues({0.5f});
    EXPECT_EQ(g.Value(), 0.5f);  // usable again once refilled
}

TEST(ScriptedRandomGeneratorTest, CountersCountEveryCallOfEachKind) {
    ScriptedRandomGenerator g;
    g.PushInts({0, 0});
    for (int i = 0; i < 5; ++i) g.Range(0, 3);  // two scripted, three fallback
    for (int i = 0; i < 2; ++i) g.Range(0.0f, 3.0f);
    g.Value();
    // An empty range still counts as a call, which makes 5 + 1 = 6 integer draws.
    g.Range(4, 4);
    EXPECT_EQ(g.IntDraws(), 6);
    EXPECT_EQ(g.FloatDraws(), 2);
    EXPECT_EQ(g.ValueDraws(), 1);
}

}  // namespace
}  // namespace engine

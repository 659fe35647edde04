/*
 * Checks the default generator's determinism, its integer and float ranges, its unit values and
 * the helper that maps a unit value onto a range. Generators start from fixed seeds, so even the
 * statistical checks see the same numbers on every run. Integer ranges exclude their upper bound,
 * while float ranges and unit values may reach theirs. Some tests compare a generator with a twin
 * of the same seed to show whether a call moved the stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/random/generator.h"

namespace engine {
namespace {

// One mixed sequence of calls, so determinism covers every entry point.
std::vector<double> Draw(DefaultRandomGenerator& g, int rounds) {
    // A double holds each int, float and 32-bit value exactly, so comparing two of these vectors
    // compares the draws without rounding. The literal types select the integer or the float
    // overload of Range.
    std::vector<double> out;
    for (int i = 0; i < rounds; ++i) {
        out.push_back(g.Range(0, 1000));
        out.push_back(g.Range(-1.0f, 1.0f));
        out.push_back(g.Value());
        out.push_back(g.NextU32());
    }
    return out;
}

TEST(DefaultRandomGeneratorTest, SameSeedSameStream) {
    for (uint32_t seed : {0u, 1u, 42u, 0xFFFFFFFFu}) {
        DefaultRandomGenerator a(seed);
        DefaultRandomGenerator b(seed);
        EXPECT_EQ(Draw(a, 50), Draw(b, 50)) << seed;
        // Reseeding restarts the stream.
        DefaultRandomGenerator c(seed);
        const std::vector<double> first = Draw(c, 20);
        // Moves the stream on from where `first` ended, so the match below can come only from
        // reseeding.
        Draw(c, 7);
        c.Seed(seed);
        EXPECT_EQ(Draw(c, 20), first) << seed;
    }
}

TEST(DefaultRandomGeneratorTest, DifferentSeedsDiverge) {
    const uint32_t seeds[] = {0u, 1u, 2u, 3u, 1000u, 0x80000000u};
    std::vector<std::vector<double>> streams;
    for (uint32_t seed : seeds) {
        DefaultRandomGenerator g(seed);
        streams.push_back(Draw(g, 8));
    }
    // Starting j at i + 1 compares each pair once: six seeds give 15 comparisons of 32 values
    // each.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        for (std::size_t j = i + 1; j < streams.size(); ++j) EXPECT_NE(streams[i], streams[j]);
    }
}

struct IntRange {
    int min, max;
};

TEST(DefaultRandomGeneratorTest, IntRangeStaysInsideAndCoversEveryValue) {
    const IntRange cases[] = {{0, 1}, {0, 2}, {0, 10}, {-3, 4}, {5, 12}, {-100, -97}, {0, 37}};
    DefaultRandomGenerator g(7);
    for (const IntRange& c : cases) {
        // One counter per value of the half-open range. For {-3, 4} that is 7 counters, and the
        // value -3 lands in slot 0.
        std::vector<int> counts(static_cast<std::size_t>(c.max - c.min), 0);
        const int draws = 2000 * (c.max - c.min);
        for (int i = 0; i < draws; ++i) {
            const int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);  // max is never returned
            ++counts[static_cast<std::size_t>(v - c.min)];
        }
        // Every value appears, and none is far from its expected share (2000 +- ~6 sigma).
        for (std::size_t k = 0; k < counts.size(); ++k) {
            // With 2000 expected hits, the standard deviation of a count is at most about
            // sqrt(2000) = 45, so a margin of 300 is wide for a fair generator yet still catches a
            // biased one.
            EXPECT_GT(counts[k], 1700) << "value " << c.min + static_cast<int>(k);
            EXPECT_LT(counts[k], 2300) << "value " << c.min + static_cast<int>(k);
        }
    }
}

TEST(DefaultRandomGeneratorTest, IntRangeHandlesExtremeSpans) {
    // The width of the first range, 2^32 - 1, does not fit in an int, so computing max - min in
    // int would overflow. The last two ranges hold a single value each.
    const IntRange cases[] = {{INT_MIN, INT_MAX},
                              {INT_MIN, 0},
                              {0, INT_MAX},
                              {INT_MAX - 1, INT_MAX},
                              {INT_MIN, INT_MIN + 1}};
    DefaultRandomGenerator g(3);
    for (const IntRange& c : cases) {
        bool sawNegative = false, sawPositive = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            sawNegative |= v < 0;
            sawPositive |= v > 0;
        }
        // The full span is the one case here with values on both sides of zero, so the sign check
        // is limited to it.
        if (c.min == INT_MIN && c.max == INT_MAX) {
            EXPECT_TRUE(sawNegative && sawPositive);
        }
    }
}

TEST(DefaultRandomGeneratorTest, EmptyIntRangeReturnsMinWithoutDrawing) {
    // A maximum equal to or below the minimum counts as empty; reversed bounds are not swapped as
    // they are for floats.
    const IntRange cases[] = {{5, 5}, {5, -3}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const IntRange& c : cases) {
        DefaultRandomGenerator g(11);
        DefaultRandomGenerator reference(11);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(g.Range(c.min, c.max), c.min);
        // After ten empty calls the next raw value must equal the first one of the untouched twin.
        EXPECT_EQ(g.NextU32(), reference.NextU32()) << "the stream must not advance";
    }
}

TEST(DefaultRandomGeneratorTest, ValueIsOnTheInclusive24BitGrid) {
    DefaultRandomGenerator g(99);
    double sum = 0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The factor is 2^24. Multiplying a float by a power of two here only changes its
        // exponent, so no rounding can hide a value off the grid. A value of 1 scales to 16777216
        // and passes too.
        const float scaled = v * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << "not a multiple of 2^-24: " << v;
        sum += v;
    }
    // The mean of 200000 uniform values has a standard deviation of about 0.00065, so 0.005 leaves
    // ample room.
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
}

TEST(DefaultRandomGeneratorTest, FloatRangeStaysInsideEitherOrder) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0, 1}, {-5, 5}, {2, 2}, {10, -10}, {1e-3f, 2e-3f}, {-1e6f, 1e6f}};
    DefaultRandomGenerator g(5);
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            const float v = g.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The tolerance is two percent of the width. For {2, 2} that is zero, and the small
        // constant keeps the tolerance positive.
        EXPECT_NEAR(sum / 20000, (double(lo) + hi) / 2, (double(hi) - lo) * 0.02 + 1e-9);
    }
}

TEST(MapUnitToRangeTest, EndpointsAreExactAndResultsStayInside) {
    struct Case {
        float t, a, b, expected;
    };
    // The unit value runs from the smaller bound to the larger whichever comes first, so 0 with
    // (7, -3) gives -3. Inside, 0.5 on (-3, 7) gives -3 + 0.5 * 10 = 2, and inputs outside 0 to 1
    // are clamped. The comparison is exact, so rounding in b - a must not shift an endpoint.
    const Case cases[] = {
        {0.0f, -3.0f, 7.0f, -3.0f}, {1.0f, -3.0f, 7.0f, 7.0f}, {0.5f, -3.0f, 7.0f, 2.0f},
        {0.0f, 7.0f, -3.0f, -3.0f}, {1.0f, 7.0f, -3.0f, 7.0f}, {1.0f, 0.1f, 0.7f, 0.7f},
        {1.0f, -1e-8f, 0.3f, 0.3f}, {0.0f, 0.3f, 0.3f, 0.3f},  {1.0f, 0.3f, 0.3f, 0.3f},
        {-1.0f, 0.0f, 1.0f, 0.0f},  {2.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(MapUnitToRange(c.t, c.a, c.b), c.expected) << c.t;
    // Just below 1 never rounds past the upper bound.
    const float below = std::nextafter(1.0f, 0.0f);
    for (float hi : {0.7f, 1e7f, 3.3f}) EXPECT_LE(MapUnitToRange(below, 0.1f, hi), hi);
}

}  // namespace
}  // namespace engine

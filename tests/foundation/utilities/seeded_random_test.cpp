// The seeded subtractive generator against known draws.
#include <climits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/utilities/seeded_random.h"

namespace Pellbrook::Utilities {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each call builds its own generator, so a sequence depends only on the seed and two calls can be
// compared directly.
std::vector<int32_t> RawDraws(int32_t seed, int count) {
    SeededRandom random(seed);
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Next());
    return draws;
}

TEST(SeededRandom, SeedOneSamples) {
    SeededRandom random(1);
    EXPECT_DOUBLE_EQ(random.Sample(), 0.24866858415709278);
    EXPECT_DOUBLE_EQ(random.Sample(), 0.11074397718102856);
    EXPECT_DOUBLE_EQ(random.Sample(), 0.46701067987224587);
}

TEST(SeededRandom, RawDrawsOfTheExtremeSeeds) {
    // Three draws are needed: seed 0 and the extreme seeds agree on the first two and differ only
    // in the third, 1649316166 against 1649316172.
    EXPECT_THAT(RawDraws(0, 3), ElementsAre(1559595546, 1755192844, 1649316166));
    // |seed| wraps for both ends of the range; the smallest maps to M.
    EXPECT_THAT(RawDraws(INT32_MAX, 3), ElementsAre(1559595546, 1755192844, 1649316172));
    // INT32_MIN has no positive counterpart in 32 bits, so it cannot simply be negated; it shares
    // the sequence of INT32_MAX.
    EXPECT_THAT(RawDraws(INT32_MIN, 3), ElementsAre(1559595546, 1755192844, 1649316172));
}

TEST(SeededRandom, ANegativeSeedDrawsAsItsMagnitude) {
    EXPECT_EQ(RawDraws(-12345, 60), RawDraws(12345, 60));
}

TEST(SeededRandom, DrawsStayBelowMAndSamplesBelowOne) {
    SeededRandom random(987654321);
    for (int i = 0; i < 10000; ++i) {
        const double sample = random.Sample();
        EXPECT_GE(sample, 0.0);
        EXPECT_LT(sample, 1.0);
    }
}

TEST(SeededRandom, BonusShopMultipliersForTheFirstSeeds) {
    // Next(1, 2), Next(2, 4), Next(2, 5), one generator per seed.
    const std::vector<std::vector<int>> expected{{1, 2, 3}, {1, 2, 2}, {1, 3, 4}, {1, 3, 3}};
    for (int seed = 1; seed <= 4; ++seed) {
        SeededRandom random(seed);
        // A braced list evaluates its elements from left to right, which fixes the order of the
        // draws. Next(1, 2) can only answer 1 but still uses up a sample: for seed 1 the third
        // sample, 0.467, gives 2 + 1 = 3, where the second, 0.111, would give 2.
        const std::vector<int> got{random.Next(1, 2), random.Next(2, 4), random.Next(2, 5)};
        EXPECT_THAT(got, ElementsAreArray(expected[static_cast<size_t>(seed - 1)]))
            << "seed " << seed;
    }
}

TEST(SeededRandom, NextScalesTheSampleOverTheRange) {
    SeededRandom random(9);
    EXPECT_EQ(random.Next(0, 100), 42);
    SeededRandom again(9);
    // The same sample is scaled over a width of 100 and truncated to 42 before the lower bound is
    // added, giving -8.
    EXPECT_EQ(again.Next(-50, 50), 42 - 50);
    // An empty range answers its lower bound.
    EXPECT_EQ(again.Next(7, 7), 7);
}

}  // namespace
}  // namespace Pellbrook::Utilities

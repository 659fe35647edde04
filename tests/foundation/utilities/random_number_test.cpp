// Chance rolls, picks and the shuffle over the shared generator.
#include <algorithm>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "engine/random/scripted_generator.h"
#include "foundation/utilities/helper.h"
#include "foundation/utilities/random_number.h"

namespace Pellbrook::Utilities {
namespace {

using engine::ScopedRandomGenerator;
using engine::ScriptedRandomGenerator;
using ::testing::ElementsAre;

// Installs a strict scripted generator: a draw nobody scripted fails the test.
struct Scripted {
    // This member must stay above the reference below it: members are initialised in declaration
    // order, and the reference is bound to the generator this scope installs.
    ScopedRandomGenerator scope{std::make_unique<ScriptedRandomGenerator>(true)};
    ScriptedRandomGenerator& generator = static_cast<ScriptedRandomGenerator&>(scope.Installed());
};

struct ProbabilityCase {
    float p;
    // How many of the draws 0 to 99 pass. A draw r passes when r / 100 is at most p, so 0.1 lets 0
    // to 10 through, which is 11 draws, and a chance of 0 still passes on r = 0.
    int passes;
};

TEST(RandomNumber, CheckProbabilityPassesFor_p_AtLeast_rOver100) {
    const ProbabilityCase cases[] = {{0, 1}, {0.1f, 11}, {0.5f, 51}, {0.99f, 100}, {1, 100}};
    for (const ProbabilityCase& c : cases) {
        // A new generator for each case starts with an empty script and a draw count of zero,
        // which the check for exactly 100 draws relies on.
        Scripted scripted;
        for (int r = 0; r < 100; ++r) scripted.generator.PushInts({r});
        int passes = 0;
        for (int r = 0; r < 100; ++r) passes += RandomNumber::CheckProbability(c.p) ? 1 : 0;
        EXPECT_EQ(passes, c.passes) << "p = " << c.p;
        EXPECT_EQ(scripted.generator.IntDraws(), 100);
    }
}

TEST(RandomNumber, ProbabilityAndSideComeFromOneDrawEach) {
    Scripted scripted;
    scripted.generator.PushInts({37});
    EXPECT_FLOAT_EQ(RandomNumber::GetProbability(), 0.37f);
    // The two values sit on either side of the switch: 0.5 already counts as positive, 0.49 is
    // still negative.
    scripted.generator.PushValues({0.5f, 0.49f});
    EXPECT_EQ(RandomNumber::GetRandomPositiveNegative(), 1);
    EXPECT_EQ(RandomNumber::GetRandomPositiveNegative(), -1);
}

TEST(RandomNumber, IntegerRangesExcludeTheTopAndFloatRangesIncludeIt) {
    // Real draws are used here because the integer limits must hold for whatever the generator
    // yields, not for chosen values.
    engine::ScopedRandomGenerator seeded(7u);
    for (int i = 0; i < 200; ++i) {
        const int n = RandomNumber::GetNextRandomNumber(3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
        const int m = RandomNumber::GetNextRandomNumber(-2, 2);
        EXPECT_GE(m, -2);
        EXPECT_LT(m, 2);
    }
    Scripted scripted;
    // Each scripted 9 lies above the range asked for and comes back as that range's top: 2, 3 and
    // 5. The single-argument form starts at 0, and the vector form reads x as the bottom and y as
    // the top.
    scripted.generator.PushFloats({9, 9, 9});
    EXPECT_FLOAT_EQ(RandomNumber::GetNextRandomNumber(2.0f), 2.0f);
    EXPECT_FLOAT_EQ(RandomNumber::GetNextRandomNumber(1.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(RandomNumber::GetNextRandomNumber(engine::Vec2{4, 5}), 5.0f);
}

TEST(RandomNumber, RandomElementIsTheDrawnIndexAndAnEmptyListGivesNoneWithoutDrawing) {
    Scripted scripted;
    std::vector<int> list{10, 20, 30};
    scripted.generator.PushInts({2});
    int* picked = RandomNumber::GetRandomElement(list);
    ASSERT_NE(picked, nullptr);
    // Addresses are compared because the result points into the caller's list and is not a copy;
    // it is valid only as long as the list's storage is.
    EXPECT_EQ(picked, &list[2]);

    std::vector<int> empty;
    EXPECT_EQ(RandomNumber::GetRandomElement(empty), nullptr);
    // The count is still the one draw of the first pick, so the empty list was answered before the
    // generator was asked.
    EXPECT_EQ(scripted.generator.IntDraws(), 1);
}

TEST(RandomNumber, SetSeedLeavesTheSharedGeneratorAlone) {
    engine::DefaultRandomGenerator reference(11u);
    const int expected = reference.Range(0, 1000000);
    engine::ScopedRandomGenerator seeded(11u);
    RandomNumber::SetSeed("level 4");
    // The shared generator is seeded like the reference and must still give the reference's first
    // value. Had SetSeed reseeded it or drawn from it, the two would differ.
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST(Shuffle, DrawsFromTheEndAndSwapsEachDrawWithTheShrinkingTail) {
    Scripted scripted;
    // n = 4: k = 1 swaps 1 and 3; n = 3: k = 0 swaps 0 and 2; n = 2: k = 1 keeps.
    scripted.generator.PushInts({1, 0, 1});
    std::vector<char> list{'a', 'b', 'c', 'd'};
    Helper::Shuffle(list);
    // Step by step: a b c d becomes a d c b, then c d a b, and the last draw swaps an element with
    // itself.
    EXPECT_THAT(list, ElementsAre('c', 'd', 'a', 'b'));
    EXPECT_EQ(scripted.generator.IntDraws(), 3);
    EXPECT_EQ(scripted.generator.PendingInts(), 0);
}

TEST(Shuffle, MakesOneDrawFewerThanTheCount) {
    for (int count : {0, 1, 2, 5, 9}) {
        // Built without the strict flag, because this test scripts no values and only counts the
        // draws.
        engine::ScopedRandomGenerator scope(std::make_unique<ScriptedRandomGenerator>());
        auto& generator = static_cast<ScriptedRandomGenerator&>(scope.Installed());
        std::vector<int> list(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) list[static_cast<size_t>(i)] = i;
        Helper::Shuffle(list);
        EXPECT_EQ(generator.IntDraws(), count > 1 ? count - 1 : 0) << "count " << count;
        // Sorting must bring back 0 to count - 1, which shows that the shuffle neither loses nor
        // duplicates an element.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < count; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
    }
}

}  // namespace
}  // namespace Pellbrook::Utilities

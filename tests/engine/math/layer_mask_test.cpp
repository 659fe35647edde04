/*
 * Checks a 32-bit set of layers in which layer n is bit n. Valid layers run from 0 to 31; other
 * numbers are ignored when added or removed and are never members. With and Without return a new
 * mask, so calls can be chained on temporaries.
 */
#include "engine/math/layer_mask.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

// Covers both sides of the range and the extremes of int. Shifting a 32-bit value by such amounts
// is undefined in C++, so the range must be checked before the shift.
const int kInvalidLayers[] = {-1, 32, 33, 100, INT_MIN, INT_MAX};

TEST(LayerMaskTest, OutOfRangeLayersAreNeverMembers) {
    for (int layer : kInvalidLayers) {
        EXPECT_FALSE(LayerMask::Everything().Contains(layer)) << layer;
        EXPECT_EQ(LayerMask::Nothing().With(layer), LayerMask::Nothing()) << layer;
        EXPECT_EQ(LayerMask::Everything().Without(layer), LayerMask::Everything()) << layer;
    }
    EXPECT_EQ(LayerMask::FromLayers({-1, 3, 32, 40}), LayerMask::FromLayers({3}));
}

TEST(LayerMaskTest, EveryValidLayerHasItsOwnBit) {
    for (int layer = 0; layer < 32; ++layer) {
        const LayerMask only = LayerMask::Nothing().With(layer);
        EXPECT_EQ(only.value, 1u << layer);
        for (int other = 0; other < 32; ++other) {
            EXPECT_EQ(only.Contains(other), other == layer);
        }
        EXPECT_TRUE(LayerMask::Everything().Contains(layer));
        EXPECT_FALSE(LayerMask::Nothing().Contains(layer));
        EXPECT_FALSE(LayerMask::Everything().Without(layer).Contains(layer));
        EXPECT_EQ(LayerMask::Everything().Without(layer), ~only);
    }
}

TEST(LayerMaskTest, SetOperators) {
    const LayerMask a = LayerMask::FromLayers({0, 4, 31});
    const LayerMask b = LayerMask::FromLayers({4, 8});
    EXPECT_EQ(a | b, LayerMask::FromLayers({0, 4, 8, 31}));
    EXPECT_EQ(a & b, LayerMask::FromLayers({4}));
    // Layers 31, 4 and 0 give 0x80000000 + 0x10 + 0x1.
    EXPECT_EQ(a.value, 0x80000011u);
    EXPECT_EQ((~a & a), LayerMask::Nothing());
    EXPECT_EQ((~a | a), LayerMask::Everything());
    EXPECT_EQ(a.With(4), a);     // already present
    EXPECT_EQ(b.Without(0), b);  // already absent
    EXPECT_EQ(LayerMask{}, LayerMask::Nothing());
    // Also proves that FromLayers works at compile time: 2 + 4 = 6.
    static_assert(LayerMask::FromLayers({1, 2}).value == 6u);
}

}  // namespace
}  // namespace engine

/*
 * Covers the 2D rectangle and the 3D box, whose edge rules differ on purpose in these
 * expectations. A Rect is given by corner and size, excludes its maximum edges and overlaps only
 * where interiors meet. A Bounds is given by centre and half size, includes its faces and
 * intersects on mere contact. Most coordinates are exactly representable in float, which is why
 * results are compared with EXPECT_EQ and no tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(RectTest, AccessorsAndMinMaxRect) {
    // The arguments are x, y, width and height, so the maxima are 1 + 4 = 5 and 2 + 6 = 8.
    // MinMaxRect takes the two corners instead.
    const Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.XMin(), 1.0f);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMin(), 2.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vec2(3, 5));
    EXPECT_EQ(r.Size(), Vec2(4, 6));
    EXPECT_EQ(r.Min(), Vec2(1, 2));
    EXPECT_EQ(r.Max(), Vec2(5, 8));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_NE(Rect::MinMaxRect(1, 2, 5, 9), r);
}

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // Minimum edges count and maximum edges do not, so a point on the edge shared by two adjacent
    // rectangles belongs to just one of them.
    const Case cases[] = {
        {{0, 0}, true},    {{5, 2}, true},    {{9.999f, 4.999f}, true}, {{10, 2}, false},
        {{5, 5}, false},   {{10, 5}, false},  {{-0.001f, 2}, false},    {{5, -0.001f}, false},
        {{0, 4.9f}, true}, {{9.9f, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    // The point lies between x = -2 and 0, so it would be inside if the corners were swapped into
    // order. They are not.
    EXPECT_FALSE(Rect(0, 0, -2, 3).Contains(Vec2{-1, 1}));  // negative size holds nothing
    EXPECT_FALSE(Rect{}.Contains(Vec2{}));                  // nor does an empty rect
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    const Rect r{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool overlaps;
    };
    // The last entry spans y from -4 to 0 and only touches the edge of r, which does not count as
    // overlap.
    const Case cases[] = {
        {{5, 5, 10, 10}, true},     {{2, 2, 1, 1}, true},    {{-5, -5, 30, 30}, true},
        {{10, 0, 5, 5}, false},     {{0, 10, 5, 5}, false},  {{-5, 0, 5, 5}, false},
        {{9.9f, 9.9f, 1, 1}, true}, {{20, 20, 1, 1}, false}, {{3, -4, 1, 4}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << "symmetric";
    }
}

TEST(BoundsTest, MinMaxSizeAndConstruction) {
    // The second vector holds half sizes: centre 1 with extent 1 spans 0 to 2 on x, and the full
    // size is twice the extents.
    const Bounds b{{1, 2, 3}, {1, 2, 3}};
    EXPECT_EQ(b.Min(), Vec3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vec3(2, 4, 6));
    EXPECT_EQ(b.Size(), Vec3(2, 4, 6));
    EXPECT_EQ(Bounds::FromMinMax(Vec3{0, 0, 0}, Vec3{2, 4, 6}), b);
    EXPECT_EQ(Bounds::FromCenterSize(Vec3{1, 2, 3}, Vec3{2, 4, 6}), b);
    Bounds c;
    // The centre is the midpoint, (-1 + 3) / 2 = 1 on x, and the extent is half the span, 4 / 2 =
    // 2.
    c.SetMinMax(Vec3{-1, -1, -1}, Vec3{3, 1, 1});
    EXPECT_EQ(c.center, Vec3(1, 0, 0));
    EXPECT_EQ(c.extents, Vec3(2, 1, 1));
}

TEST(BoundsTest, ContainsIsInclusiveOnFaces) {
    const Bounds b = Bounds::FromMinMax(Vec3{0, 0, 0}, Vec3{1, 2, 3});
    struct Case {
        Vec3 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},          {{1, 2, 3}, true},       {{0.5f, 1, 1.5f}, true},
        {{1, 0, 3}, true},          {{1.001f, 1, 1}, false}, {{0.5f, -0.001f, 1}, false},
        {{0.5f, 1, 3.001f}, false}, {{-1, -1, -1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    // The same box is carried through all the steps, so each expectation depends on the calls
    // before it.
    Bounds b = Bounds::FromMinMax(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    b.Encapsulate(Vec3{0.5f, 0.5f, 0.5f});  // already inside: unchanged
    EXPECT_EQ(b, Bounds::FromMinMax(Vec3{0, 0, 0}, Vec3{1, 1, 1}));
    b.Encapsulate(Vec3{3, -1, 0.5f});
    EXPECT_EQ(b.Min(), Vec3(0, -1, 0));
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));
    b.Encapsulate(Bounds::FromMinMax(Vec3{-2, 0, 0}, Vec3{0, 0, 5}));
    EXPECT_EQ(b.Min(), Vec3(-2, -1, 0));
    EXPECT_EQ(b.Max(), Vec3(3, 1, 5));
    // The amount is added to the whole size, so each face moves by half of it: x goes from [-2, 3]
    // to [-3, 4].
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), Vec3(-3, -2, -1));
    EXPECT_EQ(b.Max(), Vec3(4, 2, 6));
    // A negative amount shrinks the box: z drops from 7 to 5 while x and y keep their size.
    b.Expand(Vec3{0, 0, -2});
    EXPECT_EQ(b.Size(), Vec3(7, 4, 5));
}

TEST(BoundsTest, IntersectsCountsTouchingFaces) {
    const Bounds b = Bounds::FromMinMax(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    struct Case {
        Bounds other;
        bool intersects;
    };
    // Contact at a face or a single corner is enough, unlike Rect::Overlaps, where it is not.
    const Case cases[] = {
        {Bounds::FromMinMax(Vec3{0.5f, 0.5f, 0.5f}, Vec3{2, 2, 2}), true},
        {Bounds::FromMinMax(Vec3{1, 0, 0}, Vec3{2, 1, 1}), true},  // shared face
        {Bounds::FromMinMax(Vec3{1, 1, 1}, Vec3{2, 2, 2}), true},  // shared corner
        {Bounds::FromMinMax(Vec3{1.01f, 0, 0}, Vec3{2, 1, 1}), false},
        {Bounds::FromMinMax(Vec3{0, 0, -3}, Vec3{1, 1, -0.01f}), false},
        {Bounds::FromMinMax(Vec3{-5, -5, -5}, Vec3{5, 5, 5}), true},  // contains
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.Intersects(c.other), c.intersects);
        EXPECT_EQ(c.other.Intersects(b), c.intersects);
    }
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    const Bounds b = Bounds::FromMinMax(Vec3{0, 0, 0}, Vec3{2, 2, 2});
    struct Case {
        Vec3 p, closest;
        float sqrDistance;
    };
    // Each coordinate is clamped to the box separately. (4, 5, 6) clamps to (2, 2, 2), leaving
    // offsets 2, 3 and 4 and a squared distance of 29. A point inside is its own closest point, at
    // distance 0.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0},          {{3, 1, 1}, {2, 1, 1}, 1}, {{-1, -1, 1}, {0, 0, 1}, 2},
        {{4, 5, 6}, {2, 2, 2}, 4 + 9 + 16}, {{2, 2, 2}, {2, 2, 2}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.ClosestPoint(c.p), c.closest);
        EXPECT_EQ(b.SqrDistance(c.p), c.sqrDistance);
    }
}

}  // namespace
}  // namespace engine

// Paths walked by arc length: straight and curved, relative and incremental.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/testing/test_world.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

using testing::TestWorld;

TEST(TweenPathTest, ProgressIsAShareOfTheLength) {
    // Segments of length 1 and 3.
    TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 4);
    EXPECT_TRUE(ApproximatelyEqual(path.At(0.25f), {1, 0, 0}));
    EXPECT_TRUE(ApproximatelyEqual(path.At(0.5f), {1, 1, 0}));
    EXPECT_TRUE(ApproximatelyEqual(path.At(1), {1, 3, 0}));
    EXPECT_TRUE(ApproximatelyEqual(path.At(-1), {0, 0, 0}));
    // Repeated points add nothing.
    TweenPath repeated({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, PathType::CatmullRom);
    EXPECT_FLOAT_EQ(repeated.Length(), 2);
    EXPECT_TRUE(ApproximatelyEqual(repeated.At(0.5f), {1, 0, 0}, 1e-4f));
    EXPECT_TRUE(ApproximatelyEqual(TweenPath({}, PathType::Linear).At(0.5f), {}));
}

// Distance walked (summed over frames) against the share of time gone, for a
// linear-eased path tween; the worst gap as a share of the whole walk.
float WorstSpeedGap(PathType type, const std::vector<Vec3>& waypoints, Vec3* end) {
    constexpr int kFrames = 1000;
    TestWorld test(1.0 / kFrames);
    Transform& t = test.Create("Walker").transform();
    Tweens::Path(t, waypoints, 1, type).SetEase(Ease::Linear);
    std::vector<float> walked{0};
    Vec3 previous = t.Position();
    for (int i = 0; i <= kFrames; ++i) {  // a frame past the end
        test.Frame();
        walked.push_back(walked.back() + Distance(previous, t.Position()));
        previous = t.Position();
    }
    *end = t.Position();
    float worst = 0;
    for (int i = 0; i <= kFrames; ++i) {
        const float share = std::min(1.0f, static_cast<float>(i + 1) / kFrames);
        worst = std::max(worst, std::abs(walked[i + 1] / walked.back() - share));
    }
    return worst;
}

TEST(PathTweenTest, ConstantSpeedOverUnequalSegments) {
    // Segments of 1, 3 and 0.5 from the start at the origin.
    const std::vector<Vec3> waypoints{{1, 0, 0}, {1, 3, 0}, {1, 3, 0.5f}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Vec3 end;
        EXPECT_LT(WorstSpeedGap(type, waypoints, &end), 0.005f)
            << "type " << static_cast<int>(type);
        EXPECT_TRUE(ApproximatelyEqual(end, {1, 3, 0.5f}, 1e-4f));
    }
    // Straight: the quarter point of the length is the first corner.
    TestWorld test(0.25);
    Transform& t = test.Create("Walker").transform();
    Tweens::Path(t, {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(t.Position(), {1, 0, 0}, 1e-5f));
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(t.Position(), {1, 1, 0}, 1e-5f));
}

TEST(PathTweenTest, CurvedPathPassesThroughEveryWaypoint) {
    TestWorld test(1.0 / 400);
    Transform& t = test.Create("Walker").transform();
    const std::vector<Vec3> waypoints{{2, 0, 0}, {2, 2, 0}, {0, 3, 1}};
    Tweens::Path(t, waypoints, 1, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<float> nearest(waypoints.size(), 1e9f);
    for (int i = 0; i < 401; ++i) {
        test.Frame();
        for (std::size_t w = 0; w < waypoints.size(); ++w) {
            nearest[w] = std::min(nearest[w], Distance(t.Position(), waypoints[w]));
        }
    }
    for (float distance : nearest) EXPECT_LT(distance, 0.02f);
}

TEST(PathTweenTest, RelativeWaypointsAndIncrementalLoops) {
    TestWorld test(0.25);
    Transform& t = test.Create("Walker").transform();
    t.SetPosition({5, 0, 0});
    Tweens::Path(t, {{1, 0, 0}, {1, 1, 0}}, 1)
        .SetEase(Ease::Linear)
        .SetRelative()
        .SetLoops(2, LoopType::Incremental);
    test.Frames(6);  // half-way through the second loop
    EXPECT_TRUE(ApproximatelyEqual(t.Position(), {7, 1, 0}, 1e-5f));
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(t.Position(), {7, 2, 0}, 1e-5f));
}

}  // namespace
}  // namespace engine

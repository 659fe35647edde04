// Camera projection, screen conversions, the main camera and depth requests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_depth_texture.h"
#include "engine/render/screen_settings.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Where a test camera stands and how it is turned, in degrees about each axis.
struct Pose {
    Vec3 position;
    Vec3 euler;
};

Camera& MakeCamera(TestWorld& test, Pose pose, bool orthographic) {
    GameObject& object = test.Create("Camera");
    object.transform().SetPosition(pose.position);
    object.transform().SetEulerAngles(pose.euler);
    // Both the field of view and the orthographic size are set whichever projection is chosen, so
    // a projection reading the wrong one would get a plausible but different number and fail the
    // checks.
    return object.AddComponent<Camera>([&](Camera& c) {
        c.m_Orthographic = orthographic;
        c.m_FieldOfView = 50.0f;
        c.m_OrthographicSize = 7.0f;
    });
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both projections, several poses, points on and off screen, in front of
// and behind the camera: the screen point and its depth lead back to the
// point, and the screen point agrees with the drawing matrices.
class RoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(RoundTrip, ScreenPointAndDepthLeadBackToTheWorldPoint) {
    const bool orthographic = GetParam();
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 12, -12}, {40, 0, 0}},
        {{-3, 5, 8}, {10, 135, 20}},
    };
    const Vec3 points[] = {{0, 0, 10}, {4, -2, 25}, {-30, 15, 80}, {1, 1, -5}, {0.5f, 9, 3}};
    for (const Pose& pose : poses) {
        // A new world per pose keeps cameras and screen settings from carrying over to the next
        // one.
        TestWorld test;
        // The checks below repeat 1280 and 720 as literals, so the two must change together.
        test.world().System<ScreenSettings>().SetSize(1280, 720);
        Camera& camera = MakeCamera(test, pose, orthographic);
        // The matrices apply from right to left: world to camera space first, then the projection.
        const Mat4 clipFromWorld = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        for (Vec3 point : points) {
            SCOPED_TRACE(::testing::Message() << "pose y " << pose.euler.y << " point " << point.x
                                              << "," << point.y << "," << point.z);
            const Vec3 screen = camera.WorldToScreenPoint(point);
            // The z of a screen point carries the depth along the view axis. It is negative behind
            // the camera, and that sign is what lets such points find their way back.
            ExpectNear(camera.ScreenToWorldPoint(screen), point, 1e-3f);

            const Vec3 view = camera.WorldToCameraMatrix().MultiplyPoint3x4(point);
            EXPECT_NEAR(screen.z, view.z, 1e-4f);
            if (view.z <= 0) continue;  // the matrices agree only in front
            const Vec4 clip = clipFromWorld * ToVec4(point, 1.0f);
            // Dividing by w gives a coordinate from -1 to 1 across the frame, which is then mapped
            // to pixels: 0 becomes 0.5 * 1280 = 640. The tolerance is in pixels, hence looser than
            // the others.
            EXPECT_NEAR(screen.x, (clip.x / clip.w + 1) * 0.5f * 1280, 0.05f);
            EXPECT_NEAR(screen.y, (clip.y / clip.w + 1) * 0.5f * 720, 0.05f);
        }
    }
}

// The parameter says whether the camera is orthographic, so false runs the perspective case.
INSTANTIATE_TEST_SUITE_P(Projections, RoundTrip, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "Orthographic" : "Perspective";
                         });

// Known answers for a camera at the origin looking along +z on a 200 x 100
// screen: the frame edges are where the field of view or size says.
TEST(Camera, ScreenEdgesFollowFieldOfViewAndOrthographicSize) {
    TestWorld test;
    test.world().System<ScreenSettings>().SetSize(200, 100);
    Camera& camera = test.Create("Camera").AddComponent<Camera>();
    camera.m_FieldOfView = 90.0f;  // tan 45 = 1: half height = depth, half width = 2 x depth
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {100, 50, 10}, 1e-3f);
    // At depth 10 the half height is 10 and, with an aspect of 200 / 100 = 2, the half width is
    // 20. This point is therefore the top right corner, and its negation below lands on pixel (0,
    // 0) at the bottom left.
    ExpectNear(camera.WorldToScreenPoint({20, 10, 10}), {200, 100, 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({-20, -10, 10}), {0, 0, 10}, 1e-3f);
    // Viewport coordinates run from 0 to 1: x = 10 is half of the half width 20, so (0.5 + 1) / 2
    // = 0.75. Depth stays in world units.
    ExpectNear(camera.WorldToViewportPoint({10, 0, 10}), {0.75f, 0.5f, 10}, 1e-5f);

    camera.m_Orthographic = true;
    // The size is half the visible height, so the half width is 5 * 2 = 10. The same x and y must
    // land on the same pixel at depth 3 and at depth 300.
    camera.m_OrthographicSize = 5.0f;
    ExpectNear(camera.WorldToScreenPoint({10, 5, 3}), {200, 100, 3}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({10, 5, 300}), {200, 100, 300}, 1e-3f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

TEST(Camera, ScreenRayThroughTheCentreRunsAlongTheForwardAxis) {
    for (bool orthographic : {false, true}) {
        TestWorld test;
        Camera& camera = MakeCamera(test, {{2, 10, -6}, {35, -60, 0}}, orthographic);
        const Transform& t = camera.transform();
        const ScreenSettings& screen = test.world().System<ScreenSettings>();
        // The centre is computed from the current screen size, because this test leaves the
        // default in place.
        const CameraRay ray = camera.ScreenPointToRay(
            {static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2});
        ExpectNear(ray.direction, t.Forward(), 1e-5f);
        // Rays begin on the near plane, not at the camera itself, so a point at distance 20 along
        // the ray is 20 plus the near distance from the camera.
        ExpectNear(ray.origin, t.Position() + t.Forward() * camera.m_NearClipPlane, 1e-4f);
        ExpectNear(ray.GetPoint(20), t.Position() + t.Forward() * (20 + camera.m_NearClipPlane),
                   1e-3f);
    }
}

TEST(Camera, PerspectiveRaysSpreadFromTheCameraAndHitWhatProjectsThere) {
    TestWorld test;
    Camera& camera = MakeCamera(test, {{0, 12, -12}, {40, 0, 0}}, false);
    const Vec3 target{3, 0, 4};
    const Vec3 screen = camera.WorldToScreenPoint(target);
    // Only the pixel is passed on. The depth is dropped, so the ray has to find the target by its
    // direction alone.
    const CameraRay ray = camera.ScreenPointToRay({screen.x, screen.y});
    const Vec3 fromCamera = (target - camera.transform().Position()).Normalized();
    ExpectNear(ray.direction, fromCamera, 1e-4f);
    // The ray starts on the near plane but on the line from the camera to the target, so walking
    // the distance between origin and target must end at the target.
    EXPECT_NEAR(Distance(ray.GetPoint(Distance(ray.origin, target)), target), 0.0f, 1e-3f);
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    TestWorld test;
    // Without any camera the lookup gives null instead of failing.
    EXPECT_EQ(Camera::Main(), nullptr);

    // The cameras created before "First" each miss one condition: the tag, being enabled, or being
    // active. "Second" meets them all but comes later.
    test.Create("Untagged").AddComponent<Camera>();
    GameObject& disabledObject = test.Create("TaggedDisabled");
    disabledObject.SetTag("MainCamera");
    Camera& disabled = disabledObject.AddComponent<Camera>();
    disabled.SetEnabled(false);
    GameObject& inactive = test.Create("TaggedInactive");
    inactive.SetTag("MainCamera");
    inactive.AddComponent<Camera>();
    inactive.SetActive(false);
    GameObject& first = test.Create("First");
    first.SetTag("MainCamera");
    Camera& main = first.AddComponent<Camera>();
    GameObject& second = test.Create("Second");
    second.SetTag("MainCamera");
    Camera& other = second.AddComponent<Camera>();

    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_EQ(Camera::Main(test.world()), &main);

    // Created before "First", this camera takes over as soon as it is active, so the order of
    // creation decides and not the order of activation.
    inactive.SetActive(true);
    EXPECT_EQ(Camera::Main(), inactive.GetComponent<Camera>());
    inactive.SetActive(false);
    // The camera disabled so far is the oldest of the tagged ones, so enabling it puts it ahead of
    // "First".
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &disabled);

    test.world().Destroy(disabledObject);
    test.world().Destroy(first);
    // Runs the deferred destruction. The inactive camera still does not qualify, which leaves
    // "Second".
    test.Frame();
    EXPECT_EQ(Camera::Main(), &other);
}

TEST(Camera, DepthTextureRequestCountsWhileTheComponentIsThere) {
    TestWorld test;
    GameObject& object = test.Create("Camera");
    Camera& camera = object.AddComponent<Camera>();
    EXPECT_FALSE(camera.RendersDepthTexture());

    auto& request = object.AddComponent<CameraDepthTexture>();
    EXPECT_TRUE(camera.RendersDepthTexture());
    // The request counts through the presence of its component; the camera's own mode field stays
    // untouched.
    EXPECT_EQ(camera.m_DepthTextureMode, DepthTextureMode::None);

    // Removing the request and clearing the flag in one go: nothing is left,
    // even before the deferred destruction happens.
    test.world().Destroy(request);
    camera.SetDepthFlag(false);
    // The component still awaits destruction at this point, so the camera must already disregard a
    // request marked for removal.
    EXPECT_FALSE(camera.RendersDepthTexture());
    test.Frame();
    EXPECT_EQ(object.GetComponent<CameraDepthTexture>(), nullptr);
    EXPECT_FALSE(camera.RendersDepthTexture());

    // The camera's own flag survives the request's removal.
    auto& second = object.AddComponent<CameraDepthTexture>();
    // Sets another bit first, to show that SetDepthFlag changes the depth bit and leaves the rest
    // of the mode alone.
    camera.m_DepthTextureMode = DepthTextureMode::MotionVectors;
    camera.SetDepthFlag(true);
    test.world().Destroy(second);
    test.Frame();
    EXPECT_TRUE(camera.RendersDepthTexture());
    // The second request is gone by now, so the depth bit here comes from the camera's own flag.
    EXPECT_EQ(camera.EffectiveDepthTextureMode(),
              DepthTextureMode::Depth | DepthTextureMode::MotionVectors);
    camera.SetDepthFlag(false);
    EXPECT_EQ(camera.m_DepthTextureMode, DepthTextureMode::MotionVectors);
}

TEST(Camera, ScreenSizeRefusesEmptySizes) {
    TestWorld test;
    ScreenSettings& screen = test.world().System<ScreenSettings>();
    // One zero dimension is enough to refuse the size. The call returns false, the width keeps its
    // default and the error log names the rejected size.
    EXPECT_FALSE(screen.SetSize(0, 600));
    EXPECT_EQ(screen.Width(), ScreenSettings::kDefaultWidth);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "0 x 600"));
}

}  // namespace
}  // namespace engine

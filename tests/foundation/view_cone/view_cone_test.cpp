// The view-cone sensor: the sight test against real physics, the derived
// counts, and the fan mesh drawn every frame while visible.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"
#include "foundation/view_cone/view_cone.h"

namespace Pellbrook::ViewCone {
namespace {

using engine::Physics;
using engine::Quat;
using engine::Vec3;

constexpr int kObstacleLayer = 9;
constexpr int kOtherLayer = 10;

struct ViewConeTest : ::testing::Test {
    engine::testing::TestWorld test;

    // An NPC with its cone and a child that shows the cone's mesh; the cone
    // sees through everything but the obstacle layer.
    ViewCone& MakeCone(Vec3 position, float yaw) {
        engine::GameObject& npc = test.Create("Npc");
        npc.transform().SetPositionAndRotation(position, Quat::Euler(0, yaw, 0));
        engine::GameObject& display = test.Create("ConeDisplay", &npc.transform());
        auto& filter = display.AddComponent<engine::MeshFilter>();
        display.AddComponent<engine::MeshRenderer>();
        return npc.AddComponent<ViewCone>([&](ViewCone& cone) {
            cone.viewAngle = 90;
            cone.viewDistance = 10;
            cone.awarenessRadius = 2;
            cone.meshResolution = 0.5f;
            cone.awarenessMeshResolution = 0.1f;
            cone.edgeResolveIteration = 6;
            cone.edgeDistanceThreshold = 0.5f;
            cone.m_Filter = &filter;
            cone.obstacleMask = engine::LayerMask::FromLayers({kObstacleLayer});
        });
    }

    engine::BoxCollider& Wall(const std::string& name, int layer, Vec3 center, Vec3 size,
                              float yaw = 0) {
        engine::GameObject& wall = test.Create(name);
        wall.SetLayer(layer);
        wall.transform().SetPositionAndRotation(center, Quat::Euler(0, yaw, 0));
        return wall.AddComponent<engine::BoxCollider>(
            [&](engine::BoxCollider& box) { box.m_Size = size; });
    }

    engine::GameObject& Target(Vec3 position) {
        engine::GameObject& target = test.Create("Target");
        target.transform().SetPosition(position);
        return target;
    }
};

// The yaw of a local point, degrees, and its distance in the ground plane.
float LocalAngle(Vec3 p) {
    return std::atan2(p.x, p.z) * engine::kRad2Deg;
}
float FlatLength(Vec3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// Sight ----------------------------------------------------------------------

struct SightCase {
    const char* what;
    Vec3 target;
    bool seen;
};

TEST_F(ViewConeTest, SightTableAgainstRealWalls) {
    // The eye at (0, 1, 0) faces +z. The half-angle is exactly the angle to
    // the direction (3, 0, 3), so that row sits on the boundary.
    ViewCone& cone = MakeCone({0, 1, 0}, 0);
    cone.viewAngle = 2 * engine::Angle(Vec3::Forward(), {3, 0, 3});
    test.Frame();
    // A wall on another layer across the straight line ahead, an obstacle
    // wall ahead and to the right, and one behind to the right.
    Wall("Glass", kOtherLayer, {0, 1, 5}, {2, 2, 0.2f});
    Wall("AheadWall", kObstacleLayer, {3, 1, 5}, {2, 2, 0.2f});
    Wall("BackWall", kObstacleLayer, {1, 1, -1}, {1, 2, 0.2f});

    const std::vector<SightCase> cases = {
        {"exactly at viewDistance, behind the other layer's wall", {0, 1, 10}, true},
        {"just beyond viewDistance", {0, 1, 10.05f}, false},
        {"in the cone behind an obstacle wall", {3, 1, 7}, false},
        {"inside awareness behind an obstacle wall", {1, 1, -1.5f}, false},
        {"inside awareness, in front of the obstacle wall behind", {1, 1, -0.5f}, true},
        {"behind at exactly awarenessRadius", {0, 1, -2}, false},
        {"behind just inside awarenessRadius", {0, 1, -1.99f}, true},
        {"exactly at the half-angle outside awareness", {3, 1, 3}, false},
        {"just inside the half-angle", {2.9f, 1, 3}, true},
        {"high above, inside the horizontal cone", {0, 9, 3}, false},
        {"at the eye", {0, 1, 0}, true},
    };
    for (const SightCase& c : cases) {
        EXPECT_EQ(cone.canSee(c.target), c.seen) << c.what;
        EXPECT_EQ(cone.canSee(&Target(c.target)), c.seen) << c.what << " (object form)";
    }
}

TEST_F(ViewConeTest, TheLineOfSightResultIsKept) {
    ViewCone& cone = MakeCone({0, 1, 0}, 0);
    test.Frame();
    engine::BoxCollider& wall = Wall("AheadWall", kObstacleLayer, {0, 1, 5}, {2, 2, 0.2f});
    EXPECT_FALSE(cone.canSee(Vec3{0, 1, 8}));
    EXPECT_EQ(cone.hit.collider.Get(), &wall);
    EXPECT_NEAR(cone.hit.distance, 4.9f, 1e-3f);
}

TEST_F(ViewConeTest, MissingInactiveOrDestroyedTargetsAreNotSeenWithoutAQuery) {
    ViewCone& cone = MakeCone({0, 1, 0}, 0);
    test.Frame();
    cone.setAsVisible(false);  // no fan rays in the frames below
    engine::GameObject& inactive = Target({0, 1, 3});
    inactive.SetActive(false);
    engine::GameObject& parent = Target({0, 1, 3});
    engine::GameObject& child = test.Create("Child", &parent.transform());
    parent.SetActive(false);
    engine::GameObject& doomed = Target({0, 1, 3});
    engine::Ref<engine::GameObject> doomedRef(&doomed);

    Physics::ResetQueryCount();
    EXPECT_FALSE(cone.canSee(nullptr));
    EXPECT_FALSE(cone.canSee(&inactive));
    EXPECT_FALSE(cone.canSee(&child));
    test.world().Destroy(doomed);
    EXPECT_FALSE(cone.canSee(doomedRef));  // destruction pending
    test.Frame();
    ASSERT_TRUE(doomedRef.IsNone());
    EXPECT_FALSE(cone.canSee(doomedRef));  // gone
    EXPECT_EQ(Physics::QueryCount(), 0);

    EXPECT_TRUE(cone.canSee(&Target({0, 1, 3})));
    EXPECT_EQ(Physics::QueryCount(), 1);
}

TEST_F(ViewConeTest, BeforeInitVariablesOnlyThePositionFormAnswers) {
    ViewCone& cone = MakeCone({0, 1, 0}, 0);  // not started yet
    engine::GameObject& target = Target({0, 1, 3});
    Physics::ResetQueryCount();
    EXPECT_FALSE(cone.canSee(&target));
    EXPECT_EQ(Physics::QueryCount(), 0);
    EXPECT_TRUE(cone.canSee(target.transform().Position()));

    test.Frame();  // the start runs initVariables
    EXPECT_TRUE(cone.canSee(&target));
    cone.setAsActive(false);
    EXPECT_FALSE(cone.canSee(&target));
    EXPECT_TRUE(cone.canSee(target.transform().Position()));
}

TEST_F(ViewConeTest, AHiddenConeStillSeesAndHidesItsDisplay) {
    ViewCone& cone = MakeCone({0, 1, 0}, 0);
    test.Frame();
    cone.setAsVisible(false);
    EXPECT_FALSE(cone.IsVisible());
    EXPECT_FALSE(cone.m_Filter->gameObject().ActiveSelf());
    EXPECT_TRUE(cone.canSee(&Target({0, 1, 3})));
    cone.setAsVisible(true);
    EXPECT_TRUE(cone.m_Filter->gameObject().ActiveSelf());
}

TEST_F(ViewConeTest, DirFromAngleAddsTheYawUnlessGlobal) {
    ViewCone& cone = MakeCone({0, 0, 0}, 90);
    EXPECT_TRUE(engine::ApproximatelyEqual(cone.DirFromAngle(0, true), {0, 0, 1}));
    EXPECT_TRUE(engine::ApproximatelyEqual(cone.DirFromAngle(0, false), {1, 0, 0}));
    EXPECT_TRUE(engine::ApproximatelyEqual(cone.DirFromAngle(90, false), {0, 0, -1}));
}

// Counts ---------------------------------------------------------------------

struct CountCase {
    float viewAngle, meshResolution, awarenessMeshResolution;
    int steps, arcSteps, vertexCount;
};

TEST_F(ViewConeTest, InitVariablesDerivesTheCountsAndSizesTheBuffers) {
    const std::vector<CountCase> cases = {
        {90, 0.5f, 0.1f, 45, 27, 165},  {45, 0.5f, 0, 22, 0, 69},  // 22.5 rounds to the even 22
        {47, 0.5f, 0, 24, 0, 75},                                  // 23.5 rounds to the even 24
        {10, 0, 0.1f, 1, 35, 41},        // no ray spacing: one step all the same
        {360, 0.5f, 0.1f, 180, 0, 543},  // a full circle leaves no arc
    };
    ViewCone& cone = MakeCone({0, 0, 0}, 0);
    for (const CountCase& c : cases) {
        cone.viewAngle = c.viewAngle;
        cone.meshResolution = c.meshResolution;
        cone.awarenessMeshResolution = c.awarenessMeshResolution;
        cone.initVariables();
        const std::string what = std::to_string(c.viewAngle) + " x " +
                                 std::to_string(c.meshResolution) + " / " +
                                 std::to_string(c.awarenessMeshResolution);
        EXPECT_EQ(cone.stepCount, c.steps) << what;
        EXPECT_FLOAT_EQ(cone.awarenessViewAngle, 360 - c.viewAngle) << what;
        EXPECT_EQ(cone.awarenessStepCount, c.arcSteps) << what;
        EXPECT_EQ(cone.vertextCount, c.vertexCount) << what;
        EXPECT_EQ(cone.viewPoints.size(), static_cast<size_t>(c.vertexCount - 1)) << what;
        EXPECT_EQ(cone.vertices.size(), static_cast<size_t>(c.vertexCount)) << what;
        EXPECT_EQ(cone.triangles.size(), static_cast<size_t>(3 * c.vertexCount - 6)) << what;
        EXPECT_TRUE(cone.IsActive());
    }
}

// The fan --------------------------------------------------------------------

// A cone at (2, 0.5, -1) turned to yaw 30 with an obstacle wall across the
// right part of its view: in the cone's frame the wall's near face lies at
// z = 4.9 (far face 5.1) for x from kWallX to kWallX + 6. Rays are 2 degrees
// apart from -45; the ray at local angle 11 passes the wall's far corner,
// the one at 13 hits its near face, so that step holds the only edge. The
// true edge (the ray through the far corner) lies mid-way between two of the
// finest bisection samples.
struct Fan : ViewConeTest {
    static constexpr float kYaw = 30;
    static constexpr int kEdgeRay = 29;
    static constexpr float kEdgeLocalAngle = 11 + 2 * 20.5f / 64;

    static float WallX() { return 5.1f * std::tan(kEdgeLocalAngle * engine::kDeg2Rad); }

    ViewCone* cone = nullptr;

    Fan() {
        cone = &MakeCone({2, 0.5f, -1}, kYaw);
        const engine::Transform& eye = cone->transform();
        Wall("Wall", kObstacleLayer, eye.TransformPoint({WallX() + 3, 0, 5}), {6, 2, 0.2f}, kYaw);
        test.Frame();
    }

    Vec3 Local(int vertex) const { return cone->vertices[static_cast<size_t>(vertex)]; }
    // The first vertex of step i (i >= 1): view point 1 + 3 (i - 1), vertex one more.
    static int StepVertex(int i) { return 2 + 3 * (i - 1); }
    static int RayEnd(int i) { return i == 0 ? 1 : StepVertex(i) + 2; }
};

TEST_F(Fan, TheMeshIsShownAndBuiltInLocalSpace) {
    ASSERT_NE(cone->mesh, nullptr);
    EXPECT_EQ(cone->mesh->Name(), "View Mesh");
    EXPECT_EQ(cone->m_Filter->SharedMesh(), cone->mesh.get());
    const engine::Mesh& mesh = *cone->mesh;
    ASSERT_EQ(mesh.VertexCount(), 165);
    EXPECT_EQ(mesh.Vertices()[0], Vec3::Zero());
    EXPECT_EQ(mesh.Normals().size(), 165u);
    for (int i = 0; i <= 45; ++i) {
        const Vec3 end = Local(RayEnd(i));
        const float angle = -45.0f + 2.0f * i;
        EXPECT_NEAR(end.y, 0, 1e-4f) << "ray " << i;
        EXPECT_NEAR(LocalAngle(end), angle, 1e-3f) << "ray " << i;
        if (i < kEdgeRay) {
            EXPECT_NEAR(FlatLength(end), 10, 1e-3f) << "ray " << i << " runs its full length";
        } else {
            EXPECT_NEAR(end.z, 4.9f, 3e-3f) << "ray " << i << " stops at the wall";
        }
        if (i >= 1 && i != kEdgeRay) {
            EXPECT_EQ(Local(StepVertex(i)), end) << "step " << i << " repeats its end point";
            EXPECT_EQ(Local(StepVertex(i) + 1), end) << "step " << i;
        }
    }
    // The arc: 28 points at the awareness radius, 10 degrees apart, from the
    // cone's right edge round the back to its left edge.
    for (int j = 0; j <= 27; ++j) {
        const Vec3 p = Local(RayEnd(45) + 1 + j);
        EXPECT_NEAR(FlatLength(p), 2, 1e-4f) << "arc " << j;
        EXPECT_NEAR(p.y, 0, 1e-4f) << "arc " << j;
        const float expected = 45.0f + 10.0f * j;
        EXPECT_NEAR(engine::DeltaAngle(LocalAngle(p), expected), 0, 1e-3f) << "arc " << j;
    }
    const std::vector<int>& triangles = mesh.Triangles();
    ASSERT_EQ(triangles.size(), 489u);
    for (int m = 0; m < 163; ++m) {
        EXPECT_EQ(triangles[3 * m], 0);
        EXPECT_EQ(triangles[3 * m + 1], m + 1);
        EXPECT_EQ(triangles[3 * m + 2], m + 2);
    }
}

TEST_F(Fan, TheRefinedEdgeLiesInTheLastBisectionInterval) {
    const Vec3 pointA = Local(StepVertex(kEdgeRay));
    const Vec3 pointB = Local(StepVertex(kEdgeRay) + 1);
    // pointA is the last miss (full length), pointB the last hit (on the wall).
    EXPECT_NEAR(FlatLength(pointA), 10, 1e-3f);
    EXPECT_LT(FlatLength(pointB), 5.3f);
    const float lo = LocalAngle(pointA);
    const float hi = LocalAngle(pointB);
    EXPECT_LT(lo, kEdgeLocalAngle);
    EXPECT_GT(hi, kEdgeLocalAngle);
    EXPECT_NEAR(hi - lo, 2.0f / 64, 1e-3f);
    // The world record of the last edge is the same pair.
    const engine::Transform& eye = cone->transform();
    EXPECT_TRUE(engine::ApproximatelyEqual(eye.InverseTransformPoint(cone->edgeInfo.pointA), pointA,
                                           1e-4f));
    EXPECT_TRUE(engine::ApproximatelyEqual(eye.InverseTransformPoint(cone->edgeInfo.pointB), pointB,
                                           1e-4f));
    EXPECT_EQ(Local(StepVertex(kEdgeRay) + 2), Local(RayEnd(kEdgeRay)));
}

TEST_F(Fan, AFrameCostsOneRayPerStepPlusTheRefinement) {
    Physics::ResetQueryCount();
    test.Frame();
    EXPECT_EQ(Physics::QueryCount(), 46 + 6);
}

TEST_F(Fan, WithoutRefinementAnEdgeStepWritesItsEndPointThreeTimes) {
    cone->edgeResolveIteration = 0;
    Physics::ResetQueryCount();
    test.Frame();
    EXPECT_EQ(Physics::QueryCount(), 46);
    const Vec3 end = Local(RayEnd(kEdgeRay));
    EXPECT_NEAR(end.z, 4.9f, 1e-3f);
    EXPECT_EQ(Local(StepVertex(kEdgeRay)), end);
    EXPECT_EQ(Local(StepVertex(kEdgeRay) + 1), end);
    EXPECT_EQ(cone->edgeInfo.pointA, Vec3::Zero());
    EXPECT_EQ(cone->edgeInfo.pointB, Vec3::Zero());
}

TEST_F(Fan, ARefinementThatNeverLeavesTheFirstSideGivesOnlyPointA) {
    // Between the two rays either side of the edge, but with the hit passed
    // first: every sample that hits the wall stays on its side.
    const ViewCone::ViewCastInfo onWall = cone->ViewCast(kYaw + 13);
    const ViewCone::ViewCastInfo furtherOn = cone->ViewCast(kYaw + 15);
    ASSERT_TRUE(onWall.hit && furtherOn.hit);
    const ViewCone::EdgeInfo edge = cone->FindEdge(onWall, furtherOn);
    EXPECT_NE(edge.pointA, Vec3::Zero());
    EXPECT_EQ(edge.pointB, Vec3::Zero());
}

TEST_F(Fan, AHiddenConeCastsNoRayAndKeepsItsMesh) {
    const uint64_t version = cone->mesh->Version();
    const std::vector<Vec3> shown = cone->mesh->Vertices();
    cone->setAsVisible(false);
    Physics::ResetQueryCount();
    test.Frames(3);
    EXPECT_EQ(Physics::QueryCount(), 0);
    EXPECT_EQ(cone->mesh->Version(), version);
    EXPECT_EQ(cone->mesh->Vertices(), shown);
    EXPECT_EQ(cone->m_Filter->SharedMesh(), cone->mesh.get());
}

TEST_F(Fan, TheFanFollowsTheConeWhenItTurns) {
    cone->transform().SetRotation(Quat::Euler(0, kYaw - 90, 0));  // the wall is behind now
    test.Frame();
    for (int i = 0; i <= 45; ++i) {
        EXPECT_NEAR(FlatLength(Local(RayEnd(i))), 10, 1e-3f) << "ray " << i;
    }
}

TEST_F(ViewConeTest, WithoutAnArcTheLastViewPointCopiesTheConesLastPoint) {
    ViewCone& cone = MakeCone({0, 0, 0}, 0);
    cone.viewAngle = 360;
    cone.meshResolution = 0.05f;  // 18 steps
    test.Frame();
    ASSERT_EQ(cone.awarenessStepCount, 0);
    ASSERT_EQ(cone.vertextCount, 57);
    const std::vector<Vec3>& vertices = cone.mesh->Vertices();
    ASSERT_EQ(vertices.size(), 57u);
    EXPECT_EQ(vertices[56], vertices[55]);
    EXPECT_NEAR(FlatLength(vertices[56]), 10, 1e-3f);
}

TEST_F(ViewConeTest, ANarrowConeWithoutRaySpacingStillDrawsOneStep) {
    ViewCone& cone = MakeCone({0, 0, 0}, 0);
    cone.viewAngle = 10;
    cone.meshResolution = 0;
    test.Frame();
    ASSERT_EQ(cone.stepCount, 1);
    const std::vector<Vec3>& vertices = cone.mesh->Vertices();
    ASSERT_EQ(vertices.size(), 41u);
    EXPECT_NEAR(LocalAngle(vertices[1]), -5, 1e-3f);  // the cone's two edge rays
    EXPECT_NEAR(LocalAngle(vertices[4]), 5, 1e-3f);
    EXPECT_NEAR(FlatLength(vertices[5]), 2, 1e-4f);  // then the arc
}

TEST_F(ViewConeTest, ShowDebugViewConeDrawsOnceIntoAFreshMesh) {
    ViewCone& cone = MakeCone({0, 0, 0}, 0);
    cone.ShowDebugViewCone();
    ASSERT_NE(cone.mesh, nullptr);
    EXPECT_EQ(cone.mesh->Name(), "View Mesh");
    EXPECT_EQ(cone.m_Filter->SharedMesh(), cone.mesh.get());
    EXPECT_EQ(cone.mesh->VertexCount(), 165);
    EXPECT_TRUE(cone.IsActive());
}

TEST_F(ViewConeTest, SettingTheMaterialGivesItToTheDisplay) {
    ViewCone& cone = MakeCone({0, 0, 0}, 0);
    engine::Material material;
    cone.setMat(&material);
    EXPECT_EQ(cone.mat(), &material);
    EXPECT_EQ(cone.m_Filter->GetComponent<engine::MeshRenderer>()->SharedMaterial(), &material);
}

}  // namespace
}  // namespace Pellbrook::ViewCone

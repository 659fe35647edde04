// The static level geometry handed to navigation baking.
#include <gmock/gmock.h>

#include "engine/physics/shape_triangles.h"
#include "engine/physics/static_geometry.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physicstest {
namespace {

// Layer index most of these tests collect from. It goes through LayerMask::FromLayers before use,
// so it is a layer number and not a bit mask.
constexpr int kWalkable = 10;

// The cross product of two edges is left unnormalised: its length is twice the triangle's area and
// its direction follows the index order. Swapping two corners flips the sign, which is what the
// winding checks below rely on.
Vec3 NormalOf(const TriangleMesh& mesh, int triangle) {
    const Vec3 a = mesh.vertices[static_cast<size_t>(mesh.indices[3 * triangle])];
    const Vec3 b = mesh.vertices[static_cast<size_t>(mesh.indices[3 * triangle + 1])];
    const Vec3 c = mesh.vertices[static_cast<size_t>(mesh.indices[3 * triangle + 2])];
    return Cross(b - a, c - a);
}

Vec3 CentroidOf(const TriangleMesh& mesh, int triangle) {
    Vec3 sum;
    for (int corner = 0; corner < 3; ++corner) {
        sum += mesh.vertices[static_cast<size_t>(mesh.indices[3 * triangle + corner])];
    }
    return sum / 3.0f;
}

// Every triangle faces away from `inside`.
::testing::AssertionResult FacesOutwards(const TriangleMesh& mesh, Vec3 inside) {
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
        // The comparison includes zero, so a degenerate triangle with no area fails as well. A
        // mesh without triangles passes, which is why callers also check the triangle count.
        if (Dot(NormalOf(mesh, t), CentroidOf(mesh, t) - inside) <= 0) {
            return ::testing::AssertionFailure() << "triangle " << t << " faces inwards";
        }
    }
    return ::testing::AssertionSuccess();
}

using StaticGeometry = PhysicsTest;

TEST_F(StaticGeometry, ABoxGivesTwelveOutwardTrianglesAtItsWorldCorners) {
    GameObject& step = Object("Step", {5, 1, 0}, kWalkable);
    // Scale acts along the box's own axes before the turn. Size (1, 2, 3) times (2, 1, 1) is (2,
    // 2, 3), with half extents (1, 1, 1.5), and the quarter turn about y then swaps x and z to
    // give (1.5, 1, 1).
    step.transform().SetRotation(Quat::Euler(0, 90, 0));
    step.transform().SetLocalScale({2, 1, 1});
    BoxCollider& box = AddBox(step, {1, 2, 3});
    // The local offset raises the centre from y = 1 to 1.5. A turn about y leaves that offset
    // alone, so x and z stay at 5 and 0.
    box.m_Center = {0, 0.5f, 0};
    const TriangleMesh mesh = CollectStaticGeometry(world(), LayerMask::FromLayers({kWalkable}));
    ASSERT_EQ(mesh.TriangleCount(), 12);
    // Scaled size (2, 2, 3) turned a quarter about y: x spans 1.5, z spans 1.
    const Vec3 centre{5, 1.5f, 0};
    for (const Vec3& v : mesh.vertices) {
        EXPECT_NEAR(std::abs(v.x - centre.x), 1.5f, 1e-4f);
        EXPECT_NEAR(std::abs(v.y - centre.y), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(v.z - centre.z), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(FacesOutwards(mesh, centre));
    int upward = 0;
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
        const Vec3 n = NormalOf(mesh, t);
        // Side faces have a y component near zero and the bottom has a negative one, so just the
        // two triangles of the top quad are counted.
        if (n.y > 0 && std::abs(n.x) < 1e-4f && std::abs(n.z) < 1e-4f) ++upward;
    }
    EXPECT_EQ(upward, 2);  // the walkable top
}

TEST_F(StaticGeometry, OnlyEnabledSolidCollidersOnTheLayersWithoutADynamicBody) {
    // Each box gets its own x, two units from the next, so a collected box can be recognised by
    // its position alone.
    auto box = [this](const char* name, float x, int layer = kWalkable) -> BoxCollider& {
        return AddBox(Object(name, {x, 0, 0}, layer), {1, 1, 1});
    };
    box("Counted", 0);
    box("OtherLayer", 2, 3);
    box("Trigger", 4).m_IsTrigger = true;
    box("Disabled", 6).SetEnabled(false);
    box("Inactive", 8).gameObject().SetActive(false);
    AddBody(box("Dynamic", 10).gameObject(), false);
    AddBody(box("Kinematic", 12).gameObject(), true);
    // The cart has the dynamic body but no collider, and its child has the collider but no body.
    // The child must still be left out, so the search for a body has to reach the parents.
    GameObject& cart = Object("Cart", {14, 0, 0});
    AddBody(cart, false);
    AddBox(Object("CartBed", {14, 0, 0}, kWalkable, &cart.transform()), {1, 1, 1});
    box("Pending", 16);
    // No frame runs between this request and the collection, so an object merely waiting for
    // destruction must already be skipped.
    world().Destroy(*world().Find("Pending"));

    const TriangleMesh mesh = CollectStaticGeometry(world(), LayerMask::FromLayers({kWalkable}));
    // Two boxes of 12 triangles remain: "Counted" and "Kinematic".
    ASSERT_EQ(mesh.TriangleCount(), 24);
    std::vector<float> centres;
    // A box contributes 8 vertices, so box n starts at index 8 * n. Its first vertex lies on the
    // low x side, half a unit from the centre: 11.5 + 0.5 = 12.
    for (int first = 0; first < 2; ++first) centres.push_back(mesh.vertices[8 * first].x + 0.5f);
    EXPECT_THAT(centres, ::testing::ElementsAre(0.0f, 12.0f));  // creation order
    EXPECT_EQ(CollectStaticGeometry(world(), LayerMask::Nothing()).TriangleCount(), 0);
}

TEST_F(StaticGeometry, SpheresAndCapsulesAreCoarseShellsFacingOutwards) {
    GameObject& ball = Object("Ball", {0, 2, 0}, kWalkable);
    AddSphere(ball, 1.0f);
    GameObject& pillar = Object("Pillar", {5, 0, 0}, 3);
    // Height 3 includes the round ends. With radius 0.5 the axis segment reaches 1.5 - 0.5 = 1 to
    // either side of x = 5, hence the 4 to 6 used below, and the tips lie at 3.5 and 6.5.
    AddCapsule(pillar, 0.5f, 3, {0, 1.5f, 0}).m_Direction = CapsuleCollider::kAxisX;

    const TriangleMesh sphere = CollectStaticGeometry(world(), LayerMask::FromLayers({kWalkable}));
    // This is the count for 2 * kRoundBands rings in which the two pole rings have one triangle
    // per segment and the others two. With 8 segments and 2 bands it would be 2 * 8 * 3 = 48.
    EXPECT_EQ(sphere.TriangleCount(), 2 * kRoundSegments * (2 * kRoundBands - 1));
    for (const Vec3& v : sphere.vertices) EXPECT_NEAR(Distance(v, {0, 2, 0}), 1.0f, 1e-4f);
    EXPECT_TRUE(FacesOutwards(sphere, {0, 2, 0}));

    const TriangleMesh capsule = CollectStaticGeometry(world(), LayerMask::FromLayers({3}));
    float lowX = 1e9f, highX = -1e9f;
    for (const Vec3& v : capsule.vertices) {
        lowX = std::min(lowX, v.x);
        highX = std::max(highX, v.x);
        // Every vertex lies on the capsule: 0.5 from its axis segment.
        const float along = std::clamp(v.x, 4.0f, 6.0f);
        EXPECT_NEAR(Distance(v, {along, 1.5f, 0}), 0.5f, 1e-4f);
    }
    EXPECT_NEAR(lowX, 3.5f, 1e-4f);
    EXPECT_NEAR(highX, 6.5f, 1e-4f);
    for (int t = 0; t < capsule.TriangleCount(); ++t) {
        const Vec3 c = CentroidOf(capsule, t);
        // Outwards is measured from the nearest point of the axis segment, so the direction is
        // radial along the cylinder and spherical at the ends.
        const Vec3 core{std::clamp(c.x, 4.0f, 6.0f), 1.5f, 0};
        EXPECT_GT(Dot(NormalOf(capsule, t), c - core), 0) << t;
    }
}

TEST_F(StaticGeometry, MeshesKeepTheirWindingUnderAMirroringScale) {
    GameObject& ramp = Object("Ramp", {0, 0, 0}, kWalkable);
    // A negative x scale mirrors the triangle. Its corners become (0, 0, 0), (0, 0, 1) and (-2, 0,
    // 0), and in the old index order the normal would point down, so the indices have to be
    // reordered to keep it facing up.
    ramp.transform().SetLocalScale({-2, 1, 1});
    ramp.AddComponent<MeshCollider>().SetMesh(
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}});  // facing up
    const TriangleMesh mesh = CollectStaticGeometry(world(), LayerMask::FromLayers({kWalkable}));
    ASSERT_EQ(mesh.TriangleCount(), 1);
    EXPECT_GT(NormalOf(mesh, 0).y, 0);
    // The vertices keep their order under mirroring; vertex 2 is still the scaled third corner.
    EXPECT_TRUE(Near(mesh.vertices[2], {-2, 0, 0}, 1e-5f));
}

}  // namespace
}  // namespace engine::physicstest

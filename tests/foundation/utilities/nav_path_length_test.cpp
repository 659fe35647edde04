// The navigation path length: the complete path's corner distances, else 0.
#include <gtest/gtest.h>

#include "engine/math/triangle_mesh.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {
namespace {

using engine::Vec3;

// The top face of a box (two triangles facing up): all the bake needs of a floor.
void AddTop(engine::TriangleMesh& mesh, Vec3 min, Vec3 max) {
    const auto base = static_cast<int32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {{min.x, max.y, min.z},
                                               {min.x, max.y, max.z},
                                               {max.x, max.y, max.z},
                                               {max.x, max.y, min.z}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Floor A (x -10..10, z -5..5) with a wing (x 4..10, z 5..15) off its far
// side, so a path into the wing turns round the inner corner; floor B (x
// 12..20) across a gap of 2.
engine::TriangleMesh LShapeAndGap() {
    engine::TriangleMesh mesh;
    AddTop(mesh, {-10, 0, -5}, {10, 0, 5});
    AddTop(mesh, {4, 0, 5}, {10, 0, 15});
    AddTop(mesh, {12, 0, -5}, {20, 0, 5});
    return mesh;
}

constexpr Vec3 kLeft{-5, 0, 0};
constexpr Vec3 kWing{7, 0, 12};
constexpr Vec3 kAcrossGap{16, 0, 0};

struct NavPathLength : ::testing::Test {
    engine::testing::TestWorld test;
    NavPathLength() { EXPECT_TRUE(test.world().System<engine::NavWorld>().Bake(LShapeAndGap())); }
};

TEST_F(NavPathLength, ACompletePathAnswersTheSumOfItsCornerDistances) {
    engine::NavPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(kLeft, kWing, engine::NavMesh::kAllAreas, path));
    ASSERT_EQ(path.Status(), engine::NavPathStatus::Complete);
    ASSERT_GE(path.CornerCount(), 3);  // round the inner corner
    float sum = 0;
    for (int i = 1; i < path.CornerCount(); ++i) {
        sum += engine::Distance(path.Corners()[i - 1], path.Corners()[i]);
    }
    EXPECT_FLOAT_EQ(Helper::GetNavPathLength(kLeft, kWing), sum);
    EXPECT_GT(sum, engine::Distance(kLeft, kWing) + 0.5f);
}

TEST_F(NavPathLength, APartialPathAnswersZeroNotItsLength) {
    engine::NavPath path;
    ASSERT_TRUE(
        engine::NavMesh::CalculatePath(kLeft, kAcrossGap, engine::NavMesh::kAllAreas, path));
    ASSERT_EQ(path.Status(), engine::NavPathStatus::Partial);
    ASSERT_GT(path.Length(), 0);
    EXPECT_EQ(Helper::GetNavPathLength(kLeft, kAcrossGap), 0);
}

TEST_F(NavPathLength, NoPathAndAPathOfNoLengthAnswerZero) {
    EXPECT_EQ(Helper::GetNavPathLength(kLeft, {50, 0, 0}), 0);  // an end off the mesh
    EXPECT_EQ(Helper::GetNavPathLength({0, 0, 40}, kWing), 0);  // a start off the mesh
    EXPECT_EQ(Helper::GetNavPathLength(kLeft, kLeft), 0);       // reachable, of no length
}

TEST_F(NavPathLength, AFailedQueryDoesNotLeaveTheLastLengthBehind) {
    EXPECT_GT(Helper::GetNavPathLength(kLeft, kWing), 0);
    EXPECT_EQ(Helper::GetNavPathLength(kLeft, {50, 0, 0}), 0);
    EXPECT_GT(Helper::GetNavPathLength(kWing, kLeft), 0);
}

TEST(NavPathLengthWithoutMesh, AnswersZero) {
    engine::testing::TestWorld test;
    EXPECT_EQ(Helper::GetNavPathLength(kLeft, kWing), 0);
}

}  // namespace
}  // namespace Pellbrook::Utilities

// Run-time meshes, their holders and mesh renderer bounds.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// A unit quad in the x-z plane, wound clockwise seen from above.
std::shared_ptr<Mesh> Quad() {
    auto mesh = Mesh::Create("Quad");
    // Vertices go in before triangles because indices are checked against the vertices present:
    // with four of them, 0 to 3 are valid.
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

TEST(Mesh, HoldsWhatWasSetAndClearEmptiesIt) {
    TestWorld test;
    auto mesh = Quad();
    EXPECT_TRUE(mesh->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_TRUE(mesh->SetColors(std::vector<Color>(4, Color::Red())));
    EXPECT_EQ(mesh->Name(), "Quad");
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->TriangleCount(), 2);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->Uvs()[2], (Vec2{1, 1}));
    EXPECT_EQ(mesh->Colors()[3], Color::Red());
    EXPECT_EQ(mesh->Bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 0, 1}));

    // Clearing must raise the version, so that code which remembered the old number can tell that
    // the contents changed.
    const uint64_t before = mesh->Version();
    mesh->Clear();
    EXPECT_GT(mesh->Version(), before);
    EXPECT_EQ(mesh->VertexCount(), 0);
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_TRUE(mesh->Uvs().empty());
    EXPECT_TRUE(mesh->Colors().empty());
    EXPECT_EQ(mesh->Bounds(), Bounds{});
}

TEST(Mesh, RecalculatedNormalsFaceTheClockwiseSide) {
    TestWorld test;
    auto mesh = Quad();
    // For triangle 0, 1, 2 the edges from vertex 0 are (0, 0, 1) and (1, 0, 1). Their cross
    // product is (0, 1, 0), which points up.
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->Normals().size(), 4u);
    for (Vec3 normal : mesh->Normals()) EXPECT_TRUE(ApproximatelyEqual(normal, Vec3::Up()));

    // Flipping the winding flips the normals; an unused vertex gets none.
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {5, 5, 5}});
    // Swapping the last two indices of each triple reverses the cross product to (0, -1, 0).
    // Vertex 4 belongs to no triangle, and its normal must be zero, not the result of normalising
    // a zero sum.
    ASSERT_TRUE(mesh->SetTriangles({0, 2, 1, 0, 3, 2}));
    mesh->RecalculateNormals();
    EXPECT_TRUE(ApproximatelyEqual(mesh->Normals()[1], Vec3::Down()));
    EXPECT_EQ(mesh->Normals()[4], Vec3::Zero());
}

// One rejected index list; the message is a fragment that the logged error has to contain.
struct BadTriangles {
    const char* name;
    std::vector<int> triangles;
    const char* message;
};

TEST(Mesh, RefusesTrianglesThatDoNotFitTheVertices) {
    const BadTriangles cases[] = {
        {"NotTriples", {0, 1, 2, 3}, "not a multiple of three"},
        {"PastTheEnd", {0, 1, 4}, "triangle index 4 at 2 is outside the 4 vertices"},
        {"Negative", {0, -1, 2}, "triangle index -1"},
    };
    for (const BadTriangles& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case gives an empty log, so a message from an earlier case cannot
        // satisfy the checks below.
        TestWorld test;
        auto mesh = Quad();
        EXPECT_FALSE(mesh->SetTriangles(c.triangles));
        // Still the quad's own two triangles: a refused list leaves the old one in place.
        EXPECT_EQ(mesh->TriangleCount(), 2);
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, c.message));
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Mesh 'Quad'"));
    }
}

TEST(Mesh, PerVertexListsMustMatchTheVertices) {
    TestWorld test;
    auto mesh = Quad();
    EXPECT_FALSE(mesh->SetNormals({Vec3::Up()}));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "1 normals for 4 vertices"));
    EXPECT_TRUE(mesh->SetUvs(std::vector<Vec2>(4)));
    // New vertices of another count drop the lists that no longer fit.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(mesh->Uvs().empty());
}

TEST(Mesh, FilterSharesTheMeshAndRendererBoundsFollowTheObject) {
    TestWorld test;
    GameObject& object = test.Create("Cone");
    object.transform().SetPosition({10, 0, 0});
    object.transform().SetLocalScale({2, 2, 2});
    auto& filter = object.AddComponent<MeshFilter>();
    auto& renderer = object.AddComponent<MeshRenderer>();
    // With no mesh set, the bounds shrink to a point at the object's position.
    EXPECT_EQ(renderer.Bounds(), (Bounds{{10, 0, 0}, Vec3::Zero()}));

    Ref<Mesh> handle;
    {
        // The local shared pointer ends with this block. The handle holds no share, so the mesh is
        // still there afterwards only because the filter keeps one.
        auto mesh = Quad();
        handle = Ref<Mesh>(mesh.get());
        filter.SetSharedMesh(mesh);
    }
    ASSERT_TRUE(handle);
    EXPECT_EQ(filter.SharedMesh(), handle.Get());
    // The quad's 0 to 1 becomes 0 to 2 by the scale and is then moved 10 along x.
    EXPECT_EQ(renderer.Bounds(), Bounds::FromMinMax({10, 0, 0}, {12, 0, 2}));

    // The z range 0 to 2 becomes x 10 to 12, and the x range 0 to 2 becomes z 0 to -2. The
    // rotation rounds, hence the tolerance.
    object.transform().SetEulerAngles({0, 90, 0});  // +z turns to +x, +x to -z
    EXPECT_TRUE(ApproximatelyEqual(renderer.Bounds().Min(), {10, 0, -2}, 1e-4f));
    EXPECT_TRUE(ApproximatelyEqual(renderer.Bounds().Max(), {12, 0, 0}, 1e-4f));

    // This gives up the last share, so the mesh is freed and the handle reads as empty.
    filter.SetSharedMesh(nullptr);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace engine

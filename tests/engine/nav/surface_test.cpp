// A scene that bakes its own mesh from its colliders when it starts.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Used only by the hidden bridge; the surface leaves this layer out of its bake.
constexpr int kHiddenLayer = 5;

// Starts in the same frame as the surface and walks at once.
class Walker : public Behaviour {
public:
    // Kept so that the test can read, after the frame, whether the agent took the destination
    // during OnStart.
    bool accepted = false;

protected:
    // Needs a NavMeshAgent on the same object. The target lies on the main floor beyond the wall.
    void OnStart() override { accepted = GetComponent<NavMeshAgent>()->SetDestination({5, 0, 0}); }
};

struct SurfaceTest : ::testing::Test {
    TestWorld test;
    // Both pointers stay null until BuildScene has run; the objects belong to the world.
    Walker* walker = nullptr;
    NavMeshSurface* surface = nullptr;

    // Takes a centre and a full size, not two corners: the floor at y -0.1 with height 0.2 has its
    // top at y 0.
    static GameObject& Box(World& world, const char* name, Vec3 center, Vec3 size,
                           bool trigger = false, int layer = 0) {
        GameObject& object = world.CreateGameObject(name);
        object.transform().SetPosition(center);
        object.SetLayer(layer);
        object.AddComponent<BoxCollider>([&](BoxCollider& box) {
            box.m_Size = size;
            box.m_IsTrigger = trigger;
        });
        return object;
    }

    // Floor x -10..10; a wall at x 0 from z -5 to 3; across a gap of 2, a
    // second floor that only a trigger and a hidden-layer box reach.
    void BuildScene() {
        test.Build([&](World& world) {
            // The walker is created first and the surface last, so creation order alone would
            // start the walker before there is a mesh.
            GameObject& walkerObject = world.CreateGameObject("Walker");
            walkerObject.transform().SetPosition({-5, 0, 0});
            walkerObject.AddComponent<NavMeshAgent>();
            walker = &walkerObject.AddComponent<Walker>();
            Box(world, "Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
            // Centre z -1 with length 8 gives z -5..3, leaving an opening up to the floor's edge
            // at z 5.
            Box(world, "Wall", {0, 1, -1}, {0.5f, 2, 8});
            Box(world, "Far floor", {16, -0.1f, 0}, {8, 0.2f, 10});
            // Both bridges span x 9.75..12.25 and overlap the two floors by 0.25, level with their
            // tops. If either were baked, the far floor would become reachable.
            Box(world, "Trigger bridge", {11, -0.1f, 0}, {2.5f, 0.2f, 2}, true);
            Box(world, "Hidden bridge", {11, -0.1f, 3}, {2.5f, 0.2f, 2}, false, kHiddenLayer);
            surface = &world.CreateGameObject("Navigation")
                           .AddComponent<NavMeshSurface>([](NavMeshSurface& s) {
                               s.m_Layers = LayerMask::Everything().Without(kHiddenLayer);
                           });
        });
    }
};

TEST_F(SurfaceTest, TheSurfaceBakesFirstWhenTheSceneStarts) {
    BuildScene();
    NavWorld& nav = test.world().System<NavWorld>();
    // Building the scene does not bake anything; the mesh comes with the first frame.
    EXPECT_FALSE(nav.HasMesh());
    test.Frame();
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_TRUE(walker->accepted) << "a start in the same frame finds the mesh";

    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    EXPECT_GE(path.CornerCount(), 3) << "around the wall";
    // The call succeeds although the far floor is out of reach, so the status is what shows that
    // the gap is still open.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {16, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Partial)
        << "neither the trigger nor the hidden layer bridges the gap";
}

TEST_F(SurfaceTest, DestroyingTheSurfaceTakesItsMeshAway) {
    BuildScene();
    test.Frame();
    auto* agent = walker->GetComponent<NavMeshAgent>();
    // Confirms the agent was on the mesh first, so the final check shows a change and not an agent
    // that was never placed.
    ASSERT_TRUE(agent->IsOnNavMesh());
    // The surface goes with its object. After the next frame the world has no mesh, and the agent
    // standing on it no longer counts as on one.
    test.world().Destroy(surface->gameObject());
    test.Frame();
    EXPECT_FALSE(test.world().System<NavWorld>().HasMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
}

}  // namespace
}  // namespace engine

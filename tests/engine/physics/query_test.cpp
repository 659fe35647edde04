// Ray, line and sphere casts and overlaps: masks, triggers, what blocks a
// line of sight, and the query counter.
#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kGround = 10;
constexpr int kWall = 11;
constexpr int kCharacters = 8;

// A floor whose top is at y = 0, a wall across x = 0 (x from -0.5 to 0.5), a
// trigger volume at x = -3 and a character capsule at x = 3.
class QueryScene : public PhysicsTest {
public:
    // A ray along +x from x = -6 at y = 1 enters the zone at x = -4, the wall at -0.5 and the
    // capsule at 2.5, so the distances are 2, 5.5 and 8.5. The order of creation matters too,
    // since overlap results are expected in that order.
    QueryScene() {
        floor = &AddBox(Object("Floor", {0, -0.5f, 0}, kGround), {40, 1, 40});
        wall = &AddBox(Object("Wall", {0, 1.5f, 0}, kWall), {1, 3, 10});
        zone = &AddBox(Object("Zone", {-3, 1, 0}), {2, 2, 2}, true);
        character = &AddCapsule(Object("Character", {3, 0, 0}, kCharacters), 0.5f, 2, {0, 1, 0});
    }

    BoxCollider* floor = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* zone = nullptr;
    CapsuleCollider* character = nullptr;
};

using Queries = QueryScene;

TEST_F(Queries, RayReportsTheNearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), wall);
    EXPECT_TRUE(Near(hit.point, {-0.5f, 1, 0}, 1e-3f));
    EXPECT_TRUE(Near(hit.normal, {-1, 0, 0}, 1e-3f));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(hit.gameObject(), &wall->gameObject());
    // Null because the wall has a collider but no Rigidbody on it or above it.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // The direction has length 2, yet the distance is in world units: 5 and not 2.5.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -2, 0}, hit));  // any length of direction
    EXPECT_EQ(hit.collider.Get(), floor);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_TRUE(Near(hit.normal, {0, 1, 0}, 1e-3f));
}

TEST_F(Queries, MasksSelectLayersAndMaxDistanceLimitsTheReach) {
    RaycastHit hit;
    const LayerMask noWalls = LayerMask::Everything().Without(kWall);
    ASSERT_TRUE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, hit, Physics::kInfinity, noWalls));
    EXPECT_EQ(hit.collider.Get(), character);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);

    // The wall's face is 5.5 away, so these two reaches fall just short of it and just past it.
    EXPECT_FALSE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, 5.4f));
    EXPECT_TRUE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, 5.6f));
    // The floor lies within reach, 5 below, so only the mask can make this miss.
    EXPECT_FALSE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, 10, LayerMask::FromLayers({kWall})));
}

TEST_F(Queries, TriggersAreSkippedUnlessAskedFor) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), wall);
    ASSERT_TRUE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, hit, Physics::kInfinity,
                                 LayerMask::Everything(), QueryTriggers::Collide));
    EXPECT_EQ(hit.collider.Get(), zone);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

    // The sphere spans y from 0.5 to 1.5 and stays clear of the floor, leaving the trigger as the
    // only candidate.
    EXPECT_THAT(Physics::OverlapSphere({-3, 1, 0}, 0.5f), IsEmpty());
    EXPECT_THAT(
        Physics::OverlapSphere({-3, 1, 0}, 0.5f, LayerMask::Everything(), QueryTriggers::Collide),
        ElementsAre(zone));
}

TEST_F(Queries, RaycastAllListsEachColliderOnceNearestFirst) {
    const std::vector<RaycastHit> hits = Physics::RaycastAll(
        {-6, 1, 0}, {1, 0, 0}, Physics::kInfinity, LayerMask::Everything(), QueryTriggers::Collide);
    std::vector<const Collider*> colliders;
    for (const RaycastHit& hit : hits) colliders.push_back(hit.collider.Get());
    EXPECT_THAT(colliders, ElementsAre(zone, wall, character));
    // Stops the test on a wrong count, because the next line indexes into the vector.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
}

TEST_F(Queries, LineOfSightIsBlockedByTheWallUntilItGoes) {
    const Vec3 eye{-2, 1, 0};
    const Vec3 target{2, 1, 0};
    const LayerMask obstacles = LayerMask::FromLayers({kWall});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(eye, target, hit, obstacles));
    EXPECT_EQ(hit.collider.Get(), wall);
    EXPECT_FALSE(Physics::Linecast(eye, {-1, 1, 0}, obstacles));  // stops short of the wall

    // Queries see the scene as it is now, with no physics step in between.
    wall->transform().SetPosition({0, 1.5f, 20});
    // The wall is 10 deep in z, so at z = 20 it covers 15 to 25 and is off the line. Each later
    // way of removing it is undone before the next, so that every miss has a single cause.
    EXPECT_FALSE(Physics::Linecast(eye, target, obstacles));
    wall->transform().SetPosition({0, 1.5f, 0});
    EXPECT_TRUE(Physics::Linecast(eye, target, obstacles));
    wall->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Linecast(eye, target, obstacles));
    wall->gameObject().SetActive(true);
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Linecast(eye, target, obstacles));
    wall->SetEnabled(true);
    // Destroying comes last because the wall pointer is not to be used afterwards.
    world().Destroy(wall->gameObject());
    EXPECT_FALSE(Physics::Linecast(eye, target, obstacles));
}

TEST_F(Queries, ARayFromInsideAShapeDoesNotHitIt) {
    // The ground probe of a character starts inside its own capsule.
    RaycastHit hit;
    // No mask is given, so the capsule is a candidate; if the shape around the origin counted, it
    // would be reported in place of the floor.
    ASSERT_TRUE(Physics::Raycast({3, 0.5f, 0}, {0, -1, 0}, hit, 4));
    EXPECT_EQ(hit.collider.Get(), floor);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST_F(Queries, SphereCastMeasuresTheCentresTravel) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({-6, 1, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), wall);
    // The sphere touches when its centre is one radius before the face, at x = -1, which is 5 from
    // the start; the hit point itself lies on the face.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_TRUE(Near(hit.point, {-0.5f, 1, 0}, 1e-3f));
    EXPECT_TRUE(Near(hit.normal, {-1, 0, 0}, 1e-3f));
    // A sphere starting inside the wall does not report it.
    EXPECT_FALSE(
        Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 3, LayerMask::FromLayers({kWall})));
}

TEST_F(Queries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // The sphere reaches down to y = -0.5 and across from x = 1.2 to 3.2, so it touches the floor
    // and the capsule, whose side is at 2.5, and misses the wall, which ends at 0.5.
    EXPECT_THAT(Physics::OverlapSphere({2.2f, 0.5f, 0}, 1.0f), ElementsAre(floor, character));
    EXPECT_THAT(Physics::OverlapSphere({2.2f, 0.5f, 0}, 1.0f, LayerMask::FromLayers({kCharacters})),
                ElementsAre(character));
    EXPECT_THAT(Physics::OverlapSphere({10, 5, 0}, 1.0f), IsEmpty());
}

TEST_F(Queries, DegenerateQueriesFindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-6, 1, 0}, Vec3::Zero(), hit));
    EXPECT_FALSE(Physics::Raycast({-6, 1, 0}, {1, 0, 0}, hit, 0));
    EXPECT_FALSE(Physics::Linecast({-2, 1, 0}, {-2, 1, 0}));
    EXPECT_FALSE(Physics::SphereCast({-6, 1, 0}, 0, {1, 0, 0}, hit));
    // The point is inside the wall, so the empty result is due to the negative radius and not to
    // the place.
    EXPECT_THAT(Physics::OverlapSphere({0, 1, 0}, -1), IsEmpty());
    EXPECT_FALSE(Physics::Raycast({100, 1, 0}, {1, 0, 0}, hit));  // leaves the scene at once
}

TEST_F(Queries, EveryQueryCountsAndTheCounterResets) {
    Physics::ResetQueryCount();
    // Physics steps must not add to the counter; it measures queries made by code.
    Steps(3);
    EXPECT_EQ(Physics::QueryCount(), 0);
    RaycastHit hit;
    Physics::Raycast({-6, 1, 0}, {1, 0, 0}, hit);
    // Finds nothing, as its direction is zero, but is still one of the six counted.
    Physics::Raycast({-6, 1, 0}, Vec3::Zero());
    Physics::RaycastAll({-6, 1, 0}, {1, 0, 0});
    Physics::Linecast({-2, 1, 0}, {2, 1, 0});
    Physics::SphereCast({-6, 1, 0}, 0.5f, {1, 0, 0}, hit);
    Physics::OverlapSphere({0, 0, 0}, 1);
    EXPECT_EQ(Physics::QueryCount(), 6);
    EXPECT_EQ(physics().QueryCount(), 6);
    Physics::ResetQueryCount();
    EXPECT_EQ(Physics::QueryCount(), 0);
}

TEST_F(Queries, EachColliderOfABodyIsMaskedByItsOwnLayer) {
    GameObject& body = Object("Crate", {0, 0.5f, 8}, kCharacters);
    AddBody(body, true);
    // The lid is on another layer than the body above it. If the whole body were filtered by a
    // single layer, one of the two masked rays below would fail.
    GameObject& lid = Object("Lid", {0, 1.5f, 8}, kWall, &body.transform());
    BoxCollider& lidBox = AddBox(lid, {1, 1, 1});
    BoxCollider& crateBox = AddBox(body, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 8}, {0, -1, 0}, hit, 10, LayerMask::FromLayers({kWall})));
    EXPECT_EQ(hit.collider.Get(), &lidBox);
    EXPECT_EQ(hit.rigidbody(), body.GetComponent<Rigidbody>());
    ASSERT_TRUE(
        Physics::Raycast({0, 5, 8}, {0, -1, 0}, hit, 10, LayerMask::FromLayers({kCharacters})));
    EXPECT_EQ(hit.collider.Get(), &crateBox);
    // The lid's top is at y = 2, nearer to the ray than the crate's at y = 1; a distance of 4
    // shows the ray went through the masked-out lid.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(Queries, MeshCollidersAreHitOnTheirFrontFaces) {
    // A 2 x 2 square at height 3 facing up (Cross(b - a, c - a) is +y).
    MeshCollider& mesh = Object("Ledge", {0, 3, 8}).AddComponent<MeshCollider>([](MeshCollider& m) {
        m.m_Vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
        // Both triangles have to wind the same way to face up together. For the second, (2, 0, 2)
        // x (2, 0, 0) = (0, 4, 0), again +y.
        m.m_Indices = {0, 1, 2, 0, 2, 3};
    });
    RaycastHit hit;
    // The offset of 0.2 in x keeps the ray off the diagonal that the two triangles share.
    ASSERT_TRUE(Physics::Raycast({0.2f, 6, 8}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider.Get(), &mesh);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_TRUE(Near(hit.normal, {0, 1, 0}, 1e-3f));
    EXPECT_FALSE(Physics::Raycast({0.2f, 2, 8}, {0, 1, 0}, hit, 10));  // through the back face
}

TEST_F(Queries, BrokenMeshesWarnOnceAndTakeNoPart) {
    MeshCollider& mesh =
        Object("Broken", {0, 3, 8}).AddComponent<MeshCollider>([](MeshCollider& m) {
            m.m_Vertices = {{-1, 0, -1}, {-1, 0, 1}};
            // Index 2 points past the two vertices, which makes the mesh unusable.
            m.m_Indices = {0, 1, 2};
        });
    EXPECT_FALSE(Physics::Raycast({0.2f, 6, 8}, {0, -1, 0}, 2.9f));
    Steps(2);
    // Two steps and a query have met the broken mesh by now, and together they may warn only once.
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(test.log().Contains("MeshCollider on 'Broken' takes no part in physics: index 2"));
    // A new mesh reaches queries with the next physics step.
    mesh.SetMesh({{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2}});
    Steps(1);
    // The new mesh is only the half of the square where local x is at most z, so the ray goes down
    // at x = -0.5; at 0.2 it would pass beside the triangle.
    EXPECT_TRUE(Physics::Raycast({-0.5f, 6, 8}, {0, -1, 0}, 3.1f));
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine::physicstest

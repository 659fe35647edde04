// The layer collision matrix: authored pairs that pass through each other,
// changes at run time, and the content file.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physicstest {
namespace {

using ::testing::IsEmpty;

constexpr int kCharacters = 8;
constexpr int kEnvironment = 9;

class Layers : public PhysicsTest {
public:
    Layers() { AddBox(Object("Floor", {0, -0.5f, 0}, kEnvironment), {20, 1, 20}); }

    // Starts half a unit above the floor and, when the layers collide, comes to rest with its
    // centre at y = 0.5.
    GameObject& Ball(int layer) {
        GameObject& ball = Object("Ball", {0, 1, 0}, layer);
        AddSphere(ball, 0.5f);
        AddBody(ball, false);
        return ball;
    }
};

TEST_F(Layers, LayersThatDoNotCollidePassThroughEachOther) {
    physics().SetLayersCollide(kCharacters, kEnvironment, false);
    GameObject& ghost = Ball(kCharacters);
    GameObject& solid = Ball(0);
    // Both balls are created at the same point and their two layers still collide, so they are
    // separated before the first step.
    solid.transform().SetPosition({3, 1, 0});
    Steps(100);
    EXPECT_LT(ghost.transform().Position().y, -5.0f);
    EXPECT_NEAR(solid.transform().Position().y, 0.5f, 0.02f);
    // Queries take masks, not the matrix.
    EXPECT_TRUE(
        Physics::Raycast({0, 5, 0}, Vec3::Down(), 10, LayerMask::FromLayers({kEnvironment})));
}

TEST_F(Layers, AChangeAtRunTimeAppliesToPairsAlreadyTouching) {
    GameObject& ball = Ball(kCharacters);
    // The drop of 0.5 takes about 16 steps, so the ball is already resting on the floor when the
    // pair is switched off.
    Steps(50);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(kCharacters, kEnvironment);
    // Asked with the layers swapped, because a pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kEnvironment, kCharacters));
    Steps(50);
    EXPECT_LT(ball.transform().Position().y, -1.0f);
}

TEST_F(Layers, TriggersFollowTheMatrixToo) {
    AddBox(Object("Zone", {5, 0, 0}, 12), {2, 2, 2}, true);
    Log(*world().Find("Zone"));
    physics().SetLayersCollide(12, kCharacters, false);
    GameObject& mover = Object("Mover", {5, 0, 0}, kCharacters);
    AddSphere(mover, 0.5f);
    AddBody(mover, true);
    Steps(3);
    EXPECT_THAT(journal, IsEmpty());
    // The two shapes already overlap, so allowing the pair has to produce an enter without any
    // movement. Three steps have run by now, hence the 4 in the journal line.
    physics().SetLayersCollide(12, kCharacters, true);
    Steps(1);
    EXPECT_THAT(journal, ::testing::ElementsAre("4 Zone.TriggerEnter(Mover)"));
}

TEST(LayerMatrixFile, ListsIgnoredPairsAndNamesBadEntries) {
    testing::TestWorld test;
    // Entries 0 and 2 are valid, the latter setting a layer against itself. The others have one
    // number, a string and a layer above 31; each is reported by its index and skipped without
    // losing the valid ones.
    const Json json =
        Json::parse(R"({"ignoredPairs": [[8, 12], [3], [31, 31], ["8", 9], [2, 32]]})");
    const LayerMatrix matrix = LayerMatrix::FromJson(json, "physics/layers.json");
    EXPECT_FALSE(matrix.Collide(8, 12));
    EXPECT_FALSE(matrix.Collide(12, 8));
    EXPECT_FALSE(matrix.Collide(31, 31));
    EXPECT_TRUE(matrix.Collide(8, 9));
    EXPECT_TRUE(matrix.Collide(2, 31));
    // Layer 9 is still in the mask, so the rejected entry with the string "8" had no effect.
    EXPECT_EQ(matrix.CollidingWith(8), LayerMask::Everything().Without(12));
    EXPECT_EQ(test.log().Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "physics/layers.json: ignoredPairs[1] is not a pair of layers 0-31: [3]",
                  "physics/layers.json: ignoredPairs[3] is not a pair of layers 0-31: [\"8\",9]",
                  "physics/layers.json: ignoredPairs[4] is not a pair of layers 0-31: [2,32]"}));

    // A root that is not an object is an error, yet the result is still a usable default matrix.
    EXPECT_EQ(LayerMatrix::FromJson(Json::parse("[]"), "x.json"), LayerMatrix());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "x.json: expected an object"));
}

TEST(LayerMatrixFile, AMissingFileLeavesEveryPairColliding) {
    testing::TestWorld test;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "corvale_physics_layers_test";
    std::filesystem::create_directories(folder);
    ScopedContentRoot root(folder);
    // A missing file is a normal case: the default matrix comes back and nothing at all is logged.
    EXPECT_EQ(LayerMatrix::Load(), LayerMatrix());
    EXPECT_THAT(test.log().Lines(), IsEmpty());

    std::filesystem::create_directories(folder / "physics");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder / "physics" / "layers.json") << R"({"ignoredPairs": [[4, 5]]})";
    EXPECT_FALSE(LayerMatrix::Load().Collide(5, 4));
    std::filesystem::remove_all(folder);
}

TEST(LayerMatrixFile, TheShippedFileLoadsCleanly) {
    testing::TestWorld test;
    test.world().System<PhysicsWorld>();
    // Checked separately because a missing file logs no error, so the count below would pass
    // without it.
    EXPECT_TRUE(Content::Exists(LayerMatrix::kContentPath));
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::physicstest

// The distance rule of the target-group weights.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/cameras/camera_utils.h"
#include "engine/testing/test_world.h"

namespace Corvale::Cameras {
namespace {

// Checks how a target's weight follows from its distance, first as a bare function over a table of
// distances and ranges, then through the update that writes weights into a target group. In the
// table the first range number is the near distance and the second the far one. The group tests
// share a scene whose first member is the player, so every member added later starts at index 1.
struct WeightCase {
    float distance;
    engine::Vec2 range;
    float expected;
};

class WeightRule : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightRule, FallsFromMaxAtNearToMinAtFar) {
    const WeightCase& c = GetParam();
    EXPECT_FLOAT_EQ(Utils::WeightAt(c.distance, 0.2f, 1.0f, c.range), c.expected);
}

// Distance 6 lies halfway between 2 and 10, so the weight falls half of the way from 1 to 0.2,
// giving 0.6.
INSTANTIATE_TEST_SUITE_P(Cameras, WeightRule,
                         ::testing::Values(WeightCase{0, {2, 10}, 1}, WeightCase{2, {2, 10}, 1},
                                           WeightCase{6, {2, 10}, 0.6f},
                                           WeightCase{10, {2, 10}, 0.2f},
                                           WeightCase{30, {2, 10}, 0.2f},
                                           // far <= near: max up to near, min beyond
                                           WeightCase{5, {5, 5}, 1}, WeightCase{5.1f, {5, 5}, 0.2f},
                                           WeightCase{4, {6, 3}, 1}, WeightCase{7, {6, 3}, 0.2f}));

// The field order matters: the group is created in the world above it, and the player's
// initializer calls Member, which needs both. That also makes the player member 0.
struct GroupScene {
    engine::testing::TestWorld test;
    engine::TargetGroup& group = test.Create("Group").AddComponent<engine::TargetGroup>();
    engine::Transform& player = Member("Player", {0, 0, 0}, 1);

    engine::Transform& Member(const std::string& name, engine::Vec3 at, float weight) {
        engine::Transform& t = test.Create(name).transform();
        t.SetPosition(at);
        group.AddMember(t, weight, 0.5f);
        return t;
    }
};

TEST(TargetWeights, WeighsTheRangeAndLeavesThePlayerAndTheRestAlone) {
    GroupScene s;
    s.Member("Near", {1, 0, 0}, 0);
    s.Member("Mid", {0, 0, 6}, 0);
    s.Member("Outside", {0, 0, 6}, 0);
    // Start 0 and count 3 cover members 0 to 2, so Outside keeps its 0 although it stands exactly
    // where Mid does. The later call without start and count reaches it.
    Utils::UpdateTargetWeights(s.group, 0.2f, 1.0f, &s.player, {2, 10}, 0, 3);
    EXPECT_FLOAT_EQ(s.group.Member(0).m_Weight, 1);  // the player keeps its own
    EXPECT_FLOAT_EQ(s.group.Member(1).m_Weight, 1);
    EXPECT_FLOAT_EQ(s.group.Member(2).m_Weight, 0.6f);
    EXPECT_FLOAT_EQ(s.group.Member(3).m_Weight, 0);  // past the range
    Utils::UpdateTargetWeights(s.group, 0.2f, 1.0f, &s.player, {2, 10});
    EXPECT_FLOAT_EQ(s.group.Member(3).m_Weight, 0.6f);
}

TEST(TargetWeights, ARangeOutsideTheGroupIsAnArgumentError) {
    GroupScene s;
    s.Member("Other", {1, 0, 0}, 0);
    // The group holds two members. The pairs cover a negative start, a count running past the end
    // and a start already at the end.
    for (auto [start, count] : {std::pair{-1, 1}, std::pair{0, 3}, std::pair{2, 1}}) {
        try {
            Utils::UpdateTargetWeights(s.group, 0, 1, &s.player, {1, 2}, start, count);
            ADD_FAILURE() << start << ", " << count;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid start index of length");
        }
    }
    // An empty range that starts right at the end is accepted, unlike the same start with a count
    // of 1.
    EXPECT_NO_THROW(Utils::UpdateTargetWeights(s.group, 0, 1, &s.player, {1, 2}, 2, 0));
}

}  // namespace
}  // namespace Corvale::Cameras

// Target groups: membership, weighted centre and radius, range errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/target_group.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {
namespace {

using testing::TestWorld;

struct Placed {
    Vec3 position;
    float weight;
    float radius;
};

// One row of the shape table. The expected centre is in world space, and the radius reaches from
// it to the outer edge of the farthest member that counts.
struct GroupCase {
    const char* name;
    std::vector<Placed> members;
    Vec3 center;
    float radius;
};

class GroupShape : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupShape, CentreAndRadiusOfTheWeightedMembers) {
    TestWorld test;
    GameObject& holder = test.Create("Group");
    // The holder stands away from the origin so that a centre of (7, 7, 7) can only come from the
    // fallback to the group's own position, used when no member has weight.
    holder.transform().SetPosition({7, 7, 7});
    auto& group = holder.AddComponent<TargetGroup>();
    for (const Placed& p : GetParam().members) {
        GameObject& member = test.Create("Member");
        member.transform().SetPosition(p.position);
        ASSERT_TRUE(group.AddMember(member.transform(), p.weight, p.radius));
    }
    EXPECT_TRUE(ApproximatelyEqual(group.Center(), GetParam().center, 1e-4f));
    EXPECT_NEAR(group.BoundingRadius(), GetParam().radius, 1e-4f);
    // A radius of 0 can stand for an empty group because the rows with a counting member expect a
    // radius above 0. A new row with a weighted member of radius 0 at the centre would break this
    // shortcut.
    EXPECT_EQ(group.IsEmpty(), GetParam().radius == 0.0f);
}

// In HeavierPullsTheCentre the centre is (3 * 0 + 1 * 4) / 4 = 1, and the radius is the larger of
// 1 + 0.5 and 3 + 1, so 4. In ZeroWeightDoesNotCount the member at x 10 affects neither value; if
// it counted, the radius would be 10.5 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    TargetGroup, GroupShape,
    ::testing::Values(
        GroupCase{"Empty", {}, {7, 7, 7}, 0.0f},
        GroupCase{"One", {{{1, 0, 2}, 1, 0.5f}}, {1, 0, 2}, 0.5f},
        GroupCase{"EqualWeights", {{{0, 0, 0}, 1, 0.5f}, {{4, 0, 0}, 1, 0.5f}}, {2, 0, 0}, 2.5f},
        GroupCase{
            "HeavierPullsTheCentre", {{{0, 0, 0}, 3, 0.5f}, {{4, 0, 0}, 1, 1.0f}}, {1, 0, 0}, 4.0f},
        GroupCase{"ZeroWeightDoesNotCount",
                  {{{0, 0, 0}, 8, 1.0f}, {{10, 0, 0}, 0, 0.5f}},
                  {0, 0, 0},
                  1.0f},
        GroupCase{"OnlyZeroWeights", {{{3, 0, 0}, 0, 0.5f}}, {7, 7, 7}, 0.0f}),
    [](const auto& info) { return info.param.name; });

// Gives each test a fresh world with one group of three equal members at x 0, 2 and 4, each with
// weight 1 and radius 0.5, so the centre starts at x 2. The index in the members vector is also
// the index in the group.
class GroupTest : public ::testing::Test {
protected:
    GroupTest() {
        // The range errors are expected to carry this object's name, so renaming it means changing
        // the exception test too.
        group = &test.Create("KillTargetGroup").AddComponent<TargetGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject& member = test.Create("M" + std::to_string(i));
            member.transform().SetPosition({static_cast<float>(i) * 2, 0, 0});
            members.push_back(&member.transform());
            group->AddMember(member.transform(), 1.0f, 0.5f);
        }
    }

    TestWorld test;
    // Points to a component that lives in the world of the test member, so it must not be used
    // beyond that world's life.
    TargetGroup* group = nullptr;
    std::vector<Transform*> members;
};

TEST_F(GroupTest, AddFindRemoveAndWeights) {
    EXPECT_EQ(group->MemberCount(), 3);
    // Adding a member twice is refused, and the weight and radius it already has are kept rather
    // than replaced by the new ones.
    EXPECT_FALSE(group->AddMember(*members[1], 5.0f, 5.0f));
    EXPECT_EQ(group->Member(1).m_Weight, 1.0f);
    EXPECT_EQ(group->FindMember(*members[2]), 2);

    GameObject& hidePoint = test.Create("HidePoint");
    EXPECT_EQ(group->FindMember(hidePoint.transform()), -1);
    EXPECT_TRUE(group->AddMember(hidePoint.transform(), 8.0f, 1.0f));
    EXPECT_EQ(group->Member(3).m_Weight, 8.0f);
    // The hide point has to go before the shape is measured below: its weight of 8 at the origin
    // would drag the centre. The second removal finds nothing and reports false.
    EXPECT_TRUE(group->RemoveMember(hidePoint.transform()));
    EXPECT_FALSE(group->RemoveMember(hidePoint.transform()));

    group->SetWeight(0, 0.0f);
    group->SetRadius(2, 2.0f);
    // With M0 at weight 0, only M1 at x 2 (radius 0.5) and M2 at x 4 (radius 2) count. The centre
    // is x 3 and the radius is the larger of 1 + 0.5 and 1 + 2, so 3.
    EXPECT_TRUE(ApproximatelyEqual(group->Center(), {3, 0, 0}));
    EXPECT_NEAR(group->BoundingRadius(), 3.0f, 1e-5f);
    // The box encloses the spheres of the weighted members: x runs from 2 - 0.5 to 4 + 2, while y
    // and z take the 2 of the larger sphere. M0, now without weight, would have pulled the minimum
    // x down to -0.5.
    EXPECT_TRUE(ApproximatelyEqual(group->BoundingBox().Min(), {1.5f, -2, -2}));
    EXPECT_TRUE(ApproximatelyEqual(group->BoundingBox().Max(), {6, 2, 2}));

    // Members hands out the group's own entries, not copies, so a weight written through the range
    // is read back by Member.
    for (TargetGroupMember& member : group->Members(1, 2)) member.m_Weight = 4.0f;
    EXPECT_EQ(group->Member(2).m_Weight, 4.0f);
    group->Clear();
    EXPECT_EQ(group->MemberCount(), 0);
}

TEST_F(GroupTest, BadIndicesAndRangesThrowOutOfRange) {
    EXPECT_THROW(group->Member(3), std::out_of_range);
    EXPECT_THROW(group->SetWeight(-1, 1.0f), std::out_of_range);
    // An empty range may start right at the end of the list, but not beyond it: (3, 0) is valid
    // for three members and (4, 0) is not.
    EXPECT_EQ(group->Members(3, 0).size(), 0u);
    EXPECT_EQ(group->Members(0, 3).size(), 3u);

    // In order: a negative start, a count larger than the list, a range whose end 2 + 2 passes 3,
    // an empty range starting past the end, and a negative count.
    const std::pair<int, int> bad[] = {{-1, 1}, {0, 4}, {2, 2}, {4, 0}, {1, -1}};
    for (auto [start, count] : bad) {
        SCOPED_TRACE(::testing::Message() << start << ", " << count);
        try {
            group->Members(start, count);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            // A result of 0 from rfind with position 0 means the message begins with this text.
            EXPECT_EQ(std::string(error.what()).rfind("Invalid start index of length", 0), 0u)
                << error.what();
            EXPECT_NE(std::string(error.what()).find("KillTargetGroup"), std::string::npos);
        }
    }
}

// A hook that walks a range past the end: the fault is logged and the frame
// goes on.
class Reweigher : public Behaviour {
public:
    Ref<TargetGroup> group;
    int frames = 0;

protected:
    void OnUpdate() override {
        // Counted before the call that throws, so the counter shows that the hook was entered even
        // though it never finishes.
        ++frames;
        // Starting at 1 and asking for all 3 members would end at 4, so Members throws before the
        // loop body runs and no weight changes.
        for (TargetGroupMember& member : group->Members(1, group->MemberCount())) {
            member.m_Weight = 2.0f;
        }
    }
};

TEST_F(GroupTest, RangeErrorInAHookIsLoggedAndTheFrameGoesOn) {
    auto& reweigher = test.Create("Reweigher").AddComponent<Reweigher>([&](Reweigher& r) {
        r.group = Ref<TargetGroup>(group);
    });
    test.Frames(2);
    // Two calls in two frames show that the exception did not stop the behaviour from being
    // updated again.
    EXPECT_EQ(reweigher.frames, 2);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Invalid start index of length"));
}

TEST_F(GroupTest, DestroyedMembersStopCounting) {
    test.world().Destroy(members[2]->gameObject());
    test.Frame();
    // The entry of a destroyed object keeps its place, so the indices of the others stay valid.
    // Only the measurement skips it: M0 at x 0 and M1 at x 2 give the centre x 1.
    EXPECT_EQ(group->MemberCount(), 3);
    EXPECT_TRUE(ApproximatelyEqual(group->Center(), {1, 0, 0}));
    EXPECT_EQ(group->FindMember(*members[0]), 0);
}

// Depends on the order within a frame: the group has to move its own transform to the new centre
// before the virtual camera reads it and the brain places the main camera.
TEST_F(GroupTest, AVirtualCameraFollowsTheGroupCentreInTheSameFrame) {
    GameObject& main = test.Create("Main");
    main.AddComponent<Camera>();
    main.AddComponent<CameraBrain>();
    auto& chase = test.Create("Chase").AddComponent<VirtualCamera>([&](VirtualCamera& v) {
        v.SetFollow(&group->transform());
        v.SetLookAt(&group->transform());
        v.SetFollowOffset({0, 14, -12.5f});
    });
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(group->transform().Position(), {2, 0, 0}));
    // Moves the centre to (0 + 2 + 10) / 3 = 4. A camera that read the group's transform too early
    // would still stand at x 2 after the next frame.
    members[2]->SetPosition({10, 0, 0});
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(main.transform().Position(), {4, 14, -12.5f}, 1e-4f));
    const Vec3 toCentre = (Vec3{4, 0, 0} - main.transform().Position()).Normalized();
    EXPECT_TRUE(ApproximatelyEqual(main.transform().Forward(), toCentre, 1e-4f));
    EXPECT_TRUE(chase.IsLive());
}

}  // namespace
}  // namespace engine

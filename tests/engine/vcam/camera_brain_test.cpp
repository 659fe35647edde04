// Choosing the live virtual camera and placing the main camera.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

class BrainTest : public ::testing::Test {
protected:
    BrainTest() {
        GameObject& main = test.Create("Main Camera");
        main.SetTag("MainCamera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        // Records each switch as "incoming<-outgoing", so a test can check the order and the
        // number of announcements as one list.
        brain->CameraActivated.Add([this](VirtualCamera* incoming, VirtualCamera* outgoing) {
            switches.push_back(Label(incoming) + "<-" + Label(outgoing));
        });
    }

    // Either side of a switch can be null, which reads as "none" in the list.
    static std::string Label(VirtualCamera* camera) { return camera ? camera->Name() : "none"; }

    // Sets the priority and aim while the component is being added. KeepRotation leaves the
    // rotation a test gives the virtual camera alone.
    VirtualCamera& MakeVirtual(const char* name, int priority) {
        return test.Create(name).AddComponent<VirtualCamera>([&](VirtualCamera& v) {
            v.m_Priority = priority;
            v.m_Aim = VirtualCameraAim::KeepRotation;
        });
    }

    TestWorld test;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::string> switches;
};

TEST_F(BrainTest, HighestPriorityGoesLiveAndEachChangeIsAnnounced) {
    VirtualCamera& follow = MakeVirtual("Follow", 10);
    VirtualCamera& chase = MakeVirtual("Chase", 20);
    test.Frame();
    // The choice is made once, in the frame. Follow was created first, yet it never goes live in
    // between, which is why the list below starts with "Chase<-none".
    EXPECT_EQ(brain->ActiveVirtualCamera(), &chase);
    EXPECT_TRUE(chase.IsLive());
    EXPECT_FALSE(follow.IsLive());

    follow.SetPriority(100);
    EXPECT_TRUE(chase.IsLive());  // the brain switches at its next late update
    test.Frame();
    EXPECT_TRUE(follow.IsLive());
    EXPECT_FALSE(chase.IsLive());
    test.Frames(3);  // no change, no announcement
    EXPECT_THAT(switches, ElementsAre("Chase<-none", "Follow<-Chase"));
}

TEST_F(BrainTest, OnATieTheMostRecentlyActivatedWins) {
    VirtualCamera& first = MakeVirtual("First", 10);
    // The priorities are equal, so the order of activation decides, and the camera created later
    // wins.
    VirtualCamera& second = MakeVirtual("Second", 10);
    test.Frame();
    EXPECT_TRUE(second.IsLive());

    first.SetEnabled(false);
    // Off and on again between two frames: the brain never sees the camera disabled, but it still
    // counts as a new activation.
    first.SetEnabled(true);
    test.Frame();
    EXPECT_TRUE(first.IsLive());

    second.gameObject().SetActive(false);
    // Switching the whole object off and on counts in the same way as the component's own switch.
    second.gameObject().SetActive(true);
    test.Frame();
    EXPECT_TRUE(second.IsLive());

    // A priority change alone does not count as an activation.
    first.SetPriority(11);
    first.SetPriority(10);
    test.Frame();
    EXPECT_TRUE(second.IsLive());
    EXPECT_THAT(switches, ElementsAre("Second<-none", "First<-Second", "Second<-First"));
}

TEST_F(BrainTest, DisablingOrDestroyingTheLiveCameraHandsOver) {
    VirtualCamera& low = MakeVirtual("Low", 1);
    VirtualCamera& mid = MakeVirtual("Mid", 5);
    VirtualCamera& high = MakeVirtual("High", 9);
    test.Frame();
    high.SetEnabled(false);
    // A disabled camera stops being live at once, while its successor is picked only in the next
    // frame.
    EXPECT_FALSE(high.IsLive());
    test.Frame();
    EXPECT_TRUE(mid.IsLive());

    mid.gameObject().SetActive(false);
    test.Frame();
    EXPECT_TRUE(low.IsLive());

    test.world().Destroy(low.gameObject());
    test.Frame();  // destroyed at the end of this frame
    test.Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    // The last entry has "none" on both sides: by the time the brain lets go, Low has been
    // destroyed and can't be passed as the outgoing camera. Listeners have to cope with null on
    // either side.
    EXPECT_THAT(switches, ElementsAre("High<-none", "Mid<-High", "Low<-Mid", "none<-none"));
}

// Moves its object in the frame hook, as a player controller does.
class Walker : public Behaviour {
public:
    Vec3 step{1, 0, 0};

protected:
    // Moves a fixed step per frame and ignores the time step, so the position after n frames is
    // exactly n steps.
    void OnUpdate() override { transform().Translate(step, Space::World); }
};

TEST_F(BrainTest, FollowOffsetPlacesTheMainCameraInTheSameFrame) {
    GameObject& player = test.Create("Player");
    player.AddComponent<Walker>();
    VirtualCamera& follow = MakeVirtual("Follow", 10);
    follow.SetFollow(&player.transform());
    follow.SetFollowOffset({0, 12, -12});
    // The pitch must not turn the follow offset. The camera is expected at the plain sum of player
    // and offset, (3, 12, -12).
    follow.transform().SetEulerAngles({40, 0, 0});
    follow.m_FieldOfView = 35.0f;

    // Three frames take the player to x 3. The camera has to be at x 3 as well, so it must be
    // placed after the player's OnUpdate; placed before it, the camera would trail at x 2.
    test.Frames(3);
    const Transform& main = camera->transform();
    EXPECT_TRUE(ApproximatelyEqual(player.transform().Position(), {3, 0, 0}));
    EXPECT_TRUE(ApproximatelyEqual(main.Position(), {3, 12, -12}));
    EXPECT_TRUE(ApproximatelyEqual(main.Rotation(), Quat::Euler(40, 0, 0)));
    EXPECT_TRUE(ApproximatelyEqual(follow.transform().Position(), {3, 12, -12}));
    EXPECT_FLOAT_EQ(camera->m_FieldOfView, 35.0f);

    // Looking at the player instead of keeping the authored rotation.
    follow.m_Aim = VirtualCameraAim::LookAt;
    follow.SetLookAt(&player.transform());
    test.Frame();
    // The player is now at x 4 and the camera at (4, 12, -12), so the view direction is (0, -12,
    // 12) normalised: 45 degrees down instead of the authored 40.
    const Vec3 toPlayer = (player.transform().Position() - main.Position()).Normalized();
    EXPECT_TRUE(ApproximatelyEqual(main.Forward(), toPlayer, 1e-4f));
}

TEST_F(BrainTest, WithoutAFollowTargetTheVirtualCameraStandsWhereItIs) {
    VirtualCamera& still = MakeVirtual("Still", 10);
    still.transform().SetPosition({4, 5, 6});
    test.Frame();
    // Nothing is followed, so the main camera simply takes over the virtual camera's own position.
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), {4, 5, 6}));
}

TEST_F(BrainTest, LinearBlendFromThePoseAtTheSwitch) {
    // A fixed step of 0.1 s against a blend time of 1 s makes the blend ten frames long.
    test.SetRealDelta(0.1);
    brain->m_BlendTime = 1.0f;
    VirtualCamera& a = MakeVirtual("A", 10);
    a.transform().SetPosition({0, 0, 0});
    a.m_FieldOfView = 40;
    test.Frame();  // the first camera cuts in
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), {0, 0, 0}));
    // There is no earlier virtual camera to blend from, so the first one cuts in even though a
    // blend time is set.
    EXPECT_FALSE(brain->IsBlending());

    VirtualCamera& b = MakeVirtual("B", 20);
    b.transform().SetPosition({10, 0, 0});
    b.transform().SetEulerAngles({0, 90, 0});
    b.m_FieldOfView = 60;
    test.Frame();  // the switch: still at the old pose
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), {0, 0, 0}, 1e-4f));
    test.Frames(5);
    // The switch frame counted as progress 0, so five more frames make 5 x 0.1 / 1 = 0.5. Each
    // part is then halfway: x from 0 to 10 gives 5, the turn from 0 to 90 degrees gives 45, and
    // the field of view from 40 to 60 gives 50.
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), {5, 0, 0}, 1e-3f));
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Rotation(), Quat::Euler(0, 45, 0), 0.01f));
    EXPECT_NEAR(camera->m_FieldOfView, 50.0f, 1e-3f);
    test.Frames(5);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), {10, 0, 0}, 1e-4f));
}

TEST_F(BrainTest, DampingClosesInAndAFreshLiveCameraStartsOnTarget) {
    test.SetRealDelta(0.1);
    GameObject& target = test.Create("Target");
    VirtualCamera& damped = MakeVirtual("Damped", 10);
    damped.SetFollow(&target.transform());
    damped.SetFollowOffset(Vec3::Zero());
    damped.m_Damping = 0.5f;
    test.Frame();
    // The first live frame already stands on the target; damping applies only to later moves.
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), Vec3::Zero()));

    target.transform().SetPosition({10, 0, 0});
    test.Frame();
    // Each frame closes the share 1 - exp(-dt / damping) of the gap: 1 - exp(-0.2) is about 0.181,
    // so the camera moves from 0 to about 1.81 of 10.
    const float share = 1.0f - std::exp(-0.1f / 0.5f);
    EXPECT_NEAR(camera->transform().Position().x, 10 * share, 1e-3f);
    // After 31 steps in all the gap left is 10 x exp(-6.2), about 0.02, which is within the 0.05
    // allowed.
    test.Frames(30);
    EXPECT_NEAR(camera->transform().Position().x, 10.0f, 0.05f);

    // Going live again snaps to the target.
    damped.SetEnabled(false);
    // Runs a frame with no camera enabled, so the brain really lets go before the camera comes
    // back.
    test.Frame();
    target.transform().SetPosition({-20, 0, 0});
    damped.SetEnabled(true);
    test.Frame();
    // With damping the camera would have covered only about 0.181 of the 30 units from 10 to -20
    // and stood near 4.6.
    EXPECT_TRUE(ApproximatelyEqual(camera->transform().Position(), {-20, 0, 0}));
}

TEST_F(BrainTest, DisabledBrainLetsGoAndPicksAgainWhenEnabled) {
    VirtualCamera& only = MakeVirtual("Only", 10);
    test.Frame();
    brain->SetEnabled(false);
    EXPECT_FALSE(only.IsLive());
    only.transform().SetPosition({1, 1, 1});
    test.Frame();
    // The virtual camera has moved to (1, 1, 1), but a disabled brain leaves the main camera where
    // it was.
    EXPECT_EQ(camera->transform().Position(), Vec3::Zero());
    brain->SetEnabled(true);
    test.Frame();
    EXPECT_TRUE(only.IsLive());
    // Disabling the brain is not announced, and it forgets its choice: picking the same camera
    // again counts as a switch from none.
    EXPECT_THAT(switches, ElementsAre("Only<-none", "Only<-none"));
}

}  // namespace
}  // namespace engine

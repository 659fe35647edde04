// The trigger relay: plain relaying, and the step-based exits of the advanced
// mode for colliders that stop staying however they leave.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/trigger_event_launcher.h"

namespace Pellbrook::Utilities {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using ::testing::ElementsAre;

constexpr Vec3 kInside{0, 0, 0};

// A static 2 x 2 x 2 trigger "Zone" at the origin with a relay that journals
// "<step> <Event>(<collider's object>)" for enters and exits and counts stays
// by object; kinematic spheres placed inside or far outside. One physics step
// per frame.
class Relay : public ::testing::Test {
public:
    engine::testing::TestWorld test{engine::Clock::kDefaultFixedDeltaTime};
    std::vector<std::string> journal;
    std::vector<std::string> stays;
    std::vector<Ref<engine::Collider>> exited;
    TriggerEventLauncher* relay = nullptr;
    int step = 0;

    void Build(bool advanced) {
        GameObject& zone = test.Create("Zone");
        zone.AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.m_Size = {2, 2, 2};
            box.m_IsTrigger = true;
        });
        relay = &zone.AddComponent<TriggerEventLauncher>(
            [advanced](TriggerEventLauncher& r) { r.m_UseAdvanceCheckForExit = advanced; });
        Journal(relay->OnTriggerEnterEvent, "Enter");
        Journal(relay->OnTriggerExitEvent, "Exit");
        relay->OnTriggerExitEvent.Add(
            [this](Ref<GameObject>, Ref<engine::Collider> other) { exited.push_back(other); });
        relay->OnTriggerStayEvent.Add([this](Ref<GameObject>, Ref<engine::Collider> other) {
            stays.push_back(other->gameObject().Name());
        });
    }

    GameObject& Mover(const std::string& name, Vec3 position = {-6, 0, 0}) {
        GameObject& mover = test.Create(name);
        mover.transform().SetPosition(position);
        mover.AddComponent<engine::SphereCollider>(
            [](engine::SphereCollider& sphere) { sphere.m_Radius = 0.5f; });
        mover.AddComponent<engine::Rigidbody>([](engine::Rigidbody& body) {
            body.m_IsKinematic = true;
            body.m_UseGravity = false;
        });
        return mover;
    }

    // Runs frames of one physics step each, numbering the steps.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            ++step;
            test.Frame();
        }
    }

    int Stays(const std::string& name) const {
        return static_cast<int>(std::count(stays.begin(), stays.end(), name));
    }

private:
    void Journal(TriggerEventLauncher::TriggerEvent& event, std::string what) {
        event.Add([this, what](Ref<GameObject> self, Ref<engine::Collider> other) {
            EXPECT_EQ(self.Get(), &relay->gameObject());
            const std::string name = other ? other->gameObject().Name() : "(destroyed)";
            journal.push_back(std::to_string(step) + " " + what + "(" + name + ")");
        });
    }
};

TEST_F(Relay, PlainModeRelaysEnterStayAndExit) {
    Build(false);
    GameObject& a = Mover("A");
    Steps(1);
    a.transform().SetPosition(kInside);
    Steps(3);
    a.transform().SetPosition({6, 0, 0});
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("2 Enter(A)", "5 Exit(A)"));
    EXPECT_EQ(Stays("A"), 2);
}

TEST_F(Relay, PlainModeGivesNoExitForAColliderDestroyedInside) {
    Build(false);
    GameObject& a = Mover("A", kInside);
    Steps(3);
    test.world().Destroy(a);
    Steps(3);
    EXPECT_THAT(journal, ElementsAre("1 Enter(A)"));
}

TEST_F(Relay, AdvancedModeIgnoresTheVolumesExitAndReportsTheStepAfterTheLastStay) {
    Build(true);
    GameObject& a = Mover("A");
    Steps(1);
    a.transform().SetPosition(kInside);
    Steps(3);  // enter at 2, stays at 3 and 4
    a.transform().SetPosition({6, 0, 0});
    Steps(3);
    EXPECT_THAT(journal, ElementsAre("2 Enter(A)", "5 Exit(A)"));
}

TEST_F(Relay, AdvancedModeExitsADeactivatedColliderOnceOneStepLater) {
    Build(true);
    GameObject& a = Mover("A", kInside);
    Steps(3);
    a.SetActive(false);
    Steps(4);
    EXPECT_THAT(journal, ElementsAre("1 Enter(A)", "4 Exit(A)"));
}

TEST_F(Relay, AdvancedModeExitsADestroyedColliderByItsOwnHandle) {
    Build(true);
    Ref<engine::Collider> entered;
    relay->OnTriggerEnterEvent.Add(
        [&](Ref<GameObject>, Ref<engine::Collider> other) { entered = other; });
    // Destroyed from its third step's stay: gone at the end of that frame.
    relay->OnTriggerStayEvent.Add([&](Ref<GameObject>, Ref<engine::Collider> other) {
        if (step == 3) test.world().Destroy(other->gameObject());
    });
    Mover("A", kInside);
    Steps(6);
    EXPECT_THAT(journal, ElementsAre("1 Enter(A)", "4 Exit((destroyed))"));
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_TRUE(exited[0].IsNone());
    EXPECT_TRUE(exited[0] == entered);
}

TEST_F(Relay, AdvancedModeExitsTheLeaverWhenAnotherStartsStayingInTheSameStep) {
    Build(true);
    GameObject& a = Mover("A", kInside);
    GameObject& b = Mover("B");
    Steps(3);  // A enters at 1 and stays
    b.transform().SetPosition(kInside);
    Steps(1);  // 4: B enters (no stay yet), A stays
    a.transform().SetPosition({6, 0, 0});
    Steps(1);  // 5: A gone, B stays: as many stay as before, yet A has left
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("1 Enter(A)", "4 Enter(B)", "5 Exit(A)"));
}

TEST_F(Relay, AdvancedModeExitsSeveralInTheOrderTheyStayed) {
    Build(true);
    GameObject& a = Mover("A", kInside);
    GameObject& b = Mover("B", {0.2f, 0, 0});
    Steps(3);
    b.SetActive(false);
    a.SetActive(false);
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("1 Enter(A)", "1 Enter(B)", "4 Exit(A)", "4 Exit(B)"));
}

TEST_F(Relay, DeactivatingTheRelayForgetsWhatItListed) {
    Build(true);
    Mover("A", kInside);
    Steps(3);
    relay->gameObject().SetActive(false);
    Steps(2);
    relay->gameObject().SetActive(true);
    Steps(3);
    // The physics gives a fresh enter; no exit for the time the relay was away.
    EXPECT_THAT(journal, ElementsAre("1 Enter(A)", "6 Enter(A)"));
}

}  // namespace
}  // namespace Pellbrook::Utilities

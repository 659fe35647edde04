// Trigger enter, stay and exit per physics step: routing, exclusions and the
// silent ways out.
#include <functional>

#include <gmock/gmock.h>

#include "engine/core/game_object.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physicstest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A static trigger volume "Zone" (2 x 2 x 2 at the origin, created first) and
// a kinematic sphere "Mover" (radius 0.5) far outside it; both journal.
class TriggerScene : public PhysicsTest {
public:
    // Each case calls this first, since the pointers below are null until then. The mover gets a
    // body because two colliders without one do not trigger each other, as the static case in the
    // table shows.
    void Build() {
        zone = &Object("Zone", {0, 0, 0});
        zoneVolume = &AddBox(*zone, {2, 2, 2}, true);
        Log(*zone);
        mover = &Object("Mover", kOutside);
        moverSphere = &AddSphere(*mover, 0.5f);
        AddBody(*mover, true);
        Log(*mover);
    }

    // The sphere reaches x = -4.5 here while the zone ends at x = -1, so nothing overlaps until a
    // case moves it.
    static constexpr Vec3 kOutside{-5, 0, 0};
    GameObject* zone = nullptr;
    BoxCollider* zoneVolume = nullptr;
    GameObject* mover = nullptr;
    SphereCollider* moverSphere = nullptr;
};

// One row of the table: `act` builds and drives the scene, and `expected` is the whole journal it
// must leave, in order.
struct TriggerCase {
    const char* name;
    std::function<void(TriggerScene&)> act;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the object's raw bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second test base.
class TriggerCases : public TriggerScene, public ::testing::WithParamInterface<TriggerCase> {};

void MoveIn(GameObject& object) {
    object.transform().SetPosition({0, 0, 0});
}

// Destroys its object when it enters a trigger.
class DestroyOnEnter : public Behaviour {
protected:
    void OnTriggerEnter(Collider&) override { world().Destroy(gameObject()); }
};

// An entry reads "step receiver.event(other)", with steps counted from 1. The order within a step
// is part of the expectation, so a change in dispatch order fails these cases.
const TriggerCase kCases[] = {
    {"EnterStayExitOncePerStep",
     [](TriggerScene& s) {
         s.Build();
         // Step 1 runs with the mover outside and must stay silent. The first overlap is seen in
         // step 2, steps 3 and 4 report stays, the exit comes in step 5, and step 6 adds nothing.
         s.Steps(1);
         MoveIn(*s.mover);
         s.Steps(3);
         s.mover->transform().SetPosition({5, 0, 0});
         s.Steps(2);
     },
     {"2 Zone.TriggerEnter(Mover)", "2 Mover.TriggerEnter(Zone)", "3 Zone.TriggerStay(Mover)",
      "3 Mover.TriggerStay(Zone)", "4 Zone.TriggerStay(Mover)", "4 Mover.TriggerStay(Zone)",
      "5 Zone.TriggerExit(Mover)", "5 Mover.TriggerExit(Zone)"}},
    {"ChildColliderReportsToItsBodyToo",
     [](TriggerScene& s) {
         s.Build();
         // The body has no collider of its own. The zone hears one enter naming the child's
         // collider, while both the child and the object holding the body are told about the zone.
         GameObject& body = s.Object("Body", {0, 0, 0});
         s.AddBody(body, true);
         s.Log(body);
         GameObject& hand = s.Object("Hand", {0, 0, 0}, 0, &body.transform());
         s.AddSphere(hand, 0.25f);
         s.Log(hand);
         s.Steps(1);
     },
     {"1 Zone.TriggerEnter(Hand)", "1 Hand.TriggerEnter(Zone)", "1 Body.TriggerEnter(Zone)"}},
    {"CollidersOfOneBodyNeverMeet",
     [](TriggerScene& s) {
         s.Build();
         GameObject& body = s.Object("Body", {10, 0, 0});
         s.AddBox(body, {1, 1, 1});
         s.AddBody(body, false, false);
         s.Log(body);
         // The sensor spans x from 8 to 12 and so contains its own body's box, from 9.5 to 10.5.
         // No event may come from that pair.
         GameObject& sensor = s.Object("Sensor", {10, 0, 0}, 0, &body.transform());
         s.AddSphere(sensor, 2.0f, true);
         s.Log(sensor);
         // The crate spans 11 to 12: inside the sensor but clear of the body's box. "Body" is
         // therefore told about the crate through its child sensor alone.
         GameObject& crate = s.Object("Crate", {11.5f, 0, 0});
         s.AddBox(crate, {1, 1, 1});
         s.Log(crate);
         s.Steps(1);
     },
     {"1 Sensor.TriggerEnter(Crate)", "1 Body.TriggerEnter(Crate)",
      "1 Crate.TriggerEnter(Sensor)"}},
    {"StaticCollidersDoNotTriggerStaticVolumes",
     [](TriggerScene& s) {
         s.Build();
         // The rock has no body and sits in the middle of the zone, which has none either, so the
         // pair stays silent for all three steps.
         GameObject& rock = s.Object("Rock", {0, 0, 0});
         s.AddSphere(rock, 0.5f);
         s.Log(rock);
         s.Steps(3);
     },
     {}},
    {"DisablingTheColliderGivesNoExitAndEnablingEntersAgain",
     [](TriggerScene& s) {
         s.Build();
         MoveIn(*s.mover);
         s.Steps(2);
         // Steps 3 and 4 pass without an exit. The pair is forgotten meanwhile, so step 5 reports
         // an enter, not a stay.
         s.moverSphere->SetEnabled(false);
         s.Steps(2);
         s.moverSphere->SetEnabled(true);
         s.Steps(1);
     },
     {"1 Zone.TriggerEnter(Mover)", "1 Mover.TriggerEnter(Zone)", "2 Zone.TriggerStay(Mover)",
      "2 Mover.TriggerStay(Zone)", "5 Zone.TriggerEnter(Mover)", "5 Mover.TriggerEnter(Zone)"}},
    {"DeactivatingTheObjectGivesNoExit",
     [](TriggerScene& s) {
         s.Build();
         MoveIn(*s.mover);
         s.Steps(1);
         // Deactivation acts like disabling the collider: steps 2 and 3 are silent and step 4
         // enters afresh.
         s.mover->SetActive(false);
         s.Steps(2);
         s.mover->SetActive(true);
         s.Steps(1);
     },
     {"1 Zone.TriggerEnter(Mover)", "1 Mover.TriggerEnter(Zone)", "4 Zone.TriggerEnter(Mover)",
      "4 Mover.TriggerEnter(Zone)"}},
    {"DisableAndEnableBetweenStepsStillEntersAgain",
     [](TriggerScene& s) {
         s.Build();
         MoveIn(*s.mover);
         s.Steps(1);
         // No step runs between the two calls, so comparing overlaps from step to step would see
         // no change and report a stay. The enter in step 2 requires that disabling drops the pair
         // at once.
         s.moverSphere->SetEnabled(false);
         s.moverSphere->SetEnabled(true);
         s.Steps(1);
     },
     {"1 Zone.TriggerEnter(Mover)", "1 Mover.TriggerEnter(Zone)", "2 Zone.TriggerEnter(Mover)",
      "2 Mover.TriggerEnter(Zone)"}},
    {"DeactivatingTheVolumeGivesNoExit",
     [](TriggerScene& s) {
         s.Build();
         MoveIn(*s.mover);
         s.Steps(1);
         // The same silence holds when the volume goes away instead of the collider inside it.
         s.zone->SetActive(false);
         s.Steps(2);
     },
     {"1 Zone.TriggerEnter(Mover)", "1 Mover.TriggerEnter(Zone)"}},
    {"EnablingAColliderInsideEnters",
     [](TriggerScene& s) {
         s.Build();
         MoveIn(*s.mover);
         // Disabled before the first step, the sphere has no earlier pair to forget; its first
         // enter comes in step 3.
         s.moverSphere->SetEnabled(false);
         s.Steps(2);
         s.moverSphere->SetEnabled(true);
         s.Steps(2);
     },
     {"3 Zone.TriggerEnter(Mover)", "3 Mover.TriggerEnter(Zone)", "4 Zone.TriggerStay(Mover)",
      "4 Mover.TriggerStay(Zone)"}},
    {"EnablingTheVolumeOverAColliderEntersThenStays",
     [](TriggerScene& s) {
         s.Build();
         s.zoneVolume->SetEnabled(false);
         MoveIn(*s.mover);
         s.Steps(2);
         s.zoneVolume->SetEnabled(true);
         s.Steps(2);
     },
     {"3 Zone.TriggerEnter(Mover)", "3 Mover.TriggerEnter(Zone)", "4 Zone.TriggerStay(Mover)",
      "4 Mover.TriggerStay(Zone)"}},
    {"ADestroyedColliderLeavesWithoutExit",
     [](TriggerScene& s) {
         s.Build();
         MoveIn(*s.mover);
         s.Steps(1);
         // Two further steps show that no exit follows, either right after the request or once the
         // object is gone.
         s.world().Destroy(*s.mover);
         s.Steps(2);
     },
     {"1 Zone.TriggerEnter(Mover)", "1 Mover.TriggerEnter(Zone)"}},
    {"DestroyRequestedInACallbackEndsThePairAtOnce",
     [](TriggerScene& s) {
         s.Build();
         // One frame now covers three fixed steps, so the destroy requested in step 1 is followed
         // by steps 2 and 3 of the same frame. If the pair lived until the end of the frame, those
         // steps would add stays to the journal.
         s.test.SetRealDelta(3 * Clock::kDefaultFixedDeltaTime);  // three steps per frame
         s.mover->AddComponent<DestroyOnEnter>();
         MoveIn(*s.mover);
         s.Steps(1);  // steps 1-3; the destroy below is requested in step 1
     },
     {"1 Zone.TriggerEnter(Mover)", "1 Mover.TriggerEnter(Zone)"}},
    {"DisabledBehavioursHearNothing",
     [](TriggerScene& s) {
         s.Build();
         // Disabling the listener mutes just its own side. The collider still takes part, so the
         // zone hears the enter.
         s.mover->GetComponent<ContactLog>()->SetEnabled(false);
         MoveIn(*s.mover);
         s.Steps(1);
     },
     {"1 Zone.TriggerEnter(Mover)"}},
};

TEST_P(TriggerCases, FollowTheRules) {
    GetParam().act(*this);
    // The match is exact in order and length, so one stray event fails the case and an empty list
    // demands complete silence.
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

// The case name becomes part of the test name, so names in the table must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physicstest

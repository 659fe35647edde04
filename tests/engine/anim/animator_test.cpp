// The animator: clip events on the object's components, transitions on
// parameters, layers, speed and bones, driven frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "tests/engine/anim/probe.h"

namespace engine {
namespace {

using animtest::Echo;
using animtest::Probe;
using ::testing::ElementsAre;
using testing::TestWorld;

// These are plain pointers into the test's world and are valid only while the object lives. A test
// that destroys the object has to hold a Ref instead.
struct Rig {
    GameObject* object;
    Probe* probe;
    Animator* animator;
};

// The probe is added before the animator, so it is there to record from the first event on.
// Controller and speed are set in the setup callback.
Rig MakeRig(TestWorld& test, const std::string& controller, float speed = 1) {
    GameObject& object = test.Create("Body");
    Probe& probe = object.AddComponent<Probe>();
    Animator& animator = object.AddComponent<Animator>([&](Animator& a) {
        a.m_Controller = controller;
        a.SetSpeed(speed);
    });
    return {&object, &probe, &animator};
}

TEST(AnimatorEvents, FireAtTheirTimesScaledBySpeed) {
    struct Case {
        float speed;
        double begin;    // first Begin, scaled seconds
        int beginsBy1s;  // Begin calls within the first second
    };
    // Begin sits at 0.1 of a clip one second long, so its time is 0.1 divided by the speed: 0.05
    // at speed 2 and 0.2 at speed 0.5. At speed 2 one second covers two cycles and so two Begin
    // calls.
    for (const Case& c : {Case{1, 0.1, 1}, Case{2, 0.05, 2}, Case{0.5, 0.2, 1}}) {
        SCOPED_TRACE(c.speed);
        TestWorld test;
        Rig rig = MakeRig(test, "test-events", c.speed);
        test.StepScaledSeconds(1.0 - 1e-3);
        const double dt = test.RealDelta();
        EXPECT_GE(rig.probe->FirstTime("Begin"), c.begin - 1e-6);
        // Events are sent only when a frame runs, so the call may come up to one frame later than
        // its exact time, but never earlier.
        EXPECT_LE(rig.probe->FirstTime("Begin"), c.begin + dt + 1e-6);
        EXPECT_EQ(rig.probe->Count("Begin"), c.beginsBy1s);
        EXPECT_NEAR(rig.animator->NormalizedTime(), 1.0 * c.speed, dt * c.speed + 1e-4);
        EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
    }
}

TEST(AnimatorEvents, ArgumentsReachEveryComponentThatHasTheOperation) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-events");
    // Echo joins after the animator has been created and still gets the call, so the receivers
    // cannot be a list fixed at creation.
    Echo& echo = rig.object->AddComponent<Echo>();
    test.StepScaledSeconds(0.6);
    EXPECT_THAT(rig.probe->Names(), ElementsAre("Begin", "Footstep(2)", "Say(half)"));
    EXPECT_EQ(echo.begins, 1);
}

TEST(AnimatorEvents, LoopWrapFiresTheEndOfOneCycleThenTheNext) {
    TestWorld test(0.35);  // frames cover [0,.35) [.35,.7) [.7,1]+[0,.05) [.05,.4)
    Rig rig = MakeRig(test, "test-events");
    test.Frames(3);
    EXPECT_THAT(rig.probe->Names(), ElementsAre("Begin", "Footstep(2)", "Say(half)", "End"));
    test.Frame();
    EXPECT_THAT(rig.probe->Names(),
                ElementsAre("Begin", "Footstep(2)", "Say(half)", "End", "Begin"));
    // Normalized time goes on counting through the cycles: four frames of 0.35 give 1.4, not 0.4.
    EXPECT_NEAR(rig.animator->NormalizedTime(), 1.4, 1e-5);
}

TEST(AnimatorEvents, OneLongFrameFiresEveryCycleItCovers) {
    TestWorld test(2.5);
    Rig rig = MakeRig(test, "test-events");
    test.Frame();
    // The frame covers two whole cycles and half of a third, so 4 + 4 + 1 calls are expected: in
    // the last cycle only Begin lies before 0.5.
    EXPECT_THAT(rig.probe->Names(), ElementsAre("Begin", "Footstep(2)", "Say(half)", "End", "Begin",
                                                "Footstep(2)", "Say(half)", "End", "Begin"));
    EXPECT_NEAR(rig.animator->NormalizedTime(), 2.5, 1e-5);
}

TEST(AnimatorEvents, StopWithTheObjectAndTheTimeScale) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-events");
    // With a time scale of 0 real seconds go by but scaled time stands still, and the clip with
    // it.
    test.world().clock().SetTimeScale(0);
    test.StepRealSeconds(1);
    EXPECT_TRUE(rig.probe->calls.empty());

    test.world().clock().SetTimeScale(1);
    rig.animator->SetEnabled(false);
    test.StepRealSeconds(1);
    EXPECT_TRUE(rig.probe->calls.empty());

    rig.animator->m_UnscaledTime = true;
    rig.animator->SetEnabled(true);
    test.world().clock().SetTimeScale(0);
    test.StepRealSeconds(0.2);
    // Two real seconds passed earlier while the clip was stopped, yet there is one Begin only:
    // stopped time is not made up for later.
    EXPECT_EQ(rig.probe->Count("Begin"), 1);  // real time drives it now
}

TEST(AnimatorEvents, MissingOperationIsOneErrorPerClipEvent) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-missing-op");
    test.StepScaledSeconds(2.0);  // four cycles
    const auto errors = test.log().Texts(LogLevel::Error);
    // This counts the error lines that contain the fragment, so the checks below can tell a fault
    // reported once from one reported in every cycle.
    const auto count = [&](const std::string& fragment) {
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    };
    // The unknown operation and the wrong argument type are faults of the content that come round
    // in each of the four cycles, yet each gives a single line.
    EXPECT_EQ(count("no component of 'Body' has an operation 'NoSuchOperation'"), 1);
    EXPECT_EQ(count("operation 'Footstep' of AnimTestProbe takes a int argument"), 1);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "anim/test-missing-op.json"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "clip 'Loop' event 'NoSuchOperation'"));
    // An operation that throws is reported each time and the other events go on.
    EXPECT_EQ(count("probe failure"), 4);
    EXPECT_EQ(rig.probe->Count("Begin"), 4);
}

// On Begin, deactivates or destroys its own object.
class Quitter : public Behaviour {
    ENGINE_TYPE(Quitter, Behaviour)
public:
    bool destroy = false;
    // This is called by the clip's event while the animator is still sending events, which is the
    // situation the test is about.
    void Begin() {
        if (destroy) {
            // The object goes away together with this component, so nothing of either may be used
            // after the call.
            world().DestroyImmediate(gameObject());
        } else {
            gameObject().SetActive(false);
        }
    }
};

ENGINE_DEFINE_TYPE(Quitter, "AnimTestQuitter") {
    // Clip events find their receiver by this operation name; a method that is not registered here
    // could not be called by the animator.
    type.Method("Begin", &Quitter::Begin);
}

TEST(AnimatorEvents, AReceiverThatEndsTheObjectStopsTheRemainingEvents) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        TestWorld test(2.5);  // one frame covers three cycles
        Rig rig = MakeRig(test, "test-events");
        // The quitter is added after the probe, and the probe is expected to have recorded the
        // first Begin before the object is switched off.
        rig.object->AddComponent<Quitter>([&](Quitter& q) { q.destroy = destroy; });
        // The Ref can tell that its component is gone, whereas rig.probe would be left dangling in
        // the destroy case.
        Ref<Probe> probe(rig.probe);
        test.Frame();
        if (destroy) {
            EXPECT_TRUE(probe.IsNone());
        } else {
            // Three cycles fit in the frame, so without the early stop the list would go on with
            // Footstep(2) and the later events.
            EXPECT_THAT(probe->Names(), ElementsAre("Begin"));
        }
        // One more frame shows that the ended object leaves nothing behind that would log an error
        // on the next update.
        test.Frame();
        EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
    }
}

TEST(AnimatorTransitions, ATriggerFiresOneTransitionAndIsConsumed) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-states");
    Animator& a = *rig.animator;
    // The hash is worked out once and then used in place of the name for the same parameter.
    const int open = Animator::StringToHash("Open");
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetTrigger(open);
    // A trigger can be read like a bool: it is true from the moment it is set until a transition
    // uses it.
    EXPECT_TRUE(a.GetBool(open));
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Opening");
    EXPECT_FALSE(a.GetBool(open));
    test.Frames(5);  // Opening -> Idle also tests Open: it must not fire again
    EXPECT_EQ(a.CurrentStateName(), "Opening");
    test.StepScaledSeconds(0.5);  // exit time 1 of the half-second clip
    EXPECT_EQ(a.CurrentStateName(), "Opened");
}

TEST(AnimatorTransitions, AnUnusedTriggerWaitsForAStateThatTestsIt) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-states");
    Animator& a = *rig.animator;
    a.SetFloat("LocomotionBlend", 1.0f);
    test.Frame();
    ASSERT_EQ(a.CurrentStateName(), "Walk");
    // Walk has no transition on Open, so the trigger is neither used nor dropped while the
    // animator stays there.
    a.SetTrigger("Open");
    test.Frames(3);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_TRUE(a.GetBool("Open"));
    a.SetFloat("LocomotionBlend", 0.0f);
    // One transition is taken per frame. The first frame goes from Walk to Idle, and only the next
    // one lets Idle test the waiting trigger and go to Opening.
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Opening");
    EXPECT_FALSE(a.GetBool("Open"));

    a.SetTrigger("Open");
    // Withdrawing the trigger before a frame runs means no transition ever sees it. Two frames are
    // too short for Opening to end by its exit time.
    a.ResetTrigger("Open");
    test.Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "Opening");
}

TEST(AnimatorTransitions, IntFloatAndBoolConditions) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        std::vector<std::string> states;  // after each frame
    };
    // The length of each state list sets how many frames are run. A blend of 3 meets the
    // conditions for both Walk and Run, but Run is reached on the second frame only. In the last
    // case the move to Walk is also possible, yet the any-state transition to Dead wins on the
    // first frame.
    const std::vector<Case> cases = {
        {"float below", [](Animator& a) { a.SetFloat("LocomotionBlend", 0.05f); }, {"Idle"}},
        {"float above", [](Animator& a) { a.SetFloat("LocomotionBlend", 0.5f); }, {"Walk", "Walk"}},
        {"one step a frame",
         [](Animator& a) { a.SetFloat("LocomotionBlend", 3.0f); },
         {"Walk", "Run", "Run"}},
        {"int other", [](Animator& a) { a.SetInteger("Weapon Type", 1); }, {"Idle"}},
        {"int equals", [](Animator& a) { a.SetInteger("Weapon Type", 2); }, {"Armed", "Armed"}},
        {"bool from any state",
         [](Animator& a) {
             a.SetFloat("LocomotionBlend", 3.0f);
             a.SetBool("Is Dead", true);
         },
         {"Dead", "Dead", "Dead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld test;
        Rig rig = MakeRig(test, "test-states");
        // The parameters are set before the first frame, so the first state recorded already shows
        // their effect.
        c.set(*rig.animator);
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.states.size(); ++i) {
            test.Frame();
            seen.emplace_back(rig.animator->CurrentStateName());
        }
        EXPECT_EQ(seen, c.states);
    }
}

TEST(AnimatorTransitions, AnyStateDoesNotRestartItsOwnTarget) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-states");
    Animator& a = *rig.animator;
    a.SetBool("Is Dead", true);
    test.StepScaledSeconds(0.5);
    EXPECT_EQ(a.CurrentStateName(), "Dead");
    // 'Is Dead' is still true, so a transition that entered Dead again each frame would keep the
    // time near 0. Passing 0.4 shows that the clip was left to play.
    EXPECT_GT(a.NormalizedTime(), 0.4f);
    test.StepScaledSeconds(1.0);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.0f);  // a non-looping clip holds at its end
    a.SetBool("Is Dead", false);
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetInteger("Weapon Type", 2);
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Armed");
    a.SetInteger("Weapon Type", 0);  // notEquals leads back
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

// Sets a parameter in its frame hook and reads the state in its late hook.
class Driver : public Behaviour {
public:
    Ref<Animator> animator;
    std::vector<std::string> lateStates;

protected:
    void OnUpdate() override {
        // The trigger is set in the second frame, so the first late state serves as the reading
        // from before the change.
        if (Time::FrameCount() == 2) animator->SetTrigger("Open");
    }
    void OnLateUpdate() override { lateStates.emplace_back(animator->CurrentStateName()); }
};

TEST(AnimatorTransitions, ParametersSetInTheFrameHookActBeforeTheLateHook) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-states");
    // The driver is added after the animator, yet its parameter takes effect in the same frame.
    // The animator therefore moves on between the update hooks and the late hooks, whatever the
    // order of the components.
    Driver& driver = rig.object->AddComponent<Driver>(
        [&](Driver& d) { d.animator = Ref<Animator>(rig.animator); });
    test.Frames(3);
    // The second entry is the one that matters: it would still be Idle if the animator ran before
    // the update hooks.
    EXPECT_THAT(driver.lateStates, ElementsAre("Idle", "Opening", "Opening"));
}

TEST(AnimatorParameters, UnknownHashesAndWrongKindsWarnOnceAndChangeNothing) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-states");
    Animator& a = *rig.animator;
    EXPECT_TRUE(a.HasParameter(Animator::StringToHash("Open")));
    EXPECT_FALSE(a.HasParameter(Animator::StringToHash("Close")));
    a.SetFloat("Close", 1);
    a.SetFloat("Close", 2);
    EXPECT_EQ(a.GetFloat("Close"), 0);
    // Two writes and one read of the unknown name leave a single warning, and the read returns 0.
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "anim/test-states.json"));

    a.SetFloat("Weapon Type", 2.0f);  // an int parameter
    // A write of the wrong kind is dropped, not converted: the parameter stays 0 instead of
    // becoming 2.
    EXPECT_EQ(a.GetInteger("Weapon Type"), 0);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "parameter 'Weapon Type' is a int"));
    // The earlier warning does not block the parameter; a write of the right kind still works.
    a.SetInteger("Weapon Type", 7);
    EXPECT_EQ(a.GetInteger("Weapon Type"), 7);
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

TEST(AnimatorParameters, ReactivationReturnsToDefaultsUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        TestWorld test;
        Rig rig = MakeRig(test, "test-states");
        Animator& a = *rig.animator;
        a.m_KeepStateOnDisable = keep;
        a.SetBool("Is Dead", true);
        a.SetLayerWeight(0, 0.5f);
        // A frame is needed so that the animator really is in Dead. Otherwise the state would be
        // Idle in both cases and the test could not tell them apart.
        test.Frame();
        rig.object->SetActive(false);
        rig.object->SetActive(true);
        // Switching the object off and on resets both the parameters and the current state, unless
        // m_KeepStateOnDisable is set, in which case both survive.
        EXPECT_EQ(a.GetBool("Is Dead"), keep);
        EXPECT_EQ(a.CurrentStateName(), keep ? "Dead" : "Idle");
    }
}

TEST(AnimatorLayers, WeightsGateTheirEventsAndClamp) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-layers");
    Animator& a = *rig.animator;
    ASSERT_EQ(a.LayerCount(), 2);
    EXPECT_EQ(a.LayerIndex("Upper"), 1);
    EXPECT_EQ(a.LayerName(1), "Upper");
    // An unknown layer name gives -1 instead of an error.
    EXPECT_EQ(a.LayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(a.LayerWeight(0), 1.0f);  // the base layer is always whole
    EXPECT_FLOAT_EQ(a.LayerWeight(1), 0.0f);
    EXPECT_EQ(a.CurrentStateName(1), "Wave");

    test.StepScaledSeconds(1.0);
    EXPECT_EQ(rig.probe->Count("Step"), 1);
    EXPECT_EQ(rig.probe->Count("Wave"), 0);
    EXPECT_NEAR(a.NormalizedTime(1), 1.0, 0.02);  // a silent layer still plays

    // Any events of this layer were held back at weight 0; half the weight is already enough to
    // let Wave through in the next second.
    a.SetLayerWeight(1, 0.5f);
    EXPECT_FLOAT_EQ(a.LayerWeight(1), 0.5f);
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(rig.probe->Count("Wave"), 1);

    a.SetLayerWeight(1, 3.0f);
    // Weights above 1 are held to 1, while a write to the base layer changes nothing.
    EXPECT_FLOAT_EQ(a.LayerWeight(1), 1.0f);
    a.SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(a.LayerWeight(0), 1.0f);
    // The controller has layers 0 and 1 only. A write to layer 4 warns and is dropped, and reading
    // its weight gives 0.
    a.SetLayerWeight(4, 1.0f);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no layer 4"));
    EXPECT_FLOAT_EQ(a.LayerWeight(4), 0.0f);
}

TEST(AnimatorPlayback, PlayJumpsWithoutEvents) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-events");
    Animator& a = *rig.animator;
    EXPECT_TRUE(a.Play("Walk", 0, 0.6f));
    // The jump takes effect at once: the new time is read before any frame has run.
    EXPECT_NEAR(a.NormalizedTime(), 0.6, 1e-6);
    test.StepScaledSeconds(0.35);
    // Starting at 0.6 passes over Begin, Footstep and Say without sending them. The next 0.35
    // seconds lead to about 0.95, and only End lies on that stretch.
    EXPECT_THAT(rig.probe->Names(), ElementsAre("End"));
    EXPECT_FALSE(a.Play("Fly"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no state 'Fly'"));
    // A Play call for an unknown state returns false and leaves the current clip running.
    EXPECT_EQ(a.CurrentClipName(), "Walk");
    EXPECT_FLOAT_EQ(a.CurrentClipLength(), 1.0f);
}

TEST(AnimatorBones, FoundByTableOrByName) {
    TestWorld test;
    Rig rig = MakeRig(test, "test-layers");
    Transform& root = rig.object->transform();
    // The bones are made after the animator, so the lookup cannot rest on a search done when the
    // component was created.
    GameObject& body = test.Create("Body", &root);
    GameObject& arm = test.Create("Arm", &body.transform());
    GameObject& hand = test.Create("Hand_R", &arm.transform());
    GameObject& spine = test.Create("Spine", &body.transform());
    GameObject& head = test.Create("HeadBone", &spine.transform());
    Animator& a = *rig.animator;
    // 'Head' and 'RightHand' match no object here: the table leads them to HeadBone and Hand_R.
    // 'Spine' is found under its own name, and a bone found in neither way gives null.
    EXPECT_EQ(a.GetBoneTransform("Head"), &head.transform());
    EXPECT_EQ(a.GetBoneTransform("RightHand"), &hand.transform());
    EXPECT_EQ(a.GetBoneTransform("Spine"), &spine.transform());
    EXPECT_EQ(a.GetBoneTransform("Tail"), nullptr);
}

}  // namespace
}  // namespace engine

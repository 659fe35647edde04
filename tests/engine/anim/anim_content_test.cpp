// Bad animation content: every problem is an error line naming the file and
// the item; what can be read still plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/anim/sequence_player.h"
#include "engine/content/content.h"
#include "engine/testing/test_world.h"
#include "tests/engine/anim/probe.h"

namespace engine {
namespace {

using animtest::Probe;
using testing::TestWorld;

// The controller name is set in the setup callback so that it is known when the component loads
// its content. The tests rely on this and look for load errors as soon as the call returns, before
// any frame has run.
Animator& AddAnimator(TestWorld& test, const std::string& name, const std::string& controller) {
    return test.Create(name).AddComponent<Animator>(
        [&](Animator& a) { a.m_Controller = controller; });
}

TEST(AnimContent, AMissingControllerIsReportedOncePerWorldAndPlaysNothing) {
    TestWorld test;
    Animator& first = AddAnimator(test, "Door", "test-not-there");
    AddAnimator(test, "Door2", "test-not-there");
    // Two animators share the missing file. One line about the file for the whole world plus one
    // line for each animator makes 3; reporting the file again for the second animator would make
    // 4.
    EXPECT_EQ(test.log().Count(LogLevel::Error), 3);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "anim/test-not-there.json: file not found"));
    EXPECT_TRUE(test.log().Contains(
        LogLevel::Error, "Animator on 'Door': controller 'test-not-there' could not be loaded"));
    // With no controller the getters give null, an empty name and 0 layers, so callers can ask
    // without checking first.
    EXPECT_EQ(first.Controller(), nullptr);
    EXPECT_EQ(first.CurrentStateName(), "");
    EXPECT_EQ(first.LayerCount(), 0);
    first.SetTrigger("Open");
    first.SetTrigger("Open");
    // The same trigger is set twice but warned about once, which keeps a call made every frame
    // from flooding the log.
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 1);
    // Running a few frames shows that an animator without a controller can still be updated.
    test.Frames(3);
}

TEST(AnimContent, MalformedFilesNameTheFile) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "anim_content_malformed";
    std::filesystem::create_directories(root / "anim");
    std::filesystem::create_directories(root / "sequences");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before anything is loaded. The four files cover cut-off JSON of both kinds, valid JSON that
    // is not an object, and an object without its required length.
    std::ofstream(root / "anim" / "broken.json") << "{ \"layers\": [ ";
    std::ofstream(root / "anim" / "list.json") << "[1, 2]";
    std::ofstream(root / "sequences" / "broken.json") << "{ \"length\": ";
    std::ofstream(root / "sequences" / "nolength.json") << "{ \"events\": [] }";
    // Content is looked up under the temporary folder from here on, so this has to come before the
    // first animator or sequence is made.
    ScopedContentRoot scoped(root);

    TestWorld test;
    AddAnimator(test, "A", "broken");
    AddAnimator(test, "B", "list");
    SequencePlayer& player = test.Create("C").AddComponent<SequencePlayer>();
    // A sequence reports failure through the return value as well as the log, and after both
    // failures the player still holds no sequence.
    EXPECT_FALSE(player.SetSequence("broken"));
    EXPECT_FALSE(player.SetSequence("nolength"));
    test.Frame();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "anim/broken.json: malformed JSON"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "anim/list.json: must be a JSON object"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "sequences/broken.json: malformed JSON"));
    EXPECT_TRUE(
        test.log().Contains(LogLevel::Error, "sequences/nolength.json: 'length' is missing"));
    EXPECT_EQ(player.Sequence(), nullptr);
    std::filesystem::remove_all(root);
}

TEST(AnimContent, BadItemsAreSkippedAndTheRestPlays) {
    TestWorld test;
    Animator& a = AddAnimator(test, "Vent", "test-bad-states");
    // Some entries are whole lines and others only the telling part of one, since a fragment is
    // enough for the search. The two adjacent literals ending in 'Nowhere' join into one string,
    // so the array holds 8 lines.
    const char* expected[] = {
        "anim/test-bad-states.json: parameter 1: parameter 'Go' is declared twice",
        "anim/test-bad-states.json: parameter 2: unknown type 'colour'",
        "anim/test-bad-states.json: clip 0: clip 'Short' needs a length above 0 seconds",
        "anim/test-bad-states.json: layer 'Base' state 0: state 'Idle' plays unknown clip 'Nope'",
        "anim/test-bad-states.json: layer 'Base' state 'Idle' transition 0: unknown state "
        "'Nowhere'",
        "layer 'Base' state 'Idle' transition 1 condition 0: unknown parameter 'Missing'",
        "transition 2 condition 0: mode 'greater' does not apply to trigger parameter 'Go'",
        "transition 3: a transition needs a condition or an exit time",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, line)) << line;
    }
    // The exact count catches what the loop cannot: a problem reported twice, or an error about an
    // item that is fine.
    EXPECT_EQ(test.log().Count(LogLevel::Error), static_cast<int>(std::size(expected)));
    ASSERT_NE(a.Controller(), nullptr);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // A state whose clip is unknown is kept and simply plays nothing, so the animator can still
    // start in Idle and leave it.
    EXPECT_EQ(a.CurrentClipName(), "");
    // The first declaration of 'Go' survives its duplicate, and a good transition out of Idle
    // remains among the rejected ones, so the trigger still leads to Moving.
    a.SetTrigger("Go");
    test.Frame();
    EXPECT_EQ(a.CurrentStateName(), "Moving");
}

TEST(AnimContent, BadSequenceEventsAreSkipped) {
    TestWorld test;
    GameObject& object = test.Create("Lesson");
    Probe& probe = object.AddComponent<Probe>();
    SequencePlayer& player = object.AddComponent<SequencePlayer>();
    // Bad events do not make the sequence fail: it loads without them, and SetSequence returns
    // true.
    ASSERT_TRUE(player.SetSequence("test-bad"));
    EXPECT_TRUE(test.log().Contains(
        LogLevel::Error, "sequences/test-bad.json: event 0: time 3 is outside the length 0..1"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error,
                                    "sequences/test-bad.json: event 1: 'function' is missing"));
    EXPECT_TRUE(test.log().Contains(
        LogLevel::Error,
        "sequences/test-bad.json: event 2: 'argument' must be an integer, a number or a string"));
    player.Play();
    // This runs past the sequence's length of 1 second, so the single call recorded by the probe
    // is all that the sequence had to send.
    test.StepScaledSeconds(1.5);
    EXPECT_THAT(probe.Names(), ::testing::ElementsAre("Mark(kept)"));
    EXPECT_FALSE(player.SetSequence("test-absent"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "sequences/test-absent.json: file not found"));
}

}  // namespace
}  // namespace engine

// Touches, axes and buttons over frames, as frame hooks see them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::TestWorld;

// Writes what its update sees of the touches: "<finger>:<phase>@x,y" per
// touch, joined by spaces ("-" for none), one entry per frame.
class TouchLog : public Behaviour {
public:
    // Holds one entry per update since the component was added, so index 0 is the first frame it
    // saw.
    std::vector<std::string> frames;

protected:
    // Positions are cut to whole numbers to keep the expected strings short, so the cases use
    // whole coordinates.
    void OnUpdate() override {
        std::string line;
        for (const Touch& touch : Input::Touches()) {
            if (!line.empty()) line += ' ';
            line += std::to_string(touch.fingerId) + ":" +
                    std::string(TouchPhaseName(touch.phase)) + "@" +
                    std::to_string(static_cast<int>(touch.position.x)) + "," +
                    std::to_string(static_cast<int>(touch.position.y));
        }
        // A frame without touches still adds an entry; otherwise later entries would slide forward
        // and no longer match their frame numbers.
        frames.push_back(line.empty() ? "-" : line);
    }
};

struct PhaseCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold just
    // characters that GoogleTest allows there.
    const char* name;
    // Schedules injections by frame number (frames 1..count run).
    std::function<void(InputSystem&)> script;
    // Its length also decides how many frames run, so a trailing "-" is what checks that an ended
    // touch is gone.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFrames) {
    TestWorld test;
    auto& log = test.Create("Log").AddComponent<TouchLog>();
    // The whole script is queued before the first frame runs, so its frame numbers count from 1.
    GetParam().script(test.world().System<InputSystem>());
    test.Frames(static_cast<int>(GetParam().expected.size()));
    EXPECT_THAT(log.frames, ElementsAreArray(GetParam().expected));
}

const PhaseCase kPhaseCases[] = {
    {"PressMoveHoldRelease",
     [](InputSystem& in) {
         // Nothing is scheduled for frames 2 and 4, so the touch is listed there as Stationary, at
         // its last position.
         in.PressTouch(0, {10, 20}, 1);
         in.MoveTouch(0, {15, 20}, 3);
         in.ReleaseTouch(0, 5);
     },
     {"0:Began@10,20", "0:Stationary@10,20", "0:Moved@15,20", "0:Stationary@15,20", "0:Ended@15,20",
      "-"}},
    {"ReleasedInTheFrameItBeganEndsTheFrameAfter",
     [](InputSystem& in) {
         // Both events are due in frame 2, but a touch has one phase per frame. Began is shown in
         // frame 2 and Ended is put off to frame 3, so a script reading phases misses neither.
         in.PressTouch(3, {1, 1}, 2);
         in.ReleaseTouch(3, 2);
     },
     {"-", "3:Began@1,1", "3:Ended@1,1", "-"}},
    {"MoveAndReleaseInOneFrameEndsAtTheNewPoint",
     [](InputSystem& in) {
         // The touch began a frame earlier, so the release isn't delayed. The move shows only as
         // the new position of Ended; no Moved phase is listed.
         in.PressTouch(0, {0, 0}, 1);
         in.MoveTouch(0, {9, 9}, 2);
         in.ReleaseTouch(0, 2);
     },
     {"0:Began@0,0", "0:Ended@9,9", "-"}},
    {"CanceledIsListedOnce",
     [](InputSystem& in) {
         in.PressTouch(0, {5, 5}, 1);
         in.CancelTouch(0, 2);
     },
     {"0:Began@5,5", "0:Canceled@5,5", "-"}},
    {"TwoFingersInTheOrderTheyBegan",
     [](InputSystem& in) {
         // Finger 7 is listed before finger 2 because it began first; the ids don't sort the list.
         in.PressTouch(7, {1, 0}, 1);
         in.PressTouch(2, {2, 0}, 2);
         in.ReleaseTouch(7, 3);
     },
     {"7:Began@1,0", "7:Stationary@1,0 2:Began@2,0", "7:Ended@1,0 2:Stationary@2,0",
      "2:Stationary@2,0"}},
    {"ANewPressOfAnEndingFingerWaitsAFrame",
     [](InputSystem& in) {
         // Frame 2 has to show the Ended of the first touch, so the second press of the same
         // finger, also due in frame 2, begins in frame 3.
         in.PressTouch(0, {1, 1}, 1);
         in.ReleaseTouch(0, 2);
         in.PressTouch(0, {8, 8}, 2);
     },
     {"0:Began@1,1", "0:Ended@1,1", "0:Began@8,8"}},
    {"TapIsPressThenRelease",
     [](InputSystem& in) {
         // One call schedules both ends: the press in frame 2 and the release one frame later.
         in.TapTouch(1, {4, 4}, 2);
     },
     {"-", "1:Began@4,4", "1:Ended@4,4", "-"}},
    {"MouseIsOneTouch",
     [](InputSystem& in) {
         // MouseDown is given no frame and takes effect in the next one, here frame 1. The same
         // touch is then moved and released through kMouseFingerId, which prints as -1.
         in.MouseDown({3, 4});
         in.MoveTouch(InputSystem::kMouseFingerId, {6, 4}, 2);
         in.ReleaseTouch(InputSystem::kMouseFingerId, 3);
     },
     {"-1:Began@3,4", "-1:Moved@6,4", "-1:Ended@6,4", "-"}},
};

INSTANTIATE_TEST_SUITE_P(Input, TouchPhases, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Touches, CarryDeltaAndStartPosition) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    // With no frame argument the event applies in the next frame that runs.
    input.PressTouch(0, {10, 10});
    test.Frame();
    // Two moves before one frame merge. The delta runs from the position of the last frame to the
    // final point, (20, 13) - (10, 10) = (10, 3), and the stop at (14, 10) leaves no trace.
    input.MoveTouch(0, {14, 10});
    input.MoveTouch(0, {20, 13});
    test.Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{10, 3}));
    EXPECT_EQ(input.Touches()[0].startPosition, (Vec2{10, 10}));
    // A frame without a move must reset the delta, or the old movement would be counted again.
    test.Frame();
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
}

TEST(Touches, RefusedInjectionsWarnAndChangeNothing) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    input.MoveTouch(4, {1, 1});
    input.ReleaseTouch(5);
    input.PressTouch(0, {1, 1});
    // Finger 0 is still down with no release queued, so this press is refused, not held back for a
    // later frame, and the touch stays at (1, 1).
    input.PressTouch(0, {2, 2});
    test.Frame();
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "finger 4 moved while not down"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "finger 5 released while not down"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "finger 0 pressed while already down"));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].position, (Vec2{1, 1}));
}

TEST(Touches, InjectionsWaitForTheirFrame) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    input.PressTouch(0, {1, 1}, 4);
    test.Frames(3);
    EXPECT_EQ(input.TouchCount(), 0);
    // The press is due in frame 4, so after three frames it is still queued and leaves the queue
    // only when its frame runs.
    EXPECT_EQ(input.PendingCount(), 1);
    test.Frame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(test.clock().FrameCount(), 4);
    EXPECT_EQ(input.PendingCount(), 0);
}

TEST(Facade, GetTouchOutOfRangeIsAnErrorNotACrash) {
    TestWorld test;
    test.Frame();
    // No finger is down, so any index is out of range; the call still has to return a Touch and
    // reports the problem through the log.
    const Touch touch = Input::GetTouch(2);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "index 2 is out of range (0 touches)"));
}

// One injected value competes with any number of virtual sources for the same axis.
struct AxisCase {
    const char* name;
    float injected;
    std::vector<float> sources;
    float expected;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class AxisCombination : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisCombination, LargestMagnitudeWins) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    input.SetAxis("Horizontal", GetParam().injected);
    for (size_t i = 0; i < GetParam().sources.size(); ++i) {
        // Each value gets its own source id, 100, 101 and so on, so that they count as separate
        // sources.
        input.SetVirtualAxis(static_cast<int>(i) + 100, "Horizontal", GetParam().sources[i]);
    }
    test.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), GetParam().expected);
}

// Size decides and the sign is kept: -0.75 beats 0.5 and 0.25. On a tie, 0.5 against -0.5, the
// injected value stays. Results are limited to -1 to 1, so 3 reads as 1 and -2 as -1.
const AxisCase kAxisCases[] = {
    {"InjectedOnly", 0.25f, {}, 0.25f},
    {"SourceLarger", 0.25f, {-0.5f}, -0.5f},
    {"InjectedLarger", -0.75f, {0.5f, 0.25f}, -0.75f},
    {"TieKeepsInjected", 0.5f, {-0.5f}, 0.5f},
    {"ClampedToOne", 3.0f, {}, 1.0f},
    {"ClampedToMinusOne", 0, {-2.0f}, -1.0f},
};

INSTANTIATE_TEST_SUITE_P(Input, AxisCombination, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Axes, UnknownReadsZeroAndAClearedSourceStopsCounting) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    EXPECT_EQ(input.Axis("Vertical"), 0);
    input.SetVirtualAxis(1, "Vertical", 0.75f);
    // No frame has run since the call: virtual axes, unlike scheduled events, can be read at once,
    // and clearing the source works at once too.
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), 0.75f);
    input.ClearVirtualSource(1);
    EXPECT_EQ(input.Axis("Vertical"), 0);
}

// Records Action's held / down / up as the frame hooks see them.
class ButtonLog : public Behaviour {
public:
    std::vector<std::string> frames;

protected:
    void OnUpdate() override {
        // The three states are asked for separately, so an unexpected mix such as held together
        // with up would show in the text.
        frames.push_back(std::string(Input::GetButton("Action") ? "held" : "-") +
                         (Input::GetButtonDown("Action") ? " down" : "") +
                         (Input::GetButtonUp("Action") ? " up" : ""));
    }
};

TEST(Buttons, DownAndUpReadInOneFrameEach) {
    TestWorld test;
    auto& log = test.Create("Log").AddComponent<ButtonLog>();
    InputSystem& input = test.world().System<InputSystem>();
    input.PressButton("Action", 2);
    input.ReleaseButton("Action", 4);
    // As with touches, the release is put off by a frame: down shows in frame 6 and up in frame 7,
    // so neither edge is lost.
    input.PressButton("Action", 6);  // pressed and released in one frame
    input.ReleaseButton("Action", 6);
    test.Frames(8);
    EXPECT_THAT(log.frames,
                ElementsAre("-", "held down", "held", "- up", "-", "held down", "- up", "-"));
}

TEST(Buttons, AVirtualHoldCombinesWithTheInjectedOne) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    input.PressButton("Action");
    test.Frame();
    // The virtual hold starts before the injected release is applied in the next frame, so the
    // button is never free in between. It stays held and gives no new down.
    input.SetVirtualButton(9, "Action", true);
    input.ReleaseButton("Action");
    test.Frame();
    EXPECT_TRUE(input.Button("Action"));
    EXPECT_FALSE(input.ButtonDown("Action"));
    input.SetVirtualButton(9, "Action", false);
    // Up reads true straight after the last hold ends, without another frame.
    EXPECT_TRUE(input.ButtonUp("Action"));
}

TEST(Screen, SetByTheHostAndRefusedWhenDegenerate) {
    TestWorld test;
    InputSystem& input = test.world().System<InputSystem>();
    EXPECT_EQ(Screen::Width(), InputSystem::kDefaultScreenWidth);
    input.SetScreen(800, 600, 320);
    // A width of 0 refuses the whole call, so width, height and dpi all keep the values of the
    // call before.
    input.SetScreen(0, 600, 320);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_EQ(Screen::Dpi(), 320);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "Screen 0x600 at 320 dpi refused"));
}

TEST(InputScript, SchedulesEventsRelativeToNowAndSkipsBadOnes) {
    TestWorld test;
    auto& log = test.Create("Log").AddComponent<TouchLog>();
    InputSystem& input = test.world().System<InputSystem>();
    // Runs one frame before the script is applied, so that the script's frame 1 is the world's
    // frame 2. This frame is the leading "-" in the log.
    test.Frame();
    const auto script = Json::parse(R"([
        {"frame": 1, "touch": "press", "finger": 0, "position": [10, 20]},
        {"frame": 2, "touch": "move", "finger": 0, "position": [30, 20]},
        {"frame": 3, "touch": "release", "finger": 0},
        {"frame": 1, "axis": "Horizontal", "value": -0.5},
        {"frame": 2, "button": "Action", "press": true},
        {"frame": 0, "touch": "press", "finger": 1, "position": [0, 0]},
        {"frame": 1, "touch": "fling", "finger": 1, "position": [0, 0]},
        {"frame": 1, "touch": "press", "finger": 1},
        {"frame": 1, "axis": "Vertical"},
        {"frame": 1}
    ])");
    // The first five events are accepted and the last five skipped; a bad event doesn't stop the
    // others.
    EXPECT_EQ(ApplyInputScript(input, script, "script.json"), 5);
    test.Frames(4);
    EXPECT_THAT(log.frames,
                ElementsAre("-", "0:Began@10,20", "0:Moved@30,20", "0:Ended@30,20", "-"));
    EXPECT_FLOAT_EQ(input.Axis("Horizontal"), -0.5f);
    // The script never releases the button, so it is still held after the last frame.
    EXPECT_TRUE(input.Button("Action"));
    const auto errors = test.log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    // Events are numbered from 0, so the sixth entry, the one with frame 0, is reported as event
    // 5.
    EXPECT_EQ(errors[0],
              "Input script 'script.json': event 5: \"frame\" must be a whole number "
              "of at least 1; skipped");
    EXPECT_THAT(errors[1], ::testing::HasSubstr("event 6: unknown touch action 'fling'"));
    EXPECT_THAT(errors[2], ::testing::HasSubstr("event 7: touch 'press' needs \"position\""));
    EXPECT_THAT(errors[3], ::testing::HasSubstr("event 8: an axis event needs \"value\""));
    EXPECT_THAT(errors[4], ::testing::HasSubstr("event 9: an event needs one of"));
}

TEST(InputScript, NotAnArrayIsAnError) {
    TestWorld test;
    // An object instead of an array schedules nothing, so the count is 0.
    EXPECT_EQ(ApplyInputScript(test.world().System<InputSystem>(), Json::object(), "x.json"), 0);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Input script 'x.json': expected an array"));
}

}  // namespace
}  // namespace engine

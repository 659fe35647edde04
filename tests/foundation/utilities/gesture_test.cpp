// Tap and swipe recognition on the last finger, frame by frame.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_world.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utilities/swipe_event_listeners.h"
#include "foundation/utilities/tap_event_listeners.h"

namespace Pellbrook::Utilities {
namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays finger strokes into a test world and checks what a tap listener and a swipe listener make
// of them. Both sit on one object with the same half-second timeout and the same one-inch
// distance, so each stroke shows on which side of the limit it falls. Code listeners collect the
// results in two vectors that the tests compare. Later tests add a touch region, calls wired by
// name, and a copied listener.
constexpr float kDpi = 100;  // so 100 pixels are one inch

// A target for calls wired in a scene: keeps the points it was handed.
class TapTarget : public engine::Behaviour {
    ENGINE_TYPE(TapTarget, engine::Behaviour)
public:
    std::vector<Vec2> points;
    void Hit(Vec2 point) { points.push_back(point); }
};

// Registers Hit under its name, which is how a wired call given only an object and the string
// "Hit" can reach it.
ENGINE_DEFINE_TYPE(TapTarget, "FoundationTapTarget") {
    type.Method("Hit", &TapTarget::Hit);
}

struct Gestures : ::testing::Test {
    // The order of these members matters: the holder is made by the world and the listeners are
    // added to the holder, so each must be initialised before the next.
    engine::testing::TestWorld test;  // 60 frames a second
    engine::GameObject& holder = test.Create("Gestures");
    TapEventListeners& tap = holder.AddComponent<TapEventListeners>([](TapEventListeners& t) {
        t.m_Timeout = 0.5f;
        t.m_DistanceLimit = 1;
    });
    SwipeEventListeners& swipe =
        holder.AddComponent<SwipeEventListeners>([](SwipeEventListeners& s) {
            s.m_Timeout = 0.5f;
            s.m_DistanceMin = 1;
        });
    std::vector<Vec2> taps;
    // Holds the point where each swipe began and its direction; taps holds end points instead.
    std::vector<std::pair<Vec2, SwipeDirection>> swipes;

    Gestures() {
        // The screen is set before the first frame, so the listeners start with the 100 dpi on
        // which their inch limits depend.
        test.input().SetScreen(1000, 1000, kDpi);
        tap.TapEvent.AddListener([this](Vec2 at) { taps.push_back(at); });
        swipe.SwipeEvent.AddListener([this](Vec2 from, SwipeDirection direction) {
            swipes.push_back({from, direction});
        });
        test.Frame();  // the listeners start
    }

    // A finger down at `from`, moved to `to` over `frames` frames, lifted.
    void Stroke(Vec2 from, Vec2 to, int frames = 3, int finger = 0) {
        test.input().PressTouch(finger, from);
        test.Frame();
        for (int i = 1; i <= frames; ++i) {
            // The fraction reaches exactly 1 on the last step, so the finger is at `to` when it
            // lifts. With 3 frames the touch lasts well below the timeout of 0.5 seconds, at 60
            // frames a second.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            test.input().MoveTouch(finger, from + (to - from) * t);
            test.Frame();
        }
        test.input().ReleaseTouch(finger);
        test.Frames(2);
    }
};

TEST_F(Gestures, AShortQuickTouchIsATapAtItsEnd) {
    Stroke({500, 500}, {550, 500});
    // 50 pixels are 0.5 inch, below the limit. The tap is reported at (550, 500), where the finger
    // lifted, not where it landed.
    EXPECT_THAT(taps, ElementsAre(Vec2{550, 500}));
    EXPECT_THAT(swipes, IsEmpty());
}

TEST_F(Gestures, ExactlyTheLimitIsNeitherATapNorASwipe) {
    Stroke({500, 500},
           {600, 500});  // one inch: not below the tap limit, not above the swipe minimum
    EXPECT_THAT(taps, IsEmpty());
    EXPECT_THAT(swipes, IsEmpty());
    // 99 pixels are 0.99 inch, a tap; 101 pixels below are 1.01 inches, a swipe. Both comparisons
    // are strict, which leaves exactly 100 pixels to neither.
    Stroke({500, 500}, {599, 500});
    Stroke({500, 500}, {601, 500});
    EXPECT_THAT(taps, ElementsAre(Vec2{599, 500}));
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].first, (Vec2{500, 500}));
    EXPECT_EQ(swipes[0].second, SwipeDirection::Right);
}

TEST_F(Gestures, ATouchHeldPastTheTimeoutIsNothing) {
    test.input().PressTouch(0, {500, 500});
    // The finger never moves, so the distance alone would allow a tap; only 0.6 against 0.5
    // seconds rules it out.
    test.StepRealSeconds(0.6);
    test.input().ReleaseTouch(0);
    test.Frames(2);
    EXPECT_THAT(taps, IsEmpty());
}

TEST_F(Gestures, TheTimeoutRunsOnRealTime) {
    // Stops game time. Measured on the scaled clock, the long hold below would last no time and
    // count as a second tap.
    test.world().clock().SetTimeScale(0);
    Stroke({500, 500}, {510, 500});
    EXPECT_EQ(taps.size(), 1u);
    test.input().PressTouch(0, {500, 500});
    test.StepRealSeconds(0.6);
    test.input().ReleaseTouch(0);
    test.Frames(2);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(Gestures, OnlyTheLastFingerIsFollowed) {
    test.input().PressTouch(0, {100, 100});
    test.Frame();
    // The newer finger takes over from here, so only its release can produce a tap.
    test.input().PressTouch(1, {800, 800});
    test.Frame();
    test.input().ReleaseTouch(0);  // the earlier touch ends: ignored
    test.Frames(2);
    EXPECT_THAT(taps, IsEmpty());
    test.input().ReleaseTouch(1);
    test.Frames(2);
    EXPECT_THAT(taps, ElementsAre(Vec2{800, 800}));
}

TEST_F(Gestures, SwipeDirections) {
    struct Case {
        Vec2 to;
        SwipeDirection direction;
    };
    // The first four rows lean clearly to one axis. The last four are exact diagonals, 150 pixels
    // both ways, and there the vertical direction wins: (650, 350) is 150 right and 150 down, and
    // reads as Down.
    const Case cases[] = {
        {{700, 520}, SwipeDirection::Right}, {{300, 480}, SwipeDirection::Left},
        {{520, 700}, SwipeDirection::Up},    {{480, 300}, SwipeDirection::Down},
        {{650, 650}, SwipeDirection::Up},    {{350, 350}, SwipeDirection::Down},
        {{650, 350}, SwipeDirection::Down},  {{350, 650}, SwipeDirection::Up},
    };
    for (const Case& c : cases) {
        swipes.clear();
        Stroke({500, 500}, c.to);
        // An assert rather than an expect, because the next line indexes the first element.
        ASSERT_EQ(swipes.size(), 1u) << c.to.x << ", " << c.to.y;
        EXPECT_EQ(swipes[0].second, c.direction) << c.to.x << ", " << c.to.y;
    }
}

TEST_F(Gestures, ARegionCountsTouchesThatBeginInsideIt) {
    engine::GameObject& regionObject = test.Create("Region");
    auto& region =
        regionObject.AddComponent<engine::ui::RectTransform>([](engine::ui::RectTransform& rect) {
            rect.m_AnchoredPosition = {400, 300};
            rect.m_SizeDelta = {200, 100};
        });
    // The screen rectangle spans left and up from the position: x 200..400, y 300..400.
    tap.m_TouchRegionRect = &region;
    // The listener already started without a region, so the rectangle has to be computed by hand
    // after the field is set.
    tap.UpdateTouchPos();
    Stroke({300, 350}, {310, 350});
    // Starts at x 450, beyond the right edge at 400, so it is ignored although it is short and
    // quick.
    Stroke({450, 350}, {460, 350});
    Stroke({300, 350}, {300, 450}, 3);  // begins inside, ends outside: 1 inch, not a tap
    // Starts one pixel below the top edge at 400 and ends outside, yet counts: only the start is
    // tested, and 21 pixels are well below the limit.
    Stroke({300, 399}, {300, 420});
    EXPECT_THAT(taps, ElementsAre(Vec2{310, 350}, Vec2{300, 420}));
}

TEST_F(Gestures, TheRegionIsTheOneComputedAtStart) {
    engine::GameObject& regionObject = test.Create("Region");
    auto& region =
        regionObject.AddComponent<engine::ui::RectTransform>([](engine::ui::RectTransform& rect) {
            rect.m_AnchoredPosition = {400, 300};
            rect.m_SizeDelta = {200, 100};
        });
    engine::GameObject& late = test.Create("LateTap");
    auto& listener = late.AddComponent<TapEventListeners>([&](TapEventListeners& t) {
        t.m_Timeout = 0.5f;
        t.m_DistanceLimit = 1;
        t.m_TouchRegionRect = &region;
    });
    std::vector<Vec2> lateTaps;
    listener.TapEvent.AddListener([&](Vec2 at) { lateTaps.push_back(at); });
    test.Frame();                            // starts: x 200..400, y 300..400
    region.SetAnchoredPosition({900, 900});  // moved; not recomputed
    Stroke({300, 350}, {300, 350});
    EXPECT_THAT(lateTaps, ElementsAre(Vec2{300, 350}));
    // The rectangle now spans x 700..900 and y 900..1000, so the same stroke begins outside it and
    // the count stays at 1.
    listener.UpdateTouchPos();
    Stroke({300, 350}, {300, 350});
    EXPECT_EQ(lateTaps.size(), 1u);
}

TEST_F(Gestures, WiredCallsGetTheTapPositionBeforeCodeListeners) {
    engine::GameObject& targetObject = test.Create("Target");
    TapTarget& target = targetObject.AddComponent<TapTarget>();
    engine::ui::WiredCall& call = tap.TapEvent.AddCall(targetObject, "Hit");
    // Dynamic hands the event's own value, here the tap position, on to the method.
    call.m_Argument = engine::ui::WiredArgument::Dynamic;
    std::vector<std::string> order;
    // Looks at the target while the event is still running: an empty list would mean that the code
    // listener came first.
    tap.TapEvent.AddListener(
        [&](Vec2) { order.push_back(target.points.empty() ? "code" : "wired, code"); });
    Stroke({200, 200}, {210, 200});
    EXPECT_THAT(target.points, ElementsAre(Vec2{210, 200}));
    EXPECT_THAT(order, ElementsAre("wired, code"));
}

TEST_F(Gestures, ACopyOfAListenerCarriesItsWiredCallsButNotItsCodeListeners) {
    engine::GameObject& targetObject = test.Create("Target");
    TapTarget& target = targetObject.AddComponent<TapTarget>();
    tap.TapEvent.AddCall(targetObject, "Hit").m_Argument = engine::ui::WiredArgument::Dynamic;
    engine::GameObject& copy = engine::Instantiate(holder);
    auto* copied = copy.GetComponent<TapEventListeners>();
    ASSERT_NE(copied, nullptr);
    // The wired call is data on the component and is copied; the fixture's lambda belongs to the
    // original alone, which still counts one listener.
    EXPECT_EQ(copied->TapEvent.Count(), 1);
    EXPECT_EQ(copied->TapEvent.ListenerCount(), 0);
    EXPECT_EQ(tap.TapEvent.ListenerCount(), 1);
    // Without this both listeners would call Hit for the same stroke, and a single point would not
    // prove that the copy works.
    holder.SetActive(false);  // only the copy listens now
    test.Frame();
    Stroke({200, 200}, {200, 210});
    EXPECT_THAT(target.points, ElementsAre(Vec2{200, 210}));
    // The fixture's own vector stays empty, since nothing on the copy writes to it.
    EXPECT_TRUE(taps.empty());
}

}  // namespace
}  // namespace Pellbrook::Utilities

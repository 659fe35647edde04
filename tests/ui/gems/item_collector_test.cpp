// Flying 3D gems: the fan to either side, the pool's limit, a call for no
// gems, overlapping calls, and the view that flies them into the label.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/curve.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/ui/gems/gem_scene.h"
#include "ui/gems/item_collect_ui.h"
#include "ui/gems/item_collector.h"

namespace Corvale::UI::gemtest {
namespace {

// The screen (1000 x 1000) seen by an orthographic camera 10 units tall:
// screen (500, 500) is the world origin and 100 pixels are one unit.
constexpr engine::Vec2 kFrom{500, 200};  // world (0, -3)
constexpr engine::Vec2 kTo{900, 900};    // world (4, 4)
const engine::Vec3 kStart{0, -3, 0};
// The x is the end's 4 plus the quarter unit by which gems land to the right: (900 - 500) / 100 =
// 4, then + 0.25.
const engine::Vec3 kLanding{4.25f, 4, 0};

// What one CollectItem call saw.
struct Record {
    // Both callbacks write here, so one Record per call keeps overlapping calls apart in the
    // counts.
    int arrivals = 0;
    int completions = 0;
    // Stays at -1 until a completion, which tells "never completed" from "completed with no
    // arrivals", where it becomes 0.
    int arrivalsAtCompletion = -1;

    // The lambdas hold this Record's address, so it must stay alive and in place while the flight
    // can still call back. A copy would not receive the counts.
    std::function<void()> OnComplete() {
        return [this] {
            ++completions;
            arrivalsAtCompletion = arrivals;
        };
    }
    std::function<void()> OnArrive() {
        return [this] { ++arrivals; };
    }
};

// Builds the pool, the camera and the canvas in a GemScene's world. The tests either call the
// collector directly through Collect, or go through the view when one was asked for.
class FlightScene {
public:
    // With the view come a wallet of 100 gems, a level and a label. Without it none of these
    // exist, and Collect is the way to start a flight.
    explicit FlightScene(int pool, bool withView = false) {
        if (withView) {
            s.BuildWallet(100);
            s.BuildLevel();
            s.BuildLabel();
        }
        s.test.Build([&](engine::World& w) {
            engine::GameObject& eye = w.CreateGameObject("GemCamera");
            eye.transform().SetPosition({0, 0, -10});
            camera = &eye.AddComponent<engine::Camera>([](engine::Camera& c) {
                c.m_Orthographic = true;
                // Half the visible height: 2 x 5 = 10 units over 1000 pixels gives the 100 pixels
                // per unit that the constants above rely on.
                c.m_OrthographicSize = 5;
            });
            engine::GameObject& canvasObject = w.CreateGameObject("GemCanvas");
            canvas = &canvasObject.AddComponent<engine::ui::Canvas>();
            engine::GameObject& holder = w.CreateGameObject("Collector");
            for (int i = 0; i < pool; ++i) {
                // The gem carries position and scale, while its child mesh carries the rotation,
                // so the two transforms are kept in separate lists.
                engine::GameObject& gem =
                    w.CreateGameObject("Gem " + std::to_string(i), &holder.transform());
                engine::GameObject& mesh = w.CreateGameObject("Mesh", &gem.transform());
                mesh.AddComponent<engine::MeshRenderer>();
                // A pooled gem starts switched off, so an "on" seen later comes from a call.
                gem.SetActive(false);
                items.push_back(&gem.transform());
                meshes.push_back(&mesh.transform());
            }
            collector = &holder.AddComponent<ItemCollector>([&](ItemCollector& c) {
                // The pool is filled in the order of items, so index i in a test is also slot i of
                // the pool. With a pool of 0 it stays empty.
                for (engine::Transform* item : items) c.m_ItemPool.emplace_back(item);
                // Straight lines from (0, 0) to (1, 1) leave progress unchanged, so easing adds no
                // bend of its own to the paths and turns.
                c.m_PathEase = engine::Curve::Linear(0, 0, 1, 1);
                c.m_YRotEase = engine::Curve::Linear(0, 0, 1, 1);
                c.m_ZRotEase = engine::Curve::Linear(0, 0, 1, 1);
            });
            // The view takes pointers to the camera, the canvas and the collector, so it is
            // created after all three.
            if (withView) {
                view = &w.CreateGameObject("ItemCollectUI")
                            .AddComponent<ItemCollectUI>([&](ItemCollectUI& v) {
                                v.m_RenderingCamera = camera;
                                v.m_Canvas = canvas;
                                v.m_GemCollector = collector;
                            });
            }
        });
        s.test.Frame();
    }

    // Init runs before every CollectItem to hand over the camera and the canvas. The end point can
    // be replaced to test other landings.
    void Collect(int count, Record& record, engine::Vec2 to = kTo) {
        collector->Init(camera, canvas);
        collector->CollectItem(count, kFrom.x, kFrom.y, to.x, to.y, record.OnComplete(),
                               record.OnArrive());
    }

    // Reads each gem's own switch in pool order, so a comparison with a list shows which slots a
    // call took.
    std::vector<bool> On() const {
        std::vector<bool> on;
        for (const engine::Transform* item : items) on.push_back(item->gameObject().ActiveSelf());
        return on;
    }
    // True only while canvas and camera are both on; one of them being off is enough for false.
    bool ViewShown() const {
        return canvas->gameObject().ActiveSelf() && camera->gameObject().ActiveSelf();
    }

    GemScene s;
    engine::Camera* camera = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    ItemCollector* collector = nullptr;
    // Null unless the scene was built with the view.
    ItemCollectUI* view = nullptr;
    std::vector<engine::Transform*> items;
    std::vector<engine::Transform*> meshes;
};

// switchAt is the first index that flies left. It is half the count asked, rounded down: 5 gives
// 2, and 1 gives 0, so a single gem goes left.
struct SideCase {
    int count;
    int pool;
    int switchAt;
};
// Lets the test framework print a failing case as "12 of 8" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const SideCase& c) {
    return os << c.count << " of " << c.pool;
}

class ItemCollectorSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(ItemCollectorSides, TheFirstHalfOfTheCountAskedFansRightAndTheRestLeft) {
    const SideCase c = GetParam();
    FlightScene f(c.pool);
    Record record;
    f.Collect(c.count, record);
    // Only this many gems move, so waiting for a side from the full count asked would read past
    // the pool.
    const int flown = std::min(c.count, c.pool);
    // +1 right, -1 left: the way each item first leaves the start point.
    std::vector<int> sides(flown, 0);
    // The condition also does the recording: it runs as frames pass, notes each gem's side once,
    // and ends the wait when no side is still 0, or after 60 frames.
    ASSERT_TRUE(f.s.test.StepUntil(
        [&] {
            bool all = true;
            for (int i = 0; i < flown; ++i) {
                const engine::Vec3 at = f.items[i]->Position();
                // The distance check skips a gem still resting at the start, and the test for 0
                // keeps the first side seen even if the path later swings across.
                if (sides[i] == 0 && engine::Distance(at, kStart) > 1e-4f) {
                    sides[i] = at.x > kStart.x ? 1 : -1;
                }
                all = all && sides[i] != 0;
            }
            return all;
        },
        60));
    std::vector<int> expected;
    // For 12 asked of a pool of 8, gems 0 to 5 go right and only 6 and 7 go left. Halving the 8
    // that fly would wrongly expect four and four.
    for (int i = 0; i < flown; ++i) expected.push_back(i < c.switchAt ? 1 : -1);
    EXPECT_EQ(sides, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemCollectorSides,
                         ::testing::Values(SideCase{5, 8, 2}, SideCase{4, 8, 2}, SideCase{1, 8, 0},
                                           SideCase{12, 8, 6}));

struct ApproachCase {
    std::string name;
    engine::Vec2 to;  // screen point of the end
    float fromSide;   // +1: the gem comes in from the right of its landing, -1: the left
};
std::ostream& operator<<(std::ostream& os, const ApproachCase& c) {
    return os << c.name;
}

class ItemCollectorApproach : public ::testing::TestWithParam<ApproachCase> {};

// The middle is x = 500. An end exactly on it behaves like one to the right, so its gem comes in
// from the left.
TEST_P(ItemCollectorApproach, TheGemComesInFromTheSideOfTheScreensMiddle) {
    const ApproachCase& c = GetParam();
    FlightScene f(1);
    Record record;
    f.Collect(1, record, c.to);
    const engine::Vec3 end = f.camera->ScreenToWorldPoint({c.to.x, c.to.y, 0});
    const engine::Vec3 landing{end.x + 0.25f, end.y, 0};
    // These hold the positions at the last two checks. When the arrival is seen, at is the landing
    // and before is where the gem was one check earlier, which gives its direction of approach.
    engine::Vec3 before;
    engine::Vec3 at = f.items[0]->Position();
    ASSERT_TRUE(f.s.test.StepUntil(
        [&] {
            before = at;
            at = f.items[0]->Position();
            return record.arrivals == 1;
        },
        200));
    EXPECT_LT(engine::Distance(at, landing), 1e-3f);
    // The last stretch runs level with the landing, on the expected side of it.
    EXPECT_GT((before.x - landing.x) * c.fromSide, 0.01f);
    // A smaller gap in height than in width means the last stretch is flatter than 45 degrees.
    EXPECT_LT(std::abs(before.y - landing.y), std::abs(before.x - landing.x));
}

INSTANTIATE_TEST_SUITE_P(Ends, ItemCollectorApproach,
                         ::testing::Values(ApproachCase{"RightOfMiddle", {900, 900}, -1},
                                           ApproachCase{"AtTheMiddle", {500, 900}, -1},
                                           ApproachCase{"LeftOfMiddle", {100, 900}, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(ItemCollector, FliesNoMoreThanThePoolHoldsAndCompletesWhenTheyHaveAllArrived) {
    FlightScene f(8);
    Record record;
    f.Collect(12, record);
    // Of the 12 asked, the pool's 8 are what the call counts, so completion waits for 8 arrivals
    // and not 12.
    EXPECT_EQ(f.collector->EffectiveCount(), 8);
    EXPECT_EQ(f.On(), std::vector<bool>(8, true));
    // Checked before any time passes: the gems are already on at the start point, but at scale 0.
    for (const engine::Transform* item : f.items) {
        EXPECT_EQ(item->Position(), kStart);
        EXPECT_FLOAT_EQ(item->LocalScale().x, 0);
    }

    f.s.test.StepRealSeconds(1.1);  // the fastest flight lasts 1.2 s
    EXPECT_EQ(record.arrivals, 0);
    // This makes 1.85 s since the call, past the slowest flight but short of the switch-off at 2
    // s.
    f.s.test.StepRealSeconds(0.75);  // the slowest ends by 1.8 s
    EXPECT_EQ(record.arrivals, 8);
    EXPECT_EQ(record.completions, 1);
    EXPECT_EQ(record.arrivalsAtCompletion, 8);
    EXPECT_EQ(f.collector->CompletedCount(), 8);
    // Both fans end in one pose: the same landing, the end scale, and the mesh turned to -90
    // degrees about x.
    for (size_t i = 0; i < f.items.size(); ++i) {
        EXPECT_LT(engine::Distance(f.items[i]->Position(), kLanding), 1e-3f) << i;
        EXPECT_NEAR(f.items[i]->LocalScale().x, f.collector->m_ItemScaleEnd, 1e-4) << i;
        EXPECT_LT(engine::Angle(f.meshes[i]->LocalRotation(), engine::Quat::Euler(-90, 0, 0)),
                  0.01f)
            << i;
    }
    // Completion does not switch the gems off; they stay on until 2 s after the call.
    EXPECT_EQ(f.On(), std::vector<bool>(8, true));
    f.s.test.StepRealSeconds(0.2);  // 2 s after the call
    EXPECT_EQ(f.On(), std::vector<bool>(8, false));
    EXPECT_EQ(record.completions, 1);
}

TEST(ItemCollector, ACallForNoGemsOrAnEmptyPoolCompletesAtOnce) {
    for (const auto& [count, pool] : {std::pair{0, 4}, std::pair{3, 0}}) {
        SCOPED_TRACE(testing::Message() << count << " of " << pool);
        FlightScene f(pool);
        Record record;
        f.Collect(count, record);
        // No time has passed yet, so the completion came from inside the call itself.
        EXPECT_EQ(record.completions, 1);
        EXPECT_EQ(f.On(), std::vector<bool>(pool, false));
        // Waits beyond the 2 s switch-off to show that no late arrival or second completion
        // follows.
        f.s.test.StepRealSeconds(2.2);
        EXPECT_EQ(record.arrivals, 0);
        EXPECT_EQ(record.completions, 1);
    }
}

TEST(ItemCollector, ANewerCallTakesTheItemsOfAnOlderOneStillFlying) {
    FlightScene f(4);
    Record older;
    Record newer;
    f.Collect(3, older);
    f.s.test.StepRealSeconds(0.1);
    f.Collect(2, newer);
    // The older call lost every item before one arrived: it is over.
    EXPECT_EQ(older.completions, 1);
    EXPECT_EQ(older.arrivals, 0);
    // The older call had three gems on; the third is off again although the newer call needs only
    // two.
    EXPECT_EQ(f.On(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(f.collector->CompletedCount(), 0);

    // Now 1.0 s into the newer call, before its fastest flight of 1.2 s can end.
    f.s.test.StepRealSeconds(1.0);
    EXPECT_EQ(newer.completions, 0);
    f.s.test.StepRealSeconds(0.85);
    EXPECT_EQ(newer.completions, 1);
    EXPECT_EQ(newer.arrivalsAtCompletion, 2);
    EXPECT_EQ(older.arrivals, 0);
    // 2 s after the older call its switch-off leaves the newer call's items on.
    f.s.test.StepRealSeconds(0.1);
    EXPECT_EQ(f.On(), (std::vector<bool>{true, true, false, false}));
    // The clock is now 2.15 s after the older call and 2.05 s after the newer one, so the newer
    // call's own switch-off has passed.
    f.s.test.StepRealSeconds(0.1);
    EXPECT_EQ(f.On(), std::vector<bool>(4, false));
    EXPECT_EQ(older.completions, 1);
    EXPECT_EQ(newer.completions, 1);
}

// Unlike the overlap above, the older call has fully completed here and only its switch-off at 2 s
// is still to come.
TEST(ItemCollector, AnOlderCallsSwitchOffLeavesANewerCallAlone) {
    FlightScene f(4);
    Record older;
    Record newer;
    f.Collect(2, older);
    f.s.test.StepRealSeconds(1.9);
    ASSERT_EQ(older.completions, 1);
    ASSERT_EQ(older.arrivals, 2);
    f.Collect(2, newer);
    f.s.test.StepRealSeconds(0.2);  // past the older call's switch-off
    EXPECT_EQ(f.On(), (std::vector<bool>{true, true, false, false}));
    // The count belongs to the newer call: the older call's two arrivals are no longer in it.
    EXPECT_EQ(f.collector->CompletedCount(), 0);
    EXPECT_EQ(newer.completions, 0);
    // 1.9 s after the newer call, past the slowest flight of 1.8 s.
    f.s.test.StepRealSeconds(1.7);
    EXPECT_EQ(newer.completions, 1);
    EXPECT_EQ(newer.arrivalsAtCompletion, 2);
    EXPECT_EQ(older.completions, 1);
}

TEST(ItemCollectUI, FliesGemsIntoTheLabelAndHidesWhenTheyHaveArrived) {
    FlightScene f(6, true);
    EXPECT_FALSE(f.ViewShown());
    ASSERT_EQ(ItemCollectUI::Instance(), f.view);
    f.s.test.StepRealSeconds(0.3);
    // CollectGem only flies gems: 5 fly while 25 are credited, and the label must end at 100 + 25
    // = 125.
    f.s.Wallet().AddGemsToAccount(25, "bonus_shop_earn");  // the caller credits
    int completed = 0;
    f.view->CollectGem(5, kFrom, [&] { ++completed; });
    EXPECT_TRUE(f.ViewShown());
    // Turns true with the first arrival, so it is still false right after the call.
    EXPECT_FALSE(f.view->UpdatedGemCollectionText());
    EXPECT_EQ(f.On(), (std::vector<bool>{true, true, true, true, true, false}));

    f.s.test.StepRealSeconds(1.9);
    EXPECT_TRUE(f.view->UpdatedGemCollectionText());
    EXPECT_EQ(f.s.Plays("GemIncreasedSFX"), 1);  // on the first arrival only
    EXPECT_EQ(f.s.MediumTaps(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(f.ViewShown());
    f.s.test.StepRealSeconds(0.5);  // the label's count-up
    EXPECT_EQ(f.s.Text().GetText(), "125");

    // The gems land on the camera's point for the label's aim, a quarter right.
    const engine::Vec3 aim = f.s.Label().GetAnimateToPosition();
    const engine::Vec3 landing = f.camera->ScreenToWorldPoint({aim.x, aim.y, 0});
    // Read 2.4 s after the call: the gem keeps the place where it landed.
    EXPECT_LT(engine::Distance(f.items[0]->Position(), {landing.x + 0.25f, landing.y, 0}), 1e-3f);
}

TEST(ItemCollectUI, AnOlderCallsCompletionLeavesTheNewerCallShown) {
    FlightScene f(6, true);
    int firstCompleted = 0;
    int secondCompleted = 0;
    f.view->CollectGem(4, kFrom, [&] { ++firstCompleted; });
    f.s.test.StepRealSeconds(0.5);
    f.view->CollectGem(3, kFrom, [&] { ++secondCompleted; });
    // The second call ends the first one at once, and that completion must not hide the canvas and
    // camera the new gems need.
    EXPECT_EQ(firstCompleted, 1);
    EXPECT_TRUE(f.ViewShown());
    f.s.test.StepRealSeconds(1.9);
    EXPECT_EQ(secondCompleted, 1);
    EXPECT_FALSE(f.ViewShown());
    // The first call was cut off at 0.5 s, before any gem could arrive, so only the second call's
    // first arrival plays the sound.
    EXPECT_EQ(f.s.Plays("GemIncreasedSFX"), 1);
}

TEST(ItemCollectUI, WithoutALabelNothingFliesAndTheCallCompletesAtOnce) {
    // Built without the view, this scene has no label either; the view is then added on its own in
    // a second build.
    FlightScene f(4);
    ItemCollectUI* view = nullptr;
    f.s.test.Build([&](engine::World& w) {
        view =
            &w.CreateGameObject("ItemCollectUI").AddComponent<ItemCollectUI>([&](ItemCollectUI& v) {
                v.m_RenderingCamera = f.camera;
                v.m_Canvas = f.canvas;
                v.m_GemCollector = f.collector;
            });
    });
    int completed = 0;
    view->CollectGem(3, kFrom, [&] { ++completed; });
    // The caller still gets its completion, so code waiting on it can go on even when nothing
    // flew.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(f.ViewShown());
    EXPECT_EQ(f.On(), std::vector<bool>(4, false));
    EXPECT_TRUE(f.s.test.log().Contains(engine::LogLevel::Error, "no gem label"));
}

}  // namespace
}  // namespace Corvale::UI::gemtest

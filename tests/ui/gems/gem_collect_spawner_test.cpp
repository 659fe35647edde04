// Paying gems out with flying icons: the credit and the completion keep to
// real time whatever the icons do, the burst stays within its circle, the
// icons end on the label, and a Collect before Init still pays.
#include <algorithm>
#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/vec2.h"
#include "engine/ui/image.h"
#include "tests/ui/gems/gem_scene.h"

namespace Corvale::UI::gemtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Copies the spawner's references into raw pointers, which are good only while the icons exist.
// The list keeps the spawner's order, so an index names the same icon throughout a test.
std::vector<engine::ui::RectTransform*> Icons(const GemCollectSpawner& spawner) {
    std::vector<engine::ui::RectTransform*> icons;
    for (const auto& icon : spawner.GemIcons()) icons.push_back(icon.Get());
    return icons;
}

// True while at least one icon's own object is active. A spawner that has gathered no icons gives
// false.
bool AnyIconOn(const GemCollectSpawner& spawner) {
    for (const auto* icon : Icons(spawner)) {
        if (icon->gameObject().ActiveSelf()) return true;
    }
    return false;
}

class GemCollectTimeScale : public ::testing::TestWithParam<float> {};

// Runs one timeline at time scales 0 and 1. The probes stand at 0.85, 0.95, 1.95 and 2.05 s after
// Collect, on either side of the credit at 0.9 s and the completion at 2 s.
TEST_P(GemCollectTimeScale, CreditsAfterNineTenthsAndCompletesAfterTwoSecondsOfRealTime) {
    const float scale = GetParam();
    GemScene s;
    s.BuildWallet(100);
    s.BuildLevel();
    s.BuildLabel();
    s.test.StepRealSeconds(0.3);
    GemCollectSpawner& spawner = s.Spawner();
    spawner.Init();
    // Changed only after the label has had 0.3 s at normal speed to appear; the tweens that follow
    // the game's clock would stand still at scale 0.
    s.test.world().clock().SetTimeScale(scale);

    int completed = 0;
    spawner.Collect(40, "level_earn_2x", [&] { ++completed; });
    EXPECT_EQ(s.Plays("GemUnlockedSFX"), 1);

    s.test.StepRealSeconds(0.85);
    EXPECT_EQ(s.Wallet().TotalGem(), 100);
    EXPECT_THAT(s.Income(), IsEmpty());
    EXPECT_EQ(s.Plays("GemIncreasedSFX"), 0);

    s.test.StepRealSeconds(0.1);
    EXPECT_EQ(s.Wallet().TotalGem(), 140);
    // The report carries the balance before the credit, so 40 gems on top of 100 give {40, 100}.
    EXPECT_THAT(s.Income(), ElementsAre(Report{40, 100, "level_earn_2x"}));
    EXPECT_EQ(s.Plays("GemIncreasedSFX"), 1);
    EXPECT_EQ(s.MediumTaps(), 1);  // the label's animated refresh

    s.test.StepRealSeconds(1.0);
    EXPECT_EQ(completed, 0);
    s.test.StepRealSeconds(0.1);
    EXPECT_EQ(completed, 1);

    if (scale == 0) {
        // The icons and the label's count wait for the game to run again.
        EXPECT_TRUE(AnyIconOn(spawner));
        // The wallet already holds 140 here. The text still shows 100 because its count runs on
        // scaled time, unlike the credit.
        EXPECT_EQ(s.Text().GetText(), "100");
        s.test.world().clock().SetTimeScale(1);
        s.test.StepRealSeconds(2.0);
    }
    EXPECT_FALSE(AnyIconOn(spawner));
    EXPECT_EQ(s.Text().GetText(), "140");
    // Checked again after the extra two seconds at scale 0, so a completion that ran twice would
    // show up.
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, GemCollectTimeScale, ::testing::Values(0.0f, 1.0f));

TEST(GemCollectSpawner, TheIconsBurstOutAndEndOnTheLabel) {
    GemScene s;
    s.BuildWallet(100);
    s.BuildLevel();
    s.BuildLabel();
    s.test.StepRealSeconds(0.3);
    GemCollectSpawner& spawner = s.Spawner();
    spawner.Init();
    spawner.Collect(10, "level_earn", nullptr);

    const std::vector<engine::ui::RectTransform*> icons = Icons(spawner);
    ASSERT_EQ(icons.size(), 8u);
    for (const auto* icon : icons) {
        EXPECT_TRUE(icon->gameObject().ActiveSelf());
        // Each icon is switched on at scale 0 within the Collect call, before a frame runs, and
        // grows during its burst.
        EXPECT_FLOAT_EQ(icon->transform().LocalScale().x, 0);
    }
    std::vector<engine::Vec3> last(icons.size());
    ASSERT_TRUE(s.test.StepUntil(
        [&] {
            // The positions are stored before the icons are tested, so the final pass also records
            // where they stood when the last one was switched off.
            for (size_t i = 0; i < icons.size(); ++i) last[i] = icons[i]->transform().Position();
            return !AnyIconOn(spawner);
        },
        200));
    // The landing points are compared with the label's target as it is after the flights, in world
    // space.
    const engine::Vec3 aim = s.Label().GetAnimateToPosition();
    for (const engine::Vec3& at : last) {
        EXPECT_NEAR(at.x, aim.x, 1e-3);
        EXPECT_NEAR(at.y, aim.y, 1e-3);
    }
}

// Samples the icons in frames of 1 ms and derives the end of the longest burst and each icon's
// departure from the samples. The gap before icon k is 0.005 x k s, so icon 3 leaves 0.03 s after
// the bursts end and icon 7 leaves 0.14 s after.
TEST(GemCollectSpawner, EachFlightStartsLaterThanThePreviousOneByAGrowingStep) {
    GemScene s;
    s.BuildWallet(100);
    s.BuildLevel();
    s.BuildLabel();
    s.test.StepRealSeconds(0.3);
    GemCollectSpawner& spawner = s.Spawner();
    spawner.Init();
    constexpr double kFrame = 0.001;
    // Set after the setup steps, so that only the flight is run in fine frames. The tolerance
    // below is one and a half of these frames.
    s.test.SetRealDelta(kFrame);
    spawner.Collect(10, "level_earn", nullptr);

    // Per frame: the time and every icon's scale and world position.
    const std::vector<engine::ui::RectTransform*> icons = Icons(spawner);
    struct Sample {
        double time;
        std::vector<float> scales;
        std::vector<engine::Vec3> positions;
    };
    std::vector<Sample> samples;
    ASSERT_TRUE(s.test.StepUntil(
        [&] {
            Sample sample{s.test.clock().UnscaledTime(), {}, {}};
            for (const auto* icon : icons) {
                sample.scales.push_back(icon->transform().LocalScale().x);
                sample.positions.push_back(icon->transform().Position());
            }
            samples.push_back(std::move(sample));
            return !AnyIconOn(spawner);
        },
        5000));

    // B: the end of the longest burst (each icon stands at scale 1 once its burst ends).
    double burstEnd = 0;
    for (size_t k = 0; k < icons.size(); ++k) {
        // Takes the first sample in which the icon is at scale 1. The comparison is exact, so the
        // burst has to finish on 1 itself and not merely near it.
        const auto ended = std::find_if(samples.begin(), samples.end(),
                                        [k](const Sample& at) { return at.scales[k] == 1; });
        ASSERT_NE(ended, samples.end()) << k;
        burstEnd = std::max(burstEnd, ended->time);
    }
    // Icon k leaves its burst point 0.005 x k(k+1)/2 s after B.
    for (size_t k = 0; k < icons.size(); ++k) {
        // Stays at -1 if the icon never moves, which puts the difference below far outside the
        // tolerance and fails the check.
        double departure = -1;
        // Starts at 1 because each sample is compared with the one before. Movement up to burstEnd
        // is skipped, since an icon also changes position while it bursts outwards.
        for (size_t i = 1; i < samples.size() && departure < 0; ++i) {
            if (samples[i].time > burstEnd &&
                samples[i].positions[k] != samples[i - 1].positions[k]) {
                departure = samples[i].time;
            }
        }
        const double expected = GemCollectSpawner::kFlightStagger * double(k * (k + 1)) / 2;
        EXPECT_NEAR(departure - burstEnd, expected, 1.5 * kFrame) << "icon " << k;
    }
}

// A spawner on a nested canvas of its own, with `icons` icons, and no label.
struct BareSpawner {
    // Nests the burst canvas under a screen canvas, gives it a holder with the icons as children,
    // and runs one frame. No label is created, so flights have no target here.
    explicit BareSpawner(GemScene& s, int icons = 8) {
        s.test.Build([&](engine::World& w) {
            engine::GameObject& screen = w.CreateGameObject("Screen");
            screen.AddComponent<engine::ui::RectTransform>();
            screen.AddComponent<engine::ui::Canvas>();
            engine::GameObject& burst = w.CreateGameObject("Burst", &screen.transform());
            burst.AddComponent<engine::ui::RectTransform>();
            canvas = &burst.AddComponent<engine::ui::Canvas>();
            engine::GameObject& holder = w.CreateGameObject("Icons", &burst.transform());
            // With a holder of zero size the anchors of an icon fall on one point, so its anchored
            // position can be read as its distance from the centre of the burst.
            holder.AddComponent<engine::ui::RectTransform>([](engine::ui::RectTransform& r) {
                r.m_SizeDelta = {0, 0};
            });
            for (int i = 0; i < icons; ++i) {
                engine::GameObject& icon =
                    w.CreateGameObject("Gem " + std::to_string(i), &holder.transform());
                icon.AddComponent<engine::ui::RectTransform>();
                icon.AddComponent<engine::ui::Image>();
            }
            spawner = &burst.AddComponent<GemCollectSpawner>(
                [&](GemCollectSpawner& g) { g.m_GemIconsHolder = &holder.transform(); });
        });
        s.test.Frame();
    }
    engine::ui::Canvas* canvas = nullptr;
    GemCollectSpawner* spawner = nullptr;
};

TEST(GemCollectSpawner, TheBurstStaysWithinItsCircleAndTheCreditComesWithoutALabel) {
    GemScene s;
    s.BuildWallet(100);
    s.BuildLevel();
    BareSpawner bare(s);
    ASSERT_EQ(GemLabel::Instance(), nullptr);
    // BareSpawner does not set this flag itself, and it is expected before Init has been called.
    EXPECT_TRUE(bare.canvas->m_OverrideSorting);
    GemCollectSpawner& spawner = *bare.spawner;
    spawner.Init();
    int completed = 0;
    spawner.Collect(25, "", [&] { ++completed; });

    // Every burst has ended once each icon stands at scale 1; they then wait.
    std::vector<engine::Vec2> points;
    ASSERT_TRUE(s.test.StepUntil(
        [&] {
            for (const auto* icon : Icons(spawner)) {
                if (icon->transform().LocalScale().x != 1) return false;
            }
            return true;
        },
        60));
    for (const auto* icon : Icons(spawner)) {
        EXPECT_TRUE(icon->gameObject().ActiveSelf());
        points.push_back(icon->AnchoredPosition());
        // The radius is a limit and not a fixed distance: an icon may stop anywhere inside the
        // circle. The small margin allows for float rounding.
        EXPECT_LE(points.back().Length(), GemCollectSpawner::kBurstRadius + 1e-3f);
    }
    // Rules out a burst that sends the icons to one and the same point, which the radius check
    // alone would accept.
    EXPECT_NE(points.front(), points.back());
    // With no label to fly to, the icons are still switched off, within 0.55 s of the last burst's
    // end.
    s.test.StepRealSeconds(0.55);
    EXPECT_FALSE(AnyIconOn(spawner));

    // Together with the 0.55 s above, this puts the checks at least 2.05 s after Collect, past
    // both the credit and the completion.
    s.test.StepRealSeconds(1.5);
    EXPECT_EQ(s.Wallet().TotalGem(), 125);
    EXPECT_THAT(s.Income(), ElementsAre(Report{25, 100, ""}));
    EXPECT_EQ(completed, 1);
}

TEST(GemCollectSpawner, ACollectBeforeInitGathersTheIconsAndStillPays) {
    GemScene s;
    s.BuildWallet(100);
    s.BuildLevel();
    s.BuildLabel();
    s.test.StepRealSeconds(0.3);
    GemCollectSpawner& spawner = s.Spawner();
    int completed = 0;
    // Init is left out on purpose. Collect has to warn, gather the eight icons itself and then
    // keep the usual times, checked at 0.95 and 2.05 s.
    spawner.Collect(30, "level_earn", [&] { ++completed; });
    EXPECT_TRUE(s.test.log().Contains(engine::LogLevel::Warning, "Collect before Init"));
    EXPECT_EQ(spawner.GemIcons().size(), 8u);
    EXPECT_TRUE(AnyIconOn(spawner));

    s.test.StepRealSeconds(0.95);
    EXPECT_EQ(s.Wallet().TotalGem(), 130);
    s.test.StepRealSeconds(1.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(s.Text().GetText(), "130");
    EXPECT_FALSE(AnyIconOn(spawner));
}

TEST(GemCollectSpawner, TheCreditOutlivesTheSpawnerButTheCompletionDoesNot) {
    GemScene s;
    s.BuildWallet(100);
    s.BuildLevel();
    BareSpawner bare(s);
    int completed = 0;
    bare.spawner->Init();
    bare.spawner->Collect(30, "level_earn", [&] { ++completed; });
    // Destroyed straight after Collect, well before the credit is due at 0.9 s. The wallet must
    // still be paid, while the callback, which belongs to the spawner, must not run.
    s.test.world().Destroy(bare.spawner->gameObject());
    // Long enough to pass both the credit and the 2 s mark, so a count of 0 means that the
    // completion was dropped and not that it is late.
    s.test.StepRealSeconds(2.5);
    EXPECT_EQ(s.Wallet().TotalGem(), 130);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace Corvale::UI::gemtest

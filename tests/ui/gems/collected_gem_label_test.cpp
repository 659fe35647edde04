// The bonus-level counter of collected gems: idle on other levels, counting
// up while a bonus level is played, still once it ends.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/gems/gem_scene.h"
#include "ui/gems/collected_gem_label.h"

namespace Corvale::UI::gemtest {
namespace {

// Builds the wallet, then the level, then a counter wired to a text and a canvas group, and runs
// one frame so that the tests look at the counter after its first frame.
class CounterScene {
public:
    explicit CounterScene(bool bonus) {
        s.BuildWallet(0);
        // The flag goes in twice: as the type of the current progression entry and as the bonus
        // setting of the level scene, so the two sources agree.
        s.BuildLevel({bonus ? LevelType::Bonus : LevelType::Regular, bonus});
        s.test.Build([&](engine::World& w) {
            engine::GameObject& object = w.CreateGameObject("CollectedGems");
            // The group starts switched off and transparent, so a test that finds its object
            // active knows that the counter switched it on.
            object.SetActive(false);
            group = &object.AddComponent<engine::ui::CanvasGroup>(
                [](engine::ui::CanvasGroup& g) { g.m_Alpha = 0; });
            text = &w.CreateGameObject("Count", &object.transform()).AddComponent<engine::Text>();
            // The counter sits on an active object of its own, outside the group that it shows and
            // hides.
            counter = &w.CreateGameObject("Counter").AddComponent<CollectedGemLabel>(
                [&](CollectedGemLabel& c) {
                    c.m_Text = text;
                    c.m_CanvasGroup = group;
                });
        });
        s.test.Frame();
    }

    int Listeners() { return s.Wallet().CollectedGemCountUpdated.ListenerCount(); }

    GemScene s;
    engine::ui::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    CollectedGemLabel* counter = nullptr;
};

TEST(CollectedGemLabel, OnALevelThatIsNotABonusLevelItNeverShowsNorFollowsTheCount) {
    CounterScene c(false);
    // The listener count is compared with its own earlier value rather than with zero, so other
    // listeners of the wallet do not disturb the check.
    const int listeners = c.Listeners();
    c.s.SetState(LevelStates::LevelStarted);
    EXPECT_EQ(c.Listeners(), listeners);
    c.s.Wallet().AddGemToCollection(7);
    c.s.test.StepRealSeconds(0.5);
    EXPECT_FALSE(c.group->gameObject().ActiveSelf());
    EXPECT_FALSE(c.counter->IsShown());
    EXPECT_EQ(c.text->GetText(), "");
}

TEST(CollectedGemLabel, OnABonusLevelItCountsUpEachPickUpUntilTheLevelEnds) {
    CounterScene c(true);
    EXPECT_TRUE(c.group->gameObject().ActiveSelf());
    EXPECT_FALSE(c.counter->FollowsCount());
    c.s.SetState(LevelStates::LevelStarted);
    EXPECT_TRUE(c.counter->FollowsCount());

    c.s.Wallet().AddGemToCollection(30);
    EXPECT_TRUE(c.counter->IsShown());
    std::vector<std::string> texts;
    // Keeps a text only when it differs from the one before. A jump straight to the total would
    // leave too few entries, so at least four of them prove a gradual count.
    for (int frame = 0; frame < 30; ++frame) {
        c.s.test.Frame();
        if (texts.empty() || texts.back() != c.text->GetText()) texts.push_back(c.text->GetText());
    }
    EXPECT_FLOAT_EQ(c.group->Alpha(), 1);
    ASSERT_GE(texts.size(), 4u);  // 30 gems count up over 0.25 s
    EXPECT_EQ(texts.back(), "<sprite=0> +30");

    // The second pick-up adds to the running total, 30 + 2 = 32, instead of starting a new count.
    c.s.Wallet().AddGemToCollection(2);
    c.s.test.StepRealSeconds(0.2);
    EXPECT_EQ(c.text->GetText(), "<sprite=0> +32");

    c.s.Referee().EndLevel(true);
    EXPECT_FALSE(c.counter->FollowsCount());
    // These 5 gems still reach the wallet, but the counter no longer follows it: the text must
    // stay at +32 and not move to +37.
    c.s.Wallet().AddGemToCollection(5);
    c.s.test.StepRealSeconds(0.2);
    EXPECT_EQ(c.text->GetText(), "<sprite=0> +32");
}

// One shop situation: whether a shop is there to listen to, how often it closes, and whether the
// counter is still shown at the end.
struct ShopCase {
    std::string name;
    bool shop;
    int closings;
    bool shownAfter;
};
std::ostream& operator<<(std::ostream& os, const ShopCase& c) {
    return os << c.name;
}

class CollectedGemLabelShop : public ::testing::TestWithParam<ShopCase> {};

TEST_P(CollectedGemLabelShop, TheFirstClosingOfTheBonusShopHidesTheCounter) {
    const ShopCase& c = GetParam();
    // Declared before the scene so that it is destroyed after it: the hook below holds a reference
    // to this event, and the scene's destructor resets the companions while the event still
    // exists.
    engine::Event<> shopClosed;
    CounterScene counter(true);
    if (c.shop) {
        // Installed after the scene is built, because building a GemScene resets the companions,
        // and before the level ends, which is when the counter subscribes.
        ResultCompanions::ListenToBonusShopClosed = [&shopClosed](const engine::Object& owner,
                                                                  ResultCompanions::Done closed) {
            shopClosed.Add(owner, [closed] { closed(); });
        };
    }
    counter.s.SetState(LevelStates::LevelStarted);
    counter.s.Wallet().AddGemToCollection(4);
    counter.s.test.StepRealSeconds(0.3);
    ASSERT_TRUE(counter.counter->IsShown());

    counter.s.Referee().EndLevel(true);
    // Ending the level makes the counter look for the shop: with one it adds a single listener,
    // without one it logs a warning.
    EXPECT_EQ(shopClosed.ListenerCount(), c.shop ? 1 : 0);
    EXPECT_EQ(counter.s.test.log().Contains(engine::LogLevel::Warning, "no bonus-level shop"),
              !c.shop);
    for (int i = 0; i < c.closings; ++i) {
        // Shown again before the second closing, so that a counter still on screen afterwards
        // proves that this closing was ignored.
        if (i > 0) counter.counter->Show();  // a later closing leaves it alone
        shopClosed.Raise();
        counter.s.test.StepRealSeconds(0.2);
    }
    counter.s.test.StepRealSeconds(0.2);
    EXPECT_EQ(counter.counter->IsShown(), c.shownAfter);
    EXPECT_FLOAT_EQ(counter.group->Alpha(), c.shownAfter ? 1 : 0);
    EXPECT_EQ(counter.text->GetText(), "<sprite=0> +4");
}

// ClosedTwice ends shown: the first closing hides the counter, the loop shows it again, and the
// second closing changes nothing.
INSTANTIATE_TEST_SUITE_P(Shops, CollectedGemLabelShop,
                         ::testing::Values(ShopCase{"NoShop", false, 0, true},
                                           ShopCase{"Open", true, 0, true},
                                           ShopCase{"ClosedOnce", true, 1, false},
                                           ShopCase{"ClosedTwice", true, 2, true}),
                         [](const auto& info) { return info.param.name; });

TEST(CollectedGemLabel, ShowAndHideFadeTheGroup) {
    CounterScene c(true);
    c.counter->Show();
    c.s.test.StepRealSeconds(0.2);
    EXPECT_FLOAT_EQ(c.group->Alpha(), 1);
    c.counter->Hide();
    // Read before any further frame: IsShown turns false at the call itself, while the alpha is
    // checked only after the fade has had 0.2 s.
    EXPECT_FALSE(c.counter->IsShown());
    c.s.test.StepRealSeconds(0.2);
    EXPECT_FLOAT_EQ(c.group->Alpha(), 0);
}

}  // namespace
}  // namespace Corvale::UI::gemtest

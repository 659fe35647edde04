// The gem label: its template, the number it shows, the container that fits
// the number, the animated refresh, and when the level shows and hides it.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/seams/revive_presentation_seam.h"
#include "tests/ui/gems/gem_scene.h"

namespace Corvale::UI::gemtest {
namespace {

using ::testing::IsEmpty;

// The template's count text: 56 units tall, so a digit is 28 units wide.
constexpr float kDigitWidth = 28;

// The width the label should give its container: three digits need 3 x 28 = 84 units plus the
// padding, four need 112 plus the padding.
float FittedWidth(int digits) {
    return digits * kDigitWidth + GemLabel::kContainerPadding;
}

TEST(GemLabelTemplate, BuildsALabelAndASpawnerOfEightIconsWithoutErrors) {
    GemScene s;
    s.BuildWallet(120);
    s.BuildLevel();
    // Drops what building the wallet and the level logged, so that the errors read below come from
    // the template alone.
    s.test.log().Clear();
    GemLabel& label = s.BuildLabel();
    EXPECT_THAT(s.Errors(), IsEmpty());

    GemCollectSpawner& spawner = s.Spawner();
    spawner.Init();
    ASSERT_EQ(spawner.GemIcons().size(), 8u);
    for (const auto& icon : spawner.GemIcons()) EXPECT_FALSE(icon->gameObject().ActiveSelf());
    EXPECT_TRUE(spawner.GetComponent<engine::ui::Canvas>()->m_OverrideSorting);

    EXPECT_EQ(label.InitialCanvasSortOrder(), 30);
    // The label remembers the order it started with, so a reset returns to 30 whatever was set in
    // between.
    label.SetCanvasSortOrder(100);
    EXPECT_EQ(label.m_Canvas->SortingOrder(), 100);
    label.ResetCanvasSortOrder();
    EXPECT_EQ(label.m_Canvas->SortingOrder(), 30);
}

TEST(GemLabel, ShowsTheBalanceWhenTheSceneStartsAndFitsItsContainer) {
    GemScene s;
    s.BuildWallet(120);
    s.BuildLevel();
    s.BuildLabel();
    EXPECT_EQ(s.Text().GetText(), "120");
    s.test.StepRealSeconds(0.3);
    EXPECT_TRUE(s.LabelShown());
    EXPECT_FLOAT_EQ(s.Container().Size().x, FittedWidth(3));
}

// A negative shortBy makes the container wider than the fitted width, so both directions are
// covered.
struct FitCase {
    float shortBy;  // how much narrower than the fitted width the container is
    bool resized;
};
std::ostream& operator<<(std::ostream& os, const FitCase& c) {
    return os << c.shortBy;
}

class GemLabelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(GemLabelFit, LeavesTheContainerAloneWhenTheWidthChangesByLessThanFive) {
    const FitCase c = GetParam();
    GemScene s;
    s.BuildWallet(1234);
    s.BuildLevel();
    s.BuildLabel();
    s.test.StepRealSeconds(0.3);
    const float fitted = FittedWidth(4);
    ASSERT_FLOAT_EQ(s.Container().Size().x, fitted);

    // Puts the container off by a known amount without touching the number, then asks for a plain
    // refresh. The text keeps its four digits, so the fitted width stays the same and only the
    // difference decides.
    s.Container().SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, fitted - c.shortBy);
    const float height = s.Container().Size().y;
    s.Label().UpdateText(false);
    s.test.StepRealSeconds(0.3);
    EXPECT_FLOAT_EQ(s.Container().Size().x, c.resized ? fitted : fitted - c.shortBy);
    // A refit changes the width alone; the height must be the same whether or not the container
    // was resized.
    EXPECT_FLOAT_EQ(s.Container().Size().y, height);
}

// The limit belongs to the resizing side: a difference of 4.9 leaves the container alone and one
// of 5 refits it, whether it is too narrow or too wide.
INSTANTIATE_TEST_SUITE_P(Widths, GemLabelFit,
                         ::testing::Values(FitCase{4.9f, false}, FitCase{5, true},
                                           FitCase{-4.9f, false}, FitCase{-5, true},
                                           FitCase{60, true}));

struct CountCase {
    std::string shown;
    int countsFrom;
    bool logged;
};
std::ostream& operator<<(std::ostream& os, const CountCase& c) {
    return os << c.shown;
}

class GemLabelCount : public ::testing::TestWithParam<CountCase> {};

// The text is overwritten while the wallet holds 200, so the refresh has to start from what is
// shown. "150" counts from 150 to 200; "many" cannot be parsed, so it logs an error and counts
// from 0.
TEST_P(GemLabelCount, AnAnimatedRefreshTapsPopsAndCountsFromTheShownNumber) {
    const CountCase c = GetParam();
    GemScene s;
    s.BuildWallet(200);
    s.BuildLevel();
    s.BuildLabel();
    s.test.StepRealSeconds(0.3);
    s.Text().SetText(c.shown);
    s.test.log().Clear();

    s.Label().UpdateText(true);
    // The tap comes with the call itself, before any frame has run.
    EXPECT_EQ(s.MediumTaps(), 1);

    std::vector<int> counted;
    float largestScale = 0;
    double reachedAt = -1;
    const double start = s.test.clock().UnscaledTime();
    for (int frame = 0; frame < 60; ++frame) {
        s.test.Frame();
        largestScale = std::max(largestScale, s.Text().transform().LocalScale().x);
        const std::optional<int> number = s.ShownNumber();
        // Reached only in the "many" case: its text stays as it is until the pop ends and the
        // count writes the first number.
        if (!number) {
            EXPECT_EQ(s.Text().GetText(), c.shown);  // untouched during the pop
            continue;
        }
        // Repeated numbers are dropped, so the size of the list tells how many different values
        // were shown and a jump straight to 200 would be too short.
        if (counted.empty() || counted.back() != *number) counted.push_back(*number);
        if (*number == 200 && reachedAt < 0) reachedAt = s.test.clock().UnscaledTime() - start;
    }
    // The start number (shown through the pop when it is one), then the count.
    ASSERT_GE(counted.size(), 3u);
    EXPECT_EQ(counted.front(), c.countsFrom);
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_EQ(counted.back(), 200);
    // Pop for 0.15 s, then count for 0.2 s.
    EXPECT_NEAR(reachedAt, 0.35, 0.04);
    // The scale has to reach its peak during the pop and be back at exactly 1 by the end.
    EXPECT_NEAR(largestScale, GemLabel::kPopScale, 1e-4);
    EXPECT_FLOAT_EQ(s.Text().transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(s.Container().Size().x, FittedWidth(3));
    EXPECT_EQ(s.test.log().Contains(engine::LogLevel::Error, "is not a number"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(ShownTexts, GemLabelCount,
                         ::testing::Values(CountCase{"150", 150, false},
                                           CountCase{"many", 0, true}));

struct StateCase {
    std::string name;
    LevelSetup level;
    // Shown after: the start, GameModeSet, LevelStarted, the referee's end.
    std::vector<bool> shown;
};
std::ostream& operator<<(std::ostream& os, const StateCase& c) {
    return os << c.name;
}

class GemLabelStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(GemLabelStates, IsShownAndHiddenByTheLevelsStates) {
    const StateCase& c = GetParam();
    GemScene s;
    s.BuildWallet(50);
    s.BuildLevel(c.level);
    s.BuildLabel();
    std::vector<bool> shown;
    // Waits long enough for a fade to finish, then notes whether the label is shown. Shown and
    // hidden must differ, so a label caught halfway, with its canvas on but its body not opaque,
    // fails here.
    auto look = [&] {
        s.test.StepRealSeconds(0.3);
        EXPECT_NE(s.LabelShown(), s.LabelHidden());
        shown.push_back(s.LabelShown());
    };
    look();
    s.SetState(LevelStates::GameModeSet);
    look();
    s.SetState(LevelStates::LevelStarted);
    look();
    s.Referee().EndLevel(true);
    // Makes sure that the referee really completed the level; otherwise the last entry would
    // describe some other state.
    ASSERT_EQ(Managers::LevelState::Instance()->State(), LevelStates::LevelCompleted);
    look();
    EXPECT_EQ(shown, c.shown);
}

// A regular level hides the label at its start and keeps it hidden, a power-up level never hides
// it, and a bonus level hides it during play and shows it again at the end.
INSTANTIATE_TEST_SUITE_P(
    Levels, GemLabelStates,
    ::testing::Values(StateCase{"Regular", {LevelType::Regular, false}, {true, true, false, false}},
                      StateCase{"PowerUp", {LevelType::PowerUp, false}, {true, true, true, true}},
                      StateCase{"Bonus", {LevelType::Bonus, true}, {true, true, false, true}}),
    [](const auto& info) { return info.param.name; });

TEST(GemLabel, TheRefereesReviveHidesTheLabelThroughTheSeam) {
    GemScene s;
    s.BuildWallet(50);
    s.BuildLevel({LevelType::Bonus, true});
    s.BuildLabel();
    s.SetState(LevelStates::LevelStarted);
    s.Referee().EndLevel(false);
    s.test.StepRealSeconds(0.3);
    // Losing the bonus level brings the label back. Without this check the hiding below could pass
    // on a label that was never shown.
    ASSERT_TRUE(s.LabelShown());

    s.Referee().RevivePlayer();
    s.test.StepRealSeconds(0.3);
    EXPECT_TRUE(s.LabelHidden());

    s.test.world().Destroy(*s.labelObject);
    s.test.Frame();
    EXPECT_EQ(GemLabel::Instance(), nullptr);
    ASSERT_TRUE(Seams::RevivePresentationSeam::HideGemLabel);
    // The hook stays installed after the label is gone, so calling it has to cope with a missing
    // instance.
    Seams::RevivePresentationSeam::HideGemLabel();  // nothing left to hide
}

TEST(GemLabel, TheLatestLabelIsTheInstance) {
    GemScene s;
    s.BuildWallet(50);
    s.BuildLevel();
    GemLabel& first = s.BuildLabel();
    // The first label is still in the world when the second is built, so the newer one has to take
    // over the instance without the older one being destroyed.
    GemLabel& second = s.BuildLabel();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(GemLabel::Instance(), &second);
}

}  // namespace
}  // namespace Corvale::UI::gemtest

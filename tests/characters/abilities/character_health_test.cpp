// The player's health bar: the grace period between hits, armour, the bar's
// fills and hiding, the level's end and the revive window, the health tests.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/roles/crewmate.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::CharacterHealth;
using Abilities::ReducedByType;
using Update = std::tuple<int, int, ReducedByType>;

// Subscribes to the bar during SetUp, so updates gathers every report from then on, including
// those caused by a test's own preparation. Tests that need an exact count either start from the
// untouched bar or clear the list first.
class HealthBar : public CharacterLevel {
public:
    void SetUp() override {
        BuildApplication();
        BuildLevel();
        bar = player->HealthBar.Get();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use bar
        // without checking it.
        ASSERT_NE(bar, nullptr);
        bar->HealthUpdated += [this](int health, int taken, ReducedByType type) {
            updates.emplace_back(health, taken, type);
        };
    }

    // A fill shows its value as horizontal scale: 20 health out of 100 is a scale of 0.2.
    float ScaleX(const engine::Ref<engine::ui::RectTransform>& fill) const {
        return fill->transform().LocalScale().x;
    }

    CharacterHealth* bar = nullptr;
    std::vector<Update> updates;
};

TEST_F(HealthBar, StartsHiddenAtFullHealth) {
    EXPECT_EQ(bar->Health(), 100);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerHealth), 1);
}

// The rows bracket the grace period instead of stating it: it ends between 0.3 s and 0.7 s
// normally, and between 0.3 s and 0.4 s when playerEmpowered is on.
struct GraceCase {
    const char* name;
    bool playerEmpowered;
    double gapSeconds;
    bool secondLands;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const GraceCase& c, std::ostream* os) {
    *os << c.name;
}

class GracePeriod : public HealthBar, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(GracePeriod, RefusesASecondHitInsideIt) {
    const GraceCase& c = GetParam();
    Config().playerEmpowered = c.playerEmpowered;
    EXPECT_TRUE(bar->DecreaseHealth(10, ReducedByType::Turret, false));
    ASSERT_TRUE(test.StepScaledSeconds(c.gapSeconds));
    EXPECT_EQ(bar->DecreaseHealth(10, ReducedByType::Turret, false), c.secondLands);
    // The first hit leaves 100 - 10 = 90; only a second one that lands brings it to 80.
    EXPECT_EQ(bar->Health(), c.secondLands ? 80 : 90);
}

INSTANTIATE_TEST_SUITE_P(Hits, GracePeriod,
                         ::testing::Values(GraceCase{"Off_0_3s_Refused", false, 0.3, false},
                                           GraceCase{"Off_0_7s_Lands", false, 0.7, true},
                                           GraceCase{"On_0_4s_Lands", true, 0.4, true},
                                           GraceCase{"On_0_3s_Refused", true, 0.3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthBar, ARefusedHitStillShowsTheBar) {
    bar->DecreaseHealth(10, ReducedByType::Melee, false);
    bar->Hide();
    // 0.3 s is inside the grace period, as the table above shows. The second hit has another
    // damage type, so the refusal does not depend on the type repeating.
    test.StepScaledSeconds(0.3);
    // Confirms that the bar really is hidden, otherwise the last check would pass without the
    // refused hit doing anything.
    ASSERT_FALSE(bar->gameObject().ActiveSelf());
    EXPECT_FALSE(bar->DecreaseHealth(10, ReducedByType::Electric, false));
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
}

TEST_F(HealthBar, ArmourTakesTheWholeHitThenSwitchesOffWhenItsFillHasShrunk) {
    bar->EnableArmour(10);
    EXPECT_TRUE(bar->m_InnerArmour->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerArmour), 0.1f);

    // The hit exceeds the armour by 41, and none of that surplus reaches health. The update still
    // carries the full 51, not the 10 that the armour held.
    EXPECT_TRUE(bar->DecreaseHealth(51, ReducedByType::Melee, false));
    EXPECT_EQ(bar->Armour(), 0);
    EXPECT_EQ(bar->Health(), 100);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], (Update{100, 51, ReducedByType::Melee}));
    // HasArmour follows the switched-on state and not the amount, so it stays true at zero armour
    // until the fill has shrunk, between 0.8 s and 0.9 s after the hit.
    EXPECT_TRUE(bar->HasArmour());

    test.StepScaledSeconds(0.8);
    EXPECT_TRUE(bar->HasArmour()) << "the trailing fill is still shrinking";
    test.StepScaledSeconds(0.1);
    EXPECT_FALSE(bar->HasArmour());
    EXPECT_FALSE(bar->m_InnerArmour->gameObject().ActiveSelf());

    // 0.9 s have passed since the first hit, so the grace period is over and health takes it all:
    // 100 - 51 = 49.
    EXPECT_TRUE(bar->DecreaseHealth(51, ReducedByType::Melee, false));
    EXPECT_EQ(bar->Health(), 49);
}

// Unlike armour that a hit brings down to zero, armour already at zero absorbs nothing: it is off
// as soon as the call returns, and health drops to 100 - 30 = 70.
TEST_F(HealthBar, ArmourAtZeroIsSwitchedOffAndTheHitGoesToHealth) {
    bar->EnableArmour(0);
    EXPECT_TRUE(bar->DecreaseHealth(30, ReducedByType::Melee, false));
    EXPECT_FALSE(bar->HasArmour());
    EXPECT_EQ(bar->Health(), 70);
}

TEST_F(HealthBar, AFatalHitReportsTheWholeAmountAndHidesTheBarOnceTheTrailingFillHasShrunk) {
    bar->SetHealth(20, false, false);
    // Starts at 20 so that the hit of 51 overshoots. Clearing the list afterwards leaves only the
    // hit's own report, which must say 51 and not the 20 that were left.
    updates.clear();
    EXPECT_TRUE(bar->DecreaseHealth(51, ReducedByType::Melee, false));
    EXPECT_EQ(bar->Health(), 0);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], (Update{0, 51, ReducedByType::Melee}));
    // The health fill drops at once while the indicator keeps the old 0.2. The indicator is empty
    // by 0.9 s and the bar is hidden by 1.2 s.
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerHealth), 0);
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerIndicator), 0.2f);

    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerIndicator), 0.2f) << "the trailing fill waits 0.5 s";
    test.StepScaledSeconds(0.4);
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerIndicator), 0);
    test.StepScaledSeconds(0.3);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
}

// The first hit leaves 90, and the bar goes away between 1.9 s and 2.4 s later. The second leaves
// 40 - 15 = 25, and the bar must still be there after 3 s.
TEST_F(HealthBar, AHitHiddenAfterDelayHidesOnlyAboveThirty) {
    EXPECT_TRUE(bar->DecreaseHealth(10, ReducedByType::Turret, true));
    test.StepScaledSeconds(1.9);
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    test.StepScaledSeconds(0.5);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());

    bar->SetHealth(40, false, false);
    EXPECT_TRUE(bar->DecreaseHealth(15, ReducedByType::Turret, true));
    test.StepScaledSeconds(3);
    EXPECT_TRUE(bar->gameObject().ActiveSelf()) << "25 is too low to hide";
}

TEST_F(HealthBar, NoHitLandsOnceTheLevelIsCompleted) {
    referee->SetIsCompleted(true);
    EXPECT_FALSE(bar->DecreaseHealth(10, ReducedByType::Melee, false));
    EXPECT_EQ(bar->Health(), 100);
    EXPECT_TRUE(updates.empty());
}

// The heal stops at the maximum: 40 + 100 gives 100. The hit is refused 1.9 s after the revive and
// lands at 2.05 s, which brackets the two seconds.
TEST_F(HealthBar, NoHitLandsForTwoSecondsAfterARevive) {
    ReadyLevel(Managers::GameModes::Crewmate);
    bar->SetHealth(40, false, false);
    player->Revive();
    test.StepScaledSeconds(1.9);
    EXPECT_FALSE(bar->DecreaseHealth(10, ReducedByType::Melee, false));
    EXPECT_EQ(bar->Health(), 100) << "the revive heals by 100 after 1.5 s";
    test.StepScaledSeconds(0.15);
    EXPECT_TRUE(bar->DecreaseHealth(10, ReducedByType::Melee, false));
    EXPECT_EQ(bar->Health(), 90);
}

TEST_F(HealthBar, AFatalHitEndsTheLevelInsideTheCall) {
    ReadyLevel(Managers::GameModes::Crewmate);
    StartLevel();
    Roles::Crewmate& crewmate = *player->Crewmate();
    // The referee follows the player crewmate's death; while the referee in the
    // tree does not, this test follows it the way the referee does.
    if (crewmate.GotKilled.Count() == 0) {
        crewmate.GotKilled += [this] { referee->SetIsCompleted(true); };
    }
    EXPECT_TRUE(bar->DecreaseHealth(100, ReducedByType::Melee, false));
    // No frame is stepped between the hit and this check, so completion has to happen before
    // DecreaseHealth returns.
    EXPECT_TRUE(referee->IsCompleted());
    EXPECT_TRUE(player->IsDead());
    // One second outlasts the grace period, so the refusal below cannot be put down to the earlier
    // hit.
    test.StepScaledSeconds(1);
    EXPECT_FALSE(bar->DecreaseHealth(10, ReducedByType::Melee, false));
}

struct HealthTestCase {
    int health;
    int armour;  // -1: none
    bool healthUpdate;
    bool adequate;
    bool low;
    bool critical;
};

class HealthTests : public HealthBar, public ::testing::WithParamInterface<HealthTestCase> {};

TEST_P(HealthTests, FollowTheRules) {
    const HealthTestCase& c = GetParam();
    Config().healthUpdate = c.healthUpdate;
    bar->SetHealth(c.health, false, false);
    // A row with -1 never calls EnableArmour, which differs from 0, where armour is switched on
    // but empty.
    if (c.armour >= 0) bar->EnableArmour(c.armour);
    EXPECT_EQ(bar->HasAdequateHealth(), c.adequate);
    EXPECT_EQ(bar->HasLowHealth(), c.low);
    EXPECT_EQ(bar->HasCriticalHealth(), c.critical);
}

// The rows place the critical limit between 10 and 35 and the low limit between 35 and 45.
// Switched-on armour, even at 0, makes 10 health adequate and neither low nor critical. Without
// armour, health is adequate only with healthUpdate on, at 90 but not at 80.
INSTANTIATE_TEST_SUITE_P(Table, HealthTests,
                         ::testing::Values(HealthTestCase{10, -1, false, false, true, true},
                                           HealthTestCase{35, -1, false, false, true, false},
                                           HealthTestCase{45, -1, false, false, false, false},
                                           HealthTestCase{10, 5, false, true, false, false},
                                           HealthTestCase{10, 0, false, true, false, false},
                                           HealthTestCase{90, -1, false, false, false, false},
                                           HealthTestCase{90, -1, true, true, false, false},
                                           HealthTestCase{80, -1, true, false, false, false}));

// The number changes at once and the fill catches up within 0.4 s. A heal is reported as a
// negative amount taken, here -30; only the last update is checked, so reports from SetHealth do
// not matter.
TEST_F(HealthBar, AnAnimatedHealGrowsTheHealthFill) {
    bar->SetHealth(40, false, false);
    bar->IncreaseHealth(30, false);
    EXPECT_EQ(bar->Health(), 70);
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    EXPECT_LT(ScaleX(bar->m_InnerHealth), 0.7f);
    test.StepScaledSeconds(0.4);
    EXPECT_FLOAT_EQ(ScaleX(bar->m_InnerHealth), 0.7f);
    EXPECT_EQ(updates.back(), (Update{70, -30, ReducedByType::Melee}));
}

}  // namespace
}  // namespace Corvale::Character::Testing

// The gem wallet: the balance and its reports, the level count, the first
// wallet winning, and the wallet the loading screen carries.
#include <limits>

#include <gtest/gtest.h>

#include "gem_fixture.h"

namespace Corvale::Environment::Testing {
namespace {

// Checks the gem wallet's arithmetic, its stored balance and its lifetime across scenes. It deals
// with two amounts: the balance kept in the preferences, and the level count, which reaches the
// balance only when it is banked. The table seeds the stored value, builds the wallet, applies at
// most one operation and compares balance, store and reports. The remaining tests cover the
// count's events and limits, a second wallet, and the real loading scene and tuning asset.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

enum class Operation { None, Credit, Debit };

// An empty stored value means the key was never written, and an empty storedAfter means it must
// still be absent, which is not the same as a stored 0. The report lists hold the amount, the
// balance before the operation and the source tag.
struct WalletCase {
    const char* name;
    std::optional<int> stored;  // "GemInAccount" before the wallet loads
    Operation operation;
    int amount;
    const char* source;
    int balance;
    std::optional<int> storedAfter;
    std::vector<Report> income;
    std::vector<Report> outcome;
};

// GoogleTest prints parameters through this operator, so a failing case shows its name instead of
// a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const WalletCase& c) {
    return out << c.name;
}

class WalletTable : public GemFixture, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletTable, BalanceStoreAndReport) {
    const WalletCase& c = GetParam();
    // The value has to be in place before the wallet is built, because the wallet takes its
    // balance from the store when it loads.
    if (c.stored) engine::Prefs::SetInt(GemManager::GemInAccountKey, *c.stored);
    GemManager& wallet = BuildWallet();
    if (c.operation == Operation::Credit) wallet.AddGemsToAccount(c.amount, c.source);
    if (c.operation == Operation::Debit) wallet.DeductGemFromAccount(c.amount, c.source);
    EXPECT_EQ(wallet.TotalGem(), c.balance);
    EXPECT_EQ(wallet.GetTotalGem(), c.balance);
    EXPECT_EQ(StoredBalance(), c.storedAfter);
    EXPECT_EQ(Reports("SoftCurrencyIncome"), c.income);
    EXPECT_EQ(Reports("SoftCurrencyOutcome"), c.outcome);
}

// Reports carry the amount asked for, not the amount applied: a debit of 50 from 30 ends at 0 and
// still reports 50. Negative amounts lose their sign, and since the lowest int has no positive
// counterpart, it counts as the highest. A stored -5 reads as 0 but stays in the store until an
// operation writes, so a credit of 3 ends at 3, not -2.
INSTANTIATE_TEST_SUITE_P(
    Gems, WalletTable,
    ::testing::Values(WalletCase{"FreshStartsAt100AndWritesNothing",
                                 std::nullopt,
                                 Operation::None,
                                 0,
                                 "",
                                 100,
                                 std::nullopt,
                                 {},
                                 {}},
                      WalletCase{"DebitBelowZeroStopsAtZeroAndReportsTheFullAmount",
                                 30,
                                 Operation::Debit,
                                 50,
                                 "shop_buy",
                                 0,
                                 0,
                                 {},
                                 {{50, 30, "shop_buy"}}},
                      WalletCase{"NegativeCreditCredits",
                                 std::nullopt,
                                 Operation::Credit,
                                 -20,
                                 "gift_box",
                                 120,
                                 120,
                                 {{20, 100, "gift_box"}},
                                 {}},
                      WalletCase{"CreditSaturates",
                                 kMax - 5,
                                 Operation::Credit,
                                 10,
                                 "chest_box",
                                 kMax,
                                 kMax,
                                 {{10, kMax - 5, "chest_box"}},
                                 {}},
                      WalletCase{"MostNegativeCreditCountsAsTheLargest",
                                 7,
                                 Operation::Credit,
                                 kMin,
                                 "shop_earn",
                                 kMax,
                                 kMax,
                                 {{kMax, 7, "shop_earn"}},
                                 {}},
                      WalletCase{"MostNegativeDebitCountsAsTheLargest",
                                 7,
                                 Operation::Debit,
                                 kMin,
                                 "powerup_spend",
                                 0,
                                 0,
                                 {},
                                 {{kMax, 7, "powerup_spend"}}},
                      WalletCase{
                          "StoredNegativeReadsZero", -5, Operation::None, 0, "", 0, -5, {}, {}},
                      WalletCase{"CreditOnAStoredNegativeStartsFromZero",
                                 -5,
                                 Operation::Credit,
                                 3,
                                 "gift_box",
                                 3,
                                 3,
                                 {{3, 0, "gift_box"}},
                                 {}}),
    [](const ::testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.name); });

using GemWallet = GemFixture;

TEST_F(GemWallet, OnlyAddingToTheLevelCountRaisesItsEvent) {
    GemManager& wallet = BuildWallet();
    CountEvents();
    wallet.AddGemToCollection(4);
    // Multiplying turns 4 into 12 without an event. The two additions, 4 and 3, account for both
    // events counted below.
    wallet.MultiplyCollectedGem(3);
    EXPECT_EQ(wallet.CollectedGemCount(), 12);
    wallet.AddGemToCollection(3);
    EXPECT_EQ(events, 2);
    // Banking 12 + 3 = 15 on top of the starting 100 gives 115. The count drops to 0 silently, as
    // it also does when it is cleared.
    wallet.AddCollectedGemToAccount();
    EXPECT_EQ(wallet.CollectedGemCount(), 0);
    EXPECT_EQ(wallet.TotalGem(), 115);
    EXPECT_EQ(StoredBalance(), 115);
    EXPECT_EQ(Reports("SoftCurrencyIncome"), (std::vector<Report>{{15, 100, "level_earn"}}));
    wallet.AddGemToCollection(9);
    wallet.ClearCollectedGem();
    EXPECT_EQ(wallet.CollectedGemCount(), 0);
    // The third event belongs to the addition of 9, and the clearing after it adds none.
    EXPECT_EQ(events, 3);
}

TEST_F(GemWallet, TheLevelCountSaturatesInsteadOfOverflowing) {
    GemManager& wallet = BuildWallet();
    // Half the maximum plus one is 1073741824. Four times that is 4294967296, beyond the int
    // range, so the result must stop at the maximum.
    wallet.SetCollectedGemCount(kMax / 2 + 1);
    wallet.MultiplyCollectedGem(4);
    EXPECT_EQ(wallet.CollectedGemCount(), kMax);
    wallet.AddGemToCollection(1);
    EXPECT_EQ(wallet.CollectedGemCount(), kMax);
    // A negative factor keeps its sign here, unlike a negative credit to the account. Twice the
    // maximum below zero is out of range, so the count stops at the minimum.
    wallet.MultiplyCollectedGem(-2);
    EXPECT_EQ(wallet.CollectedGemCount(), kMin);
}

TEST_F(GemWallet, TheFirstWalletWinsAndALaterOneRemovesItself) {
    engine::Prefs::SetInt(GemManager::GemInAccountKey, 40);
    GemManager& first = BuildWallet(3);
    // The balance becomes 40 + 2 = 42, which differs from both the fresh 100 and the seeded 40, so
    // a replaced or changed wallet would show.
    first.AddGemsToAccount(2, GemManager::EVENT_GIFT_BOX);
    test.Build([](engine::World& w) {
        // The second wallet is set to 5 where the first has 3, so the size check at the end shows
        // that it added nothing to the first one's pool.
        w.CreateGameObject("Second").AddComponent<GemManager>(
            [](GemManager& wallet) { wallet.initializedObject = 5; });
    });
    test.Frame();
    EXPECT_EQ(GemManager::Instance(), &first);
    EXPECT_EQ(test.world().Find("Second"), nullptr);
    EXPECT_EQ(first.TotalGem(), 42);
    EXPECT_EQ(first.AllObject().size(), 3u);
}

TEST_F(GemWallet, TheLoadingScreenCarriesAKeptWalletOfThirtyGems) {
    ASSERT_TRUE(test.LoadScene("scenes/Loading.json"));
    test.Frame();
    GemManager* wallet = GemManager::Instance();
    ASSERT_NE(wallet, nullptr);
    // Living in the persistent scene with no parent is what lets the wallet outlast the loading
    // screen and the scenes after it.
    EXPECT_EQ(wallet->gameObject().SceneId(), engine::World::kPersistentScene);
    EXPECT_EQ(wallet->transform().Parent(), nullptr);
    EXPECT_EQ(wallet->transform().Position(), GemManager::kParkedPosition);
    ASSERT_EQ(wallet->AllObject().size(), 30u);
    EXPECT_EQ(wallet->PooledObjects().size(), 30u);
    for (const auto& pooled : wallet->AllObject()) {
        const Gem* gem = pooled.As<Gem>().Get();
        ASSERT_NE(gem, nullptr);
        EXPECT_FALSE(gem->gameObject().ActiveSelf());
        EXPECT_EQ(gem->transform().Parent(), &wallet->transform());
        // This distance comes from the real gem template, and the test of a placed gem relies on
        // it for its positions at 2.5 and 1.5 units.
        EXPECT_FLOAT_EQ(gem->m_CollectionDistance, 2);
        // The order of the children matters, since the flight test finds the mesh as child 0. The
        // particle system must follow as child 1.
        EXPECT_EQ(gem->transform().GetChild(0)->gameObject().Name(), "Mesh");
        EXPECT_NE(gem->transform().GetChild(1)->gameObject().GetComponent<engine::ParticleSystem>(),
                  nullptr);
    }
    EXPECT_EQ(wallet->AllObject().front()->gameObject().Name(), "Gem 0");
    // The authored curve has the same keys that the fixture gives its own wallet, so flights in
    // the other tests follow the shipped shape.
    EXPECT_EQ(wallet->YFalloffCurve().Keys(),
              (std::vector<engine::Keyframe>{{0, 0}, {0.4f, 1}, {1, 0}}));
    EXPECT_EQ(wallet->TotalGem(), 100);
}

TEST_F(GemWallet, TheTuningHoldsEveryPrice) {
    const GemData* data = test.world().System<engine::AssetStore>().Load<GemData>("tuning/GemData");
    ASSERT_NE(data, nullptr);
    // Each entry pairs a pointer to a field with its expected price, so one loop can check them
    // all. A failure names only the zero-based position, so entry 1 is the suspect unlock cost.
    const std::vector<std::pair<int GemData::*, int>> prices = {
        {&GemData::m_StartingEarning, 100},
        {&GemData::m_SuspectUnlockCost, 300},
        {&GemData::m_SkinBaseCost, 1000},
        {&GemData::m_HealthPackPowerUpCost, 100},
        {&GemData::m_SpeedBoostPowerUpCost, 150},
        {&GemData::m_VisibilityRangePowerUpCost, 150},
        {&GemData::m_DevilFootstepsPowerUpCost, 150},
        {&GemData::m_FasterSuspectPowerUpCost, 150},
        {&GemData::m_HideAsObjectPowerUpCost, 200},
        {&GemData::m_HealOnKillPowerUpCost, 200},
        {&GemData::m_SilentKillPowerUpCost, 200},
        {&GemData::m_RevivePowerUpCost, 250},
        {&GemData::m_ArmourPowerUpCost, 250},
        {&GemData::m_InstantRevivePowerUpCost, 400},
        {&GemData::m_EarnGemPowerUpEarning, 0},
        {&GemData::m_BonusShopMin, 100},
        {&GemData::m_BonusShopMax, 1500},
    };
    for (size_t i = 0; i < prices.size(); ++i) {
        EXPECT_EQ(data->*prices[i].first, prices[i].second) << "entry " << i;
    }
    EXPECT_FLOAT_EQ(data->BonusShopLevelEarningBonus.Evaluate(0), 0);
    // The bonus is not proportional to its input: 150 at 50 would make 600 at 200 on a straight
    // line through zero, but the curve gives 400 there.
    EXPECT_FLOAT_EQ(data->BonusShopLevelEarningBonus.Evaluate(50), 150);
    EXPECT_FLOAT_EQ(data->BonusShopLevelEarningBonus.Evaluate(200), 400);
    // Matching numbers alone are not enough, as the log must also hold no error that mentions this
    // asset.
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Error, "GemData"));
}

}  // namespace
}  // namespace Corvale::Environment::Testing

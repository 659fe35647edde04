// The gift table: where gift steps fall, how far the meter has come, and the
// gifts handed out one after another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/asset_singletons/gift_manager.h"
#include "core/asset_singletons/gift_skin_source.h"
#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/game_config_ab_test.h"
#include "engine/content/content.h"
#include "engine/scene/asset.h"
#include "engine/services/prefs.h"
#include "engine/testing/test_world.h"

namespace Corvale::AssetSingletons {
namespace {

using LevelManagement::LevelCollection;
using LevelManagement::LevelData;
using LevelManagement::LevelManager;
using LevelManagement::LevelType;
using LevelManagement::MissionData;
using LevelManagement::SessionKeys;
using LevelManagement::WorldData;
using ::testing::ElementsAre;

constexpr int kLevelsPerMission = 5;
// The tests' own gift table (a skin gift of 300, a gem gift of 400, a skin gift
// of 0) and gem tuning (gift earning 650): the shipped content, edited
// alongside, never changes what these tests see. Its empty LevelManager file
// is the resource slot that Progression fills with a progression made in code.
constexpr const char* kTableRoot = CORVALE_SOURCE_DIR "/tests/core/records/content/table";
constexpr int kTableGiftEarning = 650;

int Count(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(std::ranges::count_if(
        lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

struct GiftTest : ::testing::Test {
    GiftTest() { GiftSkinSource::Clear(); }
    ~GiftTest() override { GiftSkinSource::Clear(); }

    engine::ScopedContentRoot root{kTableRoot};
    engine::testing::TestWorld test;
    engine::AssetStore& assets = test.world().System<engine::AssetStore>();

    // One world of 20 levels in missions of 5, gifts after `gifts` (global
    // indices), `powerUps` of type PowerUp; it stands in for the content's
    // LevelManager, so the gift table finds it.
    LevelManager& Progression(const std::set<int>& gifts, const std::set<int>& powerUps = {}) {
        auto collection = std::make_unique<LevelCollection>();
        WorldData world;
        for (int m = 0; m < 4; ++m) {
            MissionData mission;
            mission.m_MissionIndex = m;
            mission.m_MissionIndexGlobal = m;
            for (int l = 0; l < kLevelsPerMission; ++l) {
                LevelData level;
                level.m_LevelIndex = l;
                level.m_GlobalLevelIndex = m * kLevelsPerMission + l;
                level.m_BuildIndex = 1;
                level.m_HasGift = gifts.count(level.m_GlobalLevelIndex) > 0;
                if (powerUps.count(level.m_GlobalLevelIndex))
                    level.m_LevelType = LevelType::PowerUp;
                mission.m_AllLevels.push_back(level);
            }
            world.m_AllMissions.push_back(mission);
        }
        collection->m_AllWorlds.push_back(world);
        auto& added =
            static_cast<LevelCollection&>(assets.Add("test/levels", std::move(collection)));
        auto& config = static_cast<Managers::GameConfigABTest&>(
            assets.Add("test/config", std::make_unique<Managers::GameConfigABTest>()));
        auto manager = std::make_unique<LevelManager>();
        manager->m_LevelCollections.emplace_back(&added);
        manager->m_GameConfig = engine::Ref<Managers::GameConfigABTest>(&config);
        auto& made = static_cast<LevelManager&>(
            assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        made.Initialize();
        EXPECT_EQ(LevelManager::Instance(), &made);
        return made;
    }

    // The saved position at global index `index`, read back as at a start.
    static void PlayAt(LevelManager& manager, int index) {
        engine::Prefs::SetInt(SessionKeys::CurrentMissionIndexKey, index / kLevelsPerMission);
        engine::Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, index % kLevelsPerMission);
        manager.Initialize();
        ASSERT_EQ(manager.CurrentLevelData()->m_GlobalLevelIndex, index);
    }

    static GiftManager& Gifts() {
        GiftManager* gifts = GiftManager::Instance();
        EXPECT_NE(gifts, nullptr);
        return *gifts;
    }
};

TEST_F(GiftTest, MeterFillsFromTheLastGiftTowardsTheNext) {
    // The power-up level marked with a gift gets no gift step.
    LevelManager& manager = Progression({4, 9, 14, 17}, {17});
    GiftManager& gifts = Gifts();
    struct Case {
        int index;
        GiftProgress meter;
    };
    const Case cases[] = {
        {0, {0.0f, 0.2f}},  // the game's first level
        {4, {0.8f, 1.0f}},  // a gift level reaches 1 and earns its gift
        {5, {0.0f, 0.2f}},  // the level after a gift starts from 0
        {6, {0.2f, 0.4f}},  {9, {0.8f, 1.0f}},
        {14, {0.8f, 1.0f}}, {15, {0.0f, 0.0f}},  // past the last gift: none ahead
        {19, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PlayAt(manager, c.index);
        const GiftProgress meter = gifts.GetCurrentGiftProgress();
        EXPECT_FLOAT_EQ(meter.From, c.meter.From);
        EXPECT_FLOAT_EQ(meter.To, c.meter.To);
    }
    EXPECT_THAT(gifts.GiftPositions(), ElementsAre(4, 9, 14));
}

TEST_F(GiftTest, UnevenGapsGiveFractions) {
    LevelManager& manager = Progression({2, 10});
    PlayAt(manager, 6);
    const GiftProgress meter = Gifts().GetCurrentGiftProgress();
    EXPECT_FLOAT_EQ(meter.From, 3.0f / 8.0f);
    EXPECT_FLOAT_EQ(meter.To, 4.0f / 8.0f);
}

TEST_F(GiftTest, WithoutAnyGiftTheMeterStaysEmpty) {
    LevelManager& manager = Progression({});
    for (int index : {0, 7}) {
        PlayAt(manager, index);
        EXPECT_EQ(Gifts().GetCurrentGiftProgress(), (GiftProgress{0, 0}));
    }
    EXPECT_TRUE(Gifts().GiftPositions().empty());
}

TEST_F(GiftTest, PositionsAreBuiltOnceFromTheCollectionInPlayThen) {
    LevelManager& manager = Progression({4, 9});
    GiftManager& gifts = Gifts();
    gifts.InitializeGiftPositions();
    // A later change of the catalogue's marks does not move the steps.
    manager.CurrentLevelData()->SetHasGift(true);
    gifts.InitializeGiftPositions();
    EXPECT_THAT(gifts.GiftPositions(), ElementsAre(4, 9));
}

TEST_F(GiftTest, GiftsRunDownToTheDefaultGemGiftAndTheIndexMovesAtOnce) {
    // No skin manager: every skin gift pays gems, warned once.
    GiftManager& gifts = Gifts();
    std::vector<std::pair<int, int>> handed;  // gems, "gift_index" right after
    for (int i = 0; i < 5; ++i) {
        const Gift gift = gifts.GetGift();
        EXPECT_FALSE(gift.IsSkin);
        EXPECT_EQ(gift.Skin, nullptr);
        handed.emplace_back(gift.GemCount, engine::Prefs::GetInt(GiftManager::GIFT_INDEX));
    }
    const int fallback = kTableGiftEarning;
    EXPECT_THAT(handed, ElementsAre(std::pair{300, 1}, std::pair{400, 2}, std::pair{fallback, 3},
                                    std::pair{fallback, 4}, std::pair{fallback, 5}));
    EXPECT_EQ(GiftManager::GetNextGiftId(), 5);
    EXPECT_EQ(Count(test.log().Texts(engine::LogLevel::Warning), "no skin manager"), 1);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(GiftTest, SkinGiftCarriesTheSkinFoundAndAFailedOneStaysGems) {
    GiftManager& gifts = Gifts();
    alignas(8) unsigned char entry[8] = {};
    auto* skin = reinterpret_cast<UI::SkinInfo*>(entry);
    GiftSkinSource::AnyNonPurchasedSkin = [&] { return skin; };
    const Gift first = gifts.GetGift();
    EXPECT_TRUE(first.IsSkin);
    EXPECT_EQ(first.Skin, skin);

    // The third entry, a skin gift, finds no skin: it pays the default earning
    // and stays a gem gift when asked for again.
    GiftSkinSource::AnyNonPurchasedSkin = [] { return nullptr; };
    engine::Prefs::SetInt(GiftManager::GIFT_INDEX, 2);
    EXPECT_EQ(gifts.GetGift().GemCount, kTableGiftEarning);
    GiftSkinSource::AnyNonPurchasedSkin = [&] { return skin; };
    engine::Prefs::SetInt(GiftManager::GIFT_INDEX, 2);
    const Gift again = gifts.GetGift();
    EXPECT_FALSE(again.IsSkin);
    EXPECT_EQ(again.GemCount, kTableGiftEarning);
    // The first entry still offers a skin.
    engine::Prefs::SetInt(GiftManager::GIFT_INDEX, 0);
    EXPECT_TRUE(gifts.GetGift().IsSkin);
    // A registered skin manager that finds nothing is no missing one.
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Warning, "no skin manager"));
}

TEST_F(GiftTest, StoredGiftIndexBelowZeroReadsZero) {
    engine::Prefs::SetInt(GiftManager::GIFT_INDEX, -7);
    EXPECT_EQ(GiftManager::GetNextGiftId(), 0);
    EXPECT_EQ(Gifts().GetGift().GemCount, 300);
    EXPECT_EQ(engine::Prefs::GetInt(GiftManager::GIFT_INDEX), 1);
}

TEST_F(GiftTest, BrokenTableIsReportedAndStillHandsOutGems) {
    engine::ScopedContentRoot broken(CORVALE_SOURCE_DIR "/tests/core/records/content/broken");
    GiftManager& gifts = Gifts();
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "m_GemData is not set"));
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "GiftList"));
    EXPECT_TRUE(gifts.GiftList.empty());
    EXPECT_EQ(gifts.GetGift().GemCount, Environment::GemData().m_GiftEarning);
    // No progression in this content: the meter shows no gift ahead.
    EXPECT_EQ(gifts.GetCurrentGiftProgress(), (GiftProgress{0, 0}));
}

TEST_F(GiftTest, ShippedTableLoadsCleanlyAndEndsInTheTuningsGiftEarning) {
    engine::ScopedContentRoot shipped(CORVALE_SOURCE_DIR "/content");
    GiftManager& gifts = Gifts();
    EXPECT_TRUE(gifts.m_GemData);
    EXPECT_EQ(Count(test.log().Texts(engine::LogLevel::Error), "GiftManager"), 0);
    std::vector<std::pair<bool, int>> table;
    for (const Gift& gift : gifts.GiftList) table.emplace_back(gift.IsSkin, gift.GemCount);
    EXPECT_THAT(table,
                ElementsAre(std::pair{true, 300}, std::pair{false, 400}, std::pair{true, 0}));
    std::vector<int> gems;
    for (int i = 0; i < 4; ++i) gems.push_back(gifts.GetGift().GemCount);
    const int earning = gifts.m_GemData ? gifts.m_GemData->m_GiftEarning : -1;
    EXPECT_THAT(gems, ElementsAre(300, 400, earning, earning));
    // The shipped progression starts the meter from 0 on the first level.
    const GiftProgress meter = gifts.GetCurrentGiftProgress();
    EXPECT_EQ(meter.From, 0.0f);
    EXPECT_GE(meter.To, 0.0f);
    EXPECT_LE(meter.To, 1.0f);
}

}  // namespace
}  // namespace Corvale::AssetSingletons

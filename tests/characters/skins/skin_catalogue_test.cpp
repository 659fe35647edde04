// The skin catalogue: which entry a skin finds, prices, unlock rules, the
// ownership state in the preferences, the uniqueness checks, and the game's
// own catalogue against the models every character holds.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/skins/skin_data.h"
#include "characters/skins/skin_models.h"
#include "engine/scene/template_store.h"
#include "tests/characters/skins/skins_level.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Skins::Skin;

// The empty fixture gives these tests a suite name of their own on top of CharacterLevel. The
// parameterised suites below derive from it as well, so they reach the same helpers, such as
// Entry, SetState and test.
class SkinCatalogue : public CharacterLevel {};

struct FindCase {
    const char* name;
    Skin skin;
    // Which list the entry found stands in (-1: none): 0 common, 1 rare, 2 epic.
    int list;
    // Position in the list that the field above selects. It is not read when that field is -1.
    int index;
};

class FindEntry : public SkinCatalogue, public ::testing::WithParamInterface<FindCase> {};

// Skins are planted in several lists on purpose. Don stands in the rare and the epic list and must
// come back as the rare entry, while Punk stands in the common and the imposter list and must come
// back as the common one. DevilNew stands in the imposter list alone, so the search gives null.
TEST_P(FindEntry, SearchesCommonRareEpicButNeverTheImposterList) {
    const FindCase& c = GetParam();
    // Nurse stands in two lists (a breach the checks report): the common one wins.
    UI::SkinData& catalogue =
        AddCatalogue(test.world(), {Skin::Punk, Skin::Nurse}, {Skin::Don, Skin::Nurse},
                     {Skin::Santa, Skin::Don}, {Skin::Devil, Skin::DevilNew, Skin::Punk});
    const UI::SkinInfo* found = catalogue.GetSkinInfo(c.skin);
    // Leaving here also keeps a list of -1 from being used as an array index below.
    if (c.list < 0) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    // The order of this array has to match the codes in FindCase: 0 common, 1 rare, 2 epic.
    const std::vector<UI::SkinInfo>* lists[] = {&catalogue.m_CommonSkins, &catalogue.m_RareSkins,
                                                &catalogue.m_EpicSkins};
    // Addresses are compared, so the search must return the element inside the catalogue's own
    // vector and not a copy. For CommonBeforeRare that is m_CommonSkins[1], although
    // m_RareSkins[1] holds Nurse too.
    EXPECT_EQ(found, &(*lists[c.list])[c.index]);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FindEntry,
                         ::testing::Values(FindCase{"Common", Skin::Punk, 0, 0},
                                           FindCase{"Rare", Skin::Don, 1, 0},
                                           FindCase{"Epic", Skin::Santa, 2, 0},
                                           FindCase{"CommonBeforeRare", Skin::Nurse, 0, 1},
                                           FindCase{"ImposterOnly", Skin::DevilNew, -1, 0},
                                           FindCase{"Absent", Skin::Rocker, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
    const char* name;
    float multiplier;
    int baseCost;
    bool metaSimplified;
    int price;
};

class Price : public SkinCatalogue, public ::testing::WithParamInterface<PriceCase> {};

// The simplified meta game raises the price by half before the fraction is cut off: 1.25 * 1000 =
// 1250 becomes 1875, and 333 becomes 499.5 and then 499.
TEST_P(Price, IsTheMultiplierTimesTheBaseCostTruncated) {
    const PriceCase& c = GetParam();
    EXPECT_EQ(Entry(Skin::Punk, c.multiplier).PriceFor(c.baseCost, c.metaSimplified), c.price);
}

// The 0.7 case guards the way the product is computed. As a float, 0.7 is slightly less than 0.7,
// so widening it to double and truncating 699.99999 would give 699 instead of 700.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Price,
    ::testing::Values(PriceCase{"Plain", 1.25f, 1000, false, 1250},
                      PriceCase{"SimplifiedMeta", 1.25f, 1000, true, 1875},
                      PriceCase{"FractionDropped", 1.5f, 333, false, 499},
                      PriceCase{"SimplifiedFractionDropped", 1.0f, 333, true, 499},
                      PriceCase{"DecimalMultiplierIsExact", 0.7f, 1000, false, 700},
                      PriceCase{"Free", 0.0f, 1000, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinCatalogue, PricesWithTheLevelGemTuningAndTheRemoteSwitch) {
    BuildApplication(true);
    const UI::SkinInfo entry = Entry(Skin::Punk, 1.25f);
    // The game's gem tuning: a skin costs 1000 gems at multiplier 1.
    EXPECT_EQ(entry.GetPrice(), 1250);
    EXPECT_EQ(entry.PriceAfterMultiplier(), "Price: 1250");
    // The same entry is priced again without being rebuilt, so GetPrice has to read the switch at
    // each call and may not keep an earlier result.
    Config().isMetaSimplified = true;
    EXPECT_EQ(entry.GetPrice(), 1875);
}

// The multiplier is 2, so the zero can only come from the absent wallet. The error has to name the
// skin, which tells the reader of the log which entry was asked for.
TEST_F(SkinCatalogue, WithoutAGemWalletThePriceIsZeroAndReported) {
    BuildApplication(false);
    EXPECT_EQ(Entry(Skin::Punk, 2).GetPrice(), 0);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "SkinInfo Punk"));
}

struct UnlockCase {
    const char* name;
    bool needsMission;
    bool metaSimplified;
    int level;
    int mission;
    bool unlocked;
};

class Unlock : public SkinCatalogue, public ::testing::WithParamInterface<UnlockCase> {};

// Just one of the two numbers counts at a time. Level 25 does not help at mission 2 in the normal
// game, and mission 9 does not help at level 19 in the simplified one.
TEST_P(Unlock, FollowsTheMissionOrUnderTheSimplifiedMetaGameTheLevel) {
    const UnlockCase& c = GetParam();
    UI::SkinInfo entry = Entry(Skin::Ruvel);
    entry.m_NeedsToCompleteMissionToUnlock = c.needsMission;
    // Both thresholds are inclusive: mission 3 and level 20 unlock, mission 2 and level 19 do not.
    // The -1 pair of the last case stands for nothing played and falls below the mission
    // threshold.
    entry.m_UnlocksAt = 3;
    entry.m_UnlocksAtLevel = 20;
    EXPECT_EQ(entry.IsUnlockedAt(c.metaSimplified, c.level, c.mission), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Unlock,
    ::testing::Values(UnlockCase{"NoMissionNeeded", false, false, 1, 1, true},
                      UnlockCase{"MissionTwoLocked", true, false, 25, 2, false},
                      UnlockCase{"MissionThreeUnlocked", true, false, 1, 3, true},
                      UnlockCase{"MissionFourUnlocked", true, false, 1, 4, true},
                      UnlockCase{"SimplifiedLevelTooLow", true, true, 19, 9, false},
                      UnlockCase{"SimplifiedLevelReached", true, true, 20, 1, true},
                      UnlockCase{"NothingPlayedLocked", true, false, -1, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinCatalogue, UnlocksWithTheMissionInPlay) {
    BuildApplication();
    Progression levels(test.world());
    UI::SkinInfo entry = Entry(Skin::Ruvel);
    entry.m_NeedsToCompleteMissionToUnlock = true;
    entry.m_UnlocksAt = 3;
    // This lies above level 21, which is played below, so an entry opened by its mission is locked
    // again once the switch makes the level count.
    entry.m_UnlocksAtLevel = 25;
    levels.Play(15);  // mission 2
    EXPECT_FALSE(entry.IsSkinUnlocked());
    levels.Play(21);  // mission 3
    EXPECT_TRUE(entry.IsSkinUnlocked());
    Config().isMetaSimplified = true;
    EXPECT_FALSE(entry.IsSkinUnlocked()) << "level 21 is below 25";
    levels.Play(25);
    EXPECT_TRUE(entry.IsSkinUnlocked());
}

// Expected answers for a saved number: 0 is never offered, 1 offered, 2 bought. A bought skin also
// counts as offered, so code that looks for skins still to offer needs to ask one question only.
struct StateCase {
    const char* name;
    int saved;
    bool offered;
    bool bought;
};

class OwnershipState : public SkinCatalogue, public ::testing::WithParamInterface<StateCase> {};

TEST_P(OwnershipState, ReadsTheSavedSkinState) {
    const StateCase& c = GetParam();
    SetState(Skin::Nurse, c.saved);
    const UI::SkinInfo entry = Entry(Skin::Nurse);
    EXPECT_EQ(entry.IsSkinAlreadyOffered(), c.offered);
    EXPECT_EQ(entry.IsSkinBought(), c.bought);
    // Only Nurse has a state written, so this fails if the state were shared between skins instead
    // of being kept under each skin's own key.
    EXPECT_FALSE(Entry(Skin::Punk).IsSkinAlreadyOffered()) << "another skin's state";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OwnershipState,
                         ::testing::Values(StateCase{"NeverOffered", 0, false, false},
                                           StateCase{"Offered", 1, true, false},
                                           StateCase{"Bought", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key texts are spelled out because saved states are found by them: a changed prefix or enum
// name would leave existing saves unread. Offered and bought share one key, so buying overwrites
// the 1 with a 2.
TEST_F(SkinCatalogue, WritesOfferedAndBoughtUnderTheSkinName) {
    const UI::SkinInfo entry = Entry(Skin::FemaleDoctor);
    EXPECT_EQ(entry.StateKey(), "skin_FemaleDoctor");
    EXPECT_EQ(entry.AdsKey(), "skins_ads_FemaleDoctor");
    entry.SetSkinAsOffered();
    EXPECT_EQ(engine::Prefs::GetInt("skin_FemaleDoctor"), 1);
    entry.SetSkinAsBought();
    EXPECT_EQ(engine::Prefs::GetInt("skin_FemaleDoctor"), 2);
}

struct UniqueCase {
    const char* name;
    std::vector<Skin> common, rare, epic;
    bool commonUnique, rareUnique, epicUnique;
};

class Uniqueness : public SkinCatalogue, public ::testing::WithParamInterface<UniqueCase> {};

// A skin in two lists fails the check of both lists, while a skin twice in one list fails that
// list alone. With Nurse in common and epic, those two checks give false and rare stays true.
TEST_P(Uniqueness, FindsSkinsInTwoCrewmateListsOrTwiceInOne) {
    const UniqueCase& c = GetParam();
    // Punk is in the imposter list in each case and in the common list too, yet AllUnique expects
    // true: the imposter list takes no part in the comparison.
    UI::SkinData& catalogue =
        AddCatalogue(test.world(), c.common, c.rare, c.epic, {Skin::Devil, Skin::Punk});
    EXPECT_EQ(catalogue.ValidateSkinUniquenessCommon(), c.commonUnique);
    EXPECT_EQ(catalogue.ValidateSkinUniquenessRare(), c.rareUnique);
    EXPECT_EQ(catalogue.ValidateSkinUniquenessEpic(), c.epicUnique);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Uniqueness,
    ::testing::Values(
        UniqueCase{"AllUnique", {Skin::Punk}, {Skin::Don}, {Skin::Santa}, true, true, true},
        UniqueCase{"TwiceInCommon",
                   {Skin::Punk, Skin::Punk},
                   {Skin::Don},
                   {Skin::Santa},
                   false,
                   true,
                   true},
        UniqueCase{"RareAndEpic", {Skin::Punk}, {Skin::Don}, {Skin::Don}, true, false, false},
        UniqueCase{"CommonAndEpic",
                   {Skin::Punk, Skin::Nurse},
                   {Skin::Don},
                   {Skin::Nurse},
                   false,
                   true,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// This test reads the shipped data, not a built catalogue, so it can fail after a change to the
// tuning or the template alone. The asserts stop it before a null pointer is used.
TEST_F(SkinCatalogue, TheGameCatalogueLoadsCleanWithAModelForEverySkin) {
    auto* catalogue =
        test.world().System<engine::AssetStore>().Load<UI::SkinData>("tuning/SkinData");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
    // Without entries the checks below would pass with nothing looked at. The rare and epic lists
    // may be empty here.
    ASSERT_FALSE(catalogue->m_CommonSkins.empty());
    ASSERT_FALSE(catalogue->m_ImposterSkins.empty());
    EXPECT_TRUE(catalogue->ValidateSkinUniquenessCommon());
    EXPECT_TRUE(catalogue->ValidateSkinUniquenessRare());
    EXPECT_TRUE(catalogue->ValidateSkinUniquenessEpic());

    engine::GameObject* models =
        test.world().System<engine::TemplateStore>().Get("templates/skins/CharacterModels.json");
    ASSERT_NE(models, nullptr);
    const auto* set = models->GetComponent<Skins::SkinModels>();
    ASSERT_NE(set, nullptr);
    // Collects the skins that have a model. insert reports false in its second member when the
    // skin is already present, which exposes two models for one skin.
    std::set<Skin> modelled;
    for (const Skins::CharacterSkinData& model : set->m_SkinData) {
        EXPECT_TRUE(model.m_SkinRoot) << engine::EnumName(model.m_SkinName);
        EXPECT_FALSE(model.m_SkinRenderers.empty()) << engine::EnumName(model.m_SkinName);
        EXPECT_TRUE(modelled.insert(model.m_SkinName).second)
            << engine::EnumName(model.m_SkinName) << " twice";
    }
    // The check runs one way: an entry without a model fails, a model without an entry does not.
    // Imposter skins are included, although GetSkinInfo does not search them.
    for (const auto* list : {&catalogue->m_CommonSkins, &catalogue->m_RareSkins,
                             &catalogue->m_EpicSkins, &catalogue->m_ImposterSkins}) {
        for (const UI::SkinInfo& entry : *list) {
            EXPECT_TRUE(modelled.contains(entry.m_Skin)) << engine::EnumName(entry.m_Skin);
        }
    }
    EXPECT_EQ(set->m_EquipmentData.size(), 4u) << "sword, rifle, shield and bat";
}

}  // namespace
}  // namespace Corvale::Character::Testing

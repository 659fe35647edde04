// The skin manager: the reward queries over the catalogue, the saved player
// and imposter skins, the crewmate pool and the skins NPCs spawn in.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/roles/crewmate.h"
#include "characters/skins/character_skin.h"
#include "characters/skins/skin_manager.h"
#include "core/asset_singletons/gift_skin_source.h"
#include "engine/scene/template_store.h"
#include "tests/characters/skins/skins_level.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Managers::GameModes;
using Skins::Skin;
using Skins::SkinManager;

// Shared fixture of the tests that need a running manager. The parameterised suites derive from it
// to reuse Build and the accessor.
class Manager : public CharacterLevel {
public:
    // The application, with its gem wallet, is built before the level. Tests that need a certain
    // number of NPCs pass settings, the others take the defaults.
    void Build(LevelSettings settings = {}) {
        BuildApplication(true);
        BuildLevel(settings);
    }
    // The instance is dereferenced unchecked, so tests call Build before they use this.
    static SkinManager& Skins() { return *SkinManager::Instance(); }
};

// Queries ----------------------------------------------------------------------

enum class Query { Epic, EpicOrRare, Any };

struct QueryCase {
    const char* name;
    Query query;
    // True passes over skins in the offered state as well as bought ones; false passes over bought
    // ones only.
    bool ignoreOffered;
    // The saved states: bought and offered skins.
    std::vector<Skin> bought, offered;
    Skin found;  // CreateNew: none
};

class RewardQuery : public Manager, public ::testing::WithParamInterface<QueryCase> {};

// The lists are tried from epic through rare to common, as far as the query allows, and the first
// entry left in list order wins. Nothing is random, so one exact skin can be expected.
TEST_P(RewardQuery, FindsTheFirstEntryNotOwnedInListOrder) {
    const QueryCase& c = GetParam();
    Build();
    // Replaces the catalogue after Build, because the manager has to exist first. Each list holds
    // two skins, so a case can tell moving on inside a list from falling through to the next list.
    Skins().m_SkinData =
        &AddCatalogue(test.world(), {Skin::Punk, Skin::Nurse}, {Skin::Don, Skin::Priest},
                      {Skin::Ruvel, Skin::Santa}, {Skin::Devil, Skin::DevilNew});
    for (Skin skin : c.bought) SetState(skin, 2);
    // Offered states are written last and would overwrite a bought state, so a case must not name
    // a skin in both lists.
    for (Skin skin : c.offered) SetState(skin, 1);
    const UI::SkinInfo* found = nullptr;
    switch (c.query) {
        case Query::Epic:
            found = Skins().GetNonPurchasedEpicSkin(c.ignoreOffered);
            break;
        case Query::EpicOrRare:
            found = Skins().GetNonPurchasedEpicOrRareSkin(c.ignoreOffered);
            break;
        case Query::Any:
            found = Skins().GetAnyNonPurchasedSkin(c.ignoreOffered);
            break;
    }
    // A null result is turned into CreateNew, which none of the lists contains, so it cannot be
    // mistaken for a found skin.
    EXPECT_EQ(found ? found->m_Skin : Skin::CreateNew, c.found);
}

// In EpicOrRareFallsToRare both epics are bought and Don is offered, which leaves Priest, the
// second rare. The two cases that end in CreateNew with ignoreOffered false buy all the skins the
// query may reach, so the lists left over, common or imposter, must not be used.
INSTANTIATE_TEST_SUITE_P(
    Skins, RewardQuery,
    ::testing::Values(
        QueryCase{"EpicFirst", Query::Epic, true, {}, {}, Skin::Ruvel},
        QueryCase{"EpicSkipsBought", Query::Epic, true, {Skin::Ruvel}, {}, Skin::Santa},
        QueryCase{"EpicSkipsOffered", Query::Epic, true, {}, {Skin::Ruvel}, Skin::Santa},
        QueryCase{
            "EpicKeepsOfferedUnlessIgnored", Query::Epic, false, {}, {Skin::Ruvel}, Skin::Ruvel},
        QueryCase{"EpicNone", Query::Epic, true, {Skin::Ruvel}, {Skin::Santa}, Skin::CreateNew},
        QueryCase{"EpicOrRareFallsToRare",
                  Query::EpicOrRare,
                  true,
                  {Skin::Ruvel, Skin::Santa},
                  {Skin::Don},
                  Skin::Priest},
        QueryCase{"EpicOrRareNeverCommon",
                  Query::EpicOrRare,
                  false,
                  {Skin::Ruvel, Skin::Santa, Skin::Don, Skin::Priest},
                  {},
                  Skin::CreateNew},
        QueryCase{"AnyFallsToCommon",
                  Query::Any,
                  true,
                  {Skin::Ruvel, Skin::Santa, Skin::Don, Skin::Priest},
                  {Skin::Punk},
                  Skin::Nurse},
        QueryCase{"AnyNeverImposter",
                  Query::Any,
                  false,
                  {Skin::Ruvel, Skin::Santa, Skin::Don, Skin::Priest, Skin::Punk, Skin::Nurse},
                  {},
                  Skin::CreateNew}),
    [](const auto& info) { return std::string(info.param.name); });

// DevilNew counts toward the total of three, so the count covers the imposter list that the reward
// queries leave out. Ruvel has state 1 and is not counted.
TEST_F(Manager, CountsBoughtSkinsOverEveryListAndFeedsTheGiftTable) {
    Build();
    Skins().m_SkinData = &AddCatalogue(test.world(), {Skin::Punk, Skin::Nurse}, {Skin::Don},
                                       {Skin::Ruvel}, {Skin::Devil, Skin::DevilNew});
    EXPECT_EQ(Skins().GetTotalBoughtSkinsCount(), 0);
    for (Skin skin : {Skin::Punk, Skin::Don, Skin::DevilNew}) SetState(skin, 2);
    SetState(Skin::Ruvel, 1);
    EXPECT_EQ(Skins().GetTotalBoughtSkinsCount(), 3) << "offered is not bought";
    // The hook has to be set once the level is built. The assert ends the test before an empty one
    // would be called.
    ASSERT_TRUE(AssetSingletons::GiftSkinSource::AnyNonPurchasedSkin);
    const UI::SkinInfo* gift = AssetSingletons::GiftSkinSource::AnyNonPurchasedSkin();
    ASSERT_NE(gift, nullptr);
    // Ruvel is offered, Don and Punk are bought, so the search runs down to the second common
    // skin. It shows that the gift passes over offered skins too.
    EXPECT_EQ(gift->m_Skin, Skin::Nurse) << "neither bought nor offered";
}

struct ValidateCase {
    const char* name;
    std::vector<Skin> skins;
    bool valid;
};

// The checked function is static and works on the list it is given, so this suite needs no
// application or level and does not derive from Manager.
class ValidateAvailable : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateAvailable, RefusesASkinListedTwice) {
    EXPECT_EQ(SkinManager::ValidateAvailableSkins(GetParam().skins), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, ValidateAvailable,
    ::testing::Values(ValidateCase{"Empty", {}, true},
                      ValidateCase{"Distinct", {Skin::Punk, Skin::Nurse, Skin::Don}, true},
                      ValidateCase{"Twice", {Skin::Punk, Skin::Nurse, Skin::Punk}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Saved choices ----------------------------------------------------------------

TEST_F(Manager, SetPlayerSkinDressesThePlayerAndSavesIt) {
    Build();
    Skins().SetPlayerSkin(Skin::Afro);
    EXPECT_EQ(Skins().PlayerSkin(), Skin::Afro);
    EXPECT_EQ(player->CharacterSkin()->CurrentSkin(), Skin::Afro);
    // The default skin has to change with the current one, or the two would disagree about what
    // the player wears.
    EXPECT_EQ(player->CharacterSkin()->DefaultSkin(), Skin::Afro);
    // The preference holds the enum's number, not its name. Renumbering Skin would therefore turn
    // existing saves into other skins.
    EXPECT_EQ(engine::Prefs::GetInt(SkinManager::PLAYER_SKIN), static_cast<int>(Skin::Afro));
    EXPECT_EQ(Skins().GetPlayerSkin(), Skin::Afro);
}

TEST_F(Manager, SetImposterSkinLogsStoresAndSaves) {
    Build();
    Skins().SetImposterSkin(Skin::DevilNewFemale);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Devil Skin: DevilNewFemale"));
    EXPECT_EQ(Skins().ImposterSkin(), Skin::DevilNewFemale);
    EXPECT_EQ(engine::Prefs::GetInt(SkinManager::IMPOSTER_SKIN),
              static_cast<int>(Skin::DevilNewFemale));
    // -1 stands for nothing saved. The manager still holds DevilNewFemale from above, so the
    // retrieval must replace the value in memory and not merely leave it.
    engine::Prefs::SetInt(SkinManager::IMPOSTER_SKIN, -1);
    Skins().RetrieveSavedImposterSkin();
    EXPECT_EQ(Skins().ImposterSkin(), Skin::Devil) << "the first imposter catalogue skin";
}

struct BadSaveCase {
    const char* name;
    int saved;
    bool error;
};

class SavedImposterSkin : public Manager, public ::testing::WithParamInterface<BadSaveCase> {};

// -1 falls back to the catalogue silently, whereas -2 and 62 are outside the range of skins and
// fall back with an error that names the key.
TEST_P(SavedImposterSkin, ReadsTheFirstImposterEntryUnlessASkinIsSaved) {
    const BadSaveCase& c = GetParam();
    Build();
    // TessarineDevil is put before Devil so that the fallback is seen to follow the catalogue
    // order and not a fixed skin.
    Skins().m_SkinData =
        &AddCatalogue(test.world(), {Skin::Punk}, {}, {}, {Skin::TessarineDevil, Skin::Devil});
    engine::Prefs::SetInt(SkinManager::IMPOSTER_SKIN, c.saved);
    // Drops what the setup has logged, so that an error found below comes from the retrieval.
    test.log().Clear();
    Skins().RetrieveSavedImposterSkin();
    EXPECT_EQ(Skins().ImposterSkin(),
              c.error || c.saved == -1 ? Skin::TessarineDevil : static_cast<Skin>(c.saved));
    EXPECT_EQ(test.log().Contains(engine::LogLevel::Error, "'imposter_skin'"), c.error);
}

INSTANTIATE_TEST_SUITE_P(Skins, SavedImposterSkin,
                         ::testing::Values(BadSaveCase{"FirstOfTheCatalogue", -1, false},
                                           BadSaveCase{"Saved", 41, false},
                                           BadSaveCase{"Negative", -2, true},
                                           BadSaveCase{"PastTheLastSkin", 62, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The crewmate pool ----------------------------------------------------------------

const std::vector<Skin> kAuthoredPool = {
    Skin::Punk,    Skin::Nurse, Skin::OfficeLady, Skin::Rocker, Skin::Afro,         Skin::Worker,
    Skin::Student, Skin::Don,   Skin::SportsGirl, Skin::Priest, Skin::FemaleDoctor, Skin::Ruvel};

// Cuts first and removes afterwards, so the pool gets shorter and no later skin moves up:
// FirstOf(10, Rocker) has nine skins. A skin outside the cut, such as Santa, removes nothing. n
// may not exceed the twelve authored skins, or the iterator would run past the end.
std::vector<Skin> FirstOf(size_t n, Skin without) {
    std::vector<Skin> pool(kAuthoredPool.begin(), kAuthoredPool.begin() + n);
    std::erase(pool, without);
    return pool;
}

struct PoolCase {
    const char* name;
    int level;
    Skin playerSkin;
    std::vector<Skin> pool;
};

class Pool : public Manager, public ::testing::WithParamInterface<PoolCase> {};

// The pool starts at eight skins, reaches nine at level 10 and ten at level 25, and at level 40
// holds all twelve.
TEST_P(Pool, HoldsTheFirstAuthoredSkinsByLevelWithoutThePlayerSkin) {
    const PoolCase& c = GetParam();
    Build();
    Progression levels(test.world());
    levels.Play(c.level);
    Skins().m_AvailableCrewmateSkins = kAuthoredPool;
    // Both the level and the player skin are set before the update, since the pool is built from
    // them.
    Skins().SetPlayerSkin(c.playerSkin);
    Skins().UpdateCrewmateAvailableSkins();
    // Vector equality compares the order too, so the pool must keep the authored order.
    EXPECT_EQ(Skins().CurrentAvailableSkins(), c.pool);
}

// Ruvel is the twelfth authored skin and outside the first eight, so PlayerSkinBeyondThePool
// expects a full eight. Its expected list names Santa merely because removing Santa changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Skins, Pool,
    ::testing::Values(PoolCase{"Level1", 1, Skin::Santa, FirstOf(8, Skin::Santa)},
                      PoolCase{"Level9", 9, Skin::Santa, FirstOf(8, Skin::Santa)},
                      PoolCase{"Level10GrowsByOne", 10, Skin::Santa, FirstOf(9, Skin::Santa)},
                      PoolCase{"Level25", 25, Skin::Santa, FirstOf(10, Skin::Santa)},
                      PoolCase{"WithoutThePlayerSkin", 25, Skin::Rocker, FirstOf(10, Skin::Rocker)},
                      PoolCase{"PlayerSkinBeyondThePool", 1, Skin::Ruvel, FirstOf(8, Skin::Santa)},
                      PoolCase{"ShortAuthoredList", 40, Skin::Santa, FirstOf(12, Skin::Santa)}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight draws use up the pool, and drawing the last skin is not yet an error. Later draws fall
// back to the authored list, where repeats are allowed, until an update fills the pool again.
TEST_F(Manager, DrawsUniqueSkinsUntilThePoolIsEmptyThenRepeatsAndRefills) {
    Build();
    Skins().m_AvailableCrewmateSkins = kAuthoredPool;
    Skins().SetPlayerSkin(Skin::Santa);
    Skins().UpdateCrewmateAvailableSkins();
    const std::vector<Skin> pool = Skins().CurrentAvailableSkins();
    ASSERT_EQ(pool.size(), 8u) << "no level in play: the base size";
    std::set<Skin> drawn;
    for (size_t i = 0; i < pool.size(); ++i) {
        // A null body means the draw is not for the player, so a skin is taken out of the pool.
        const Skin skin = Skins().GetCrewmateSkin(nullptr);
        EXPECT_TRUE(std::ranges::find(pool, skin) != pool.end()) << engine::EnumName(skin);
        EXPECT_TRUE(drawn.insert(skin).second) << engine::EnumName(skin) << " twice";
    }
    EXPECT_TRUE(Skins().CurrentAvailableSkins().empty());
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Error, "No more skin left"));
    for (int i = 0; i < 6; ++i) {
        const Skin again = Skins().GetCrewmateSkin(nullptr);
        EXPECT_TRUE(std::ranges::find(kAuthoredPool, again) != kAuthoredPool.end());
    }
    // The log is not cleared in this test, so six means one error for each of the six extra draws
    // and none from the steps before.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 6);
    EXPECT_TRUE(
        test.log().Contains(engine::LogLevel::Error, "No more skin left to provide a unique skin"));
    Skins().UpdateCrewmateAvailableSkins();
    EXPECT_EQ(Skins().CurrentAvailableSkins(), pool);
}

// Morbrand is not an authored skin, so it cannot have come from the pool, and the pool starts with
// its full eight. The size afterwards shows that nothing was drawn.
TEST_F(Manager, ThePlayerBodyGetsThePlayerSkinAndTakesNothingFromThePool) {
    Build();
    Skins().m_AvailableCrewmateSkins = kAuthoredPool;
    Skins().SetPlayerSkin(Skin::Morbrand);
    Skins().UpdateCrewmateAvailableSkins();
    EXPECT_EQ(Skins().GetCrewmateSkin(player), Skin::Morbrand);
    EXPECT_EQ(Skins().CurrentAvailableSkins().size(), 8u);
}

// With the authored list empty there is nothing to repeat either, so the draw ends in CreateNew
// and an error of its own.
TEST_F(Manager, WithNothingAuthoredADrawGivesNoSkinAndIsReported) {
    Build();
    EXPECT_EQ(Skins().GetCrewmateSkin(nullptr), Skin::CreateNew);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "m_AvailableCrewmateSkins is empty"));
}

// NPCs drawing their skins ---------------------------------------------------------------

TEST_F(Manager, SpawnedNpcsWearDistinctPoolSkins) {
    Build({.totalNpc = 6});
    engine::TemplateStore& templates = test.world().System<engine::TemplateStore>();
    // The flag is set on the templates before ReadyLevel spawns from them. Both kinds are changed
    // so that NPCs of either role draw a skin.
    for (const char* path : {kCrewmateTemplate, kImposterTemplate}) {
        templates.Get(path)
            ->GetComponentInChildren<Skins::CharacterSkin>(true)
            ->m_RandomSkinOnStartup = true;
    }
    Skins().m_AvailableCrewmateSkins = kAuthoredPool;
    Skins().SetPlayerSkin(Skin::Nurse);
    ReadyLevel(GameModes::Crewmate);
    ASSERT_EQ(NpcCount(), 6);
    // The first eight without Nurse leave seven skins, enough for six NPCs.
    const std::vector<Skin> pool = FirstOf(8, Skin::Nurse);
    std::set<Skin> worn;
    for (int i = 0; i < npcHolder->ChildCount(); ++i) {
        const auto* npc =
            npcHolder->GetChild(i)->gameObject().GetComponent<Controllers::NpcController>();
        const Skins::CharacterSkin& skin = *npc->CharacterSkin();
        // The drawn skin must also become the default.
        EXPECT_EQ(skin.DefaultSkin(), skin.CurrentSkin());
        EXPECT_TRUE(std::ranges::find(pool, skin.CurrentSkin()) != pool.end())
            << engine::EnumName(skin.CurrentSkin());
        worn.insert(skin.CurrentSkin());
        // The model shown is the skin drawn.
        ASSERT_NE(skin.CurrentSkinData(), nullptr);
        EXPECT_EQ(skin.CurrentSkinData()->m_SkinName, skin.CurrentSkin());
        // Asks for the whole chain of parents to be active, as an active root under an inactive
        // parent would not be visible.
        EXPECT_TRUE(skin.CurrentSkinData()->m_SkinRoot->gameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(worn.size(), 6u) << "every NPC a skin of its own";
    // Seven skins less six draws. Dressing the player must not have used one up.
    EXPECT_EQ(Skins().CurrentAvailableSkins().size(), 1u);
    EXPECT_EQ(player->CharacterSkin()->CurrentSkin(), Skin::Nurse);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

// The first two NPCs empty the pool of two, and the other two repeat a skin with an error each.
TEST_F(Manager, NpcsBeyondThePoolRepeatASkinAndReportIt) {
    Build({.totalNpc = 4});
    engine::TemplateStore& templates = test.world().System<engine::TemplateStore>();
    templates.Get(kCrewmateTemplate)
        ->GetComponentInChildren<Skins::CharacterSkin>(true)
        ->m_RandomSkinOnStartup = true;
    Skins().m_AvailableCrewmateSkins = {Skin::Punk, Skin::Don};
    ReadyLevel(GameModes::Imposter);
    ASSERT_EQ(NpcCount(), 4);
    // The count relies on a player skin that is neither Punk nor Don: with one of them taken out
    // of the pool, three draws would repeat and log.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 2)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
    for (int i = 0; i < npcHolder->ChildCount(); ++i) {
        const auto* npc =
            npcHolder->GetChild(i)->gameObject().GetComponent<Controllers::NpcController>();
        const Skin skin = npc->CharacterSkin()->CurrentSkin();
        // Repeats are fine here, but an NPC that went without a skin would show up as CreateNew
        // and fail.
        EXPECT_TRUE(skin == Skin::Punk || skin == Skin::Don) << engine::EnumName(skin);
    }
}

}  // namespace
}  // namespace Corvale::Character::Testing

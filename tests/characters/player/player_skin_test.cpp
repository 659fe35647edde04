// The player's skins: the saved player skin worn from the start (and made the
// default, so the imposter's disguise returns to it), the saved imposter skin
// of the true form, and bad or missing saved values, which read as the skin
// catalogue's first entry (common for the player, imposter for the true form).
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "characters/skins/character_skin.h"
#include "characters/skins/skin_manager.h"
#include "engine/scene/template_store.h"
#include "engine/services/prefs.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {
namespace {

using Managers::GameModes;
using Skins::Skin;

constexpr Skin kAuthoredSkin = Skin::Punk;
// The first entries of the game's catalogue (content/tuning/SkinData.json).
constexpr Skin kFirstCommonSkin = Skin::CasualGirl;
constexpr Skin kFirstImposterSkin = Skin::Devil;

// The player built with its skin switcher wearing kAuthoredSkin, after the saved choices.
class PlayerSkin : public RoleLevel {
public:
    void SetUp() override {}

    void Build(std::optional<int> playerSkin, std::optional<int> imposterSkin) {
        if (playerSkin) engine::Prefs::SetInt(Skins::SkinManager::PLAYER_SKIN, *playerSkin);
        if (imposterSkin) engine::Prefs::SetInt(Skins::SkinManager::IMPOSTER_SKIN, *imposterSkin);
        engine::GameObject* original =
            test.world().System<engine::TemplateStore>().Get(kPlayerTemplate);
        ASSERT_NE(original, nullptr);
        auto* authored = original->GetComponentInChildren<Skins::CharacterSkin>(true);
        ASSERT_NE(authored, nullptr);
        authored->m_DefaultSkin = kAuthoredSkin;
        RoleLevel::Build({});
        ASSERT_NE(player->CharacterSkin(), nullptr);
    }

    Skins::CharacterSkin& Switcher() const { return *player->CharacterSkin(); }
};

struct SavedSkinCase {
    const char* name;
    std::optional<int> saved;
    Skin worn;
    bool error;
};

class SavedPlayerSkin : public PlayerSkin, public ::testing::WithParamInterface<SavedSkinCase> {};

TEST_P(SavedPlayerSkin, IsWornAndMadeTheDefaultFromTheStart) {
    const SavedSkinCase& c = GetParam();
    Build(c.saved, std::nullopt);
    EXPECT_EQ(Switcher().CurrentSkin(), c.worn);
    EXPECT_EQ(Switcher().DefaultSkin(), c.worn);
    EXPECT_EQ(test.log().Contains("Setting Player Skin "), c.worn != kAuthoredSkin);
    EXPECT_EQ(test.log().Contains(engine::LogLevel::Error, "'player_skin'"), c.error);
    EXPECT_EQ(engine::Prefs::GetInt(Skins::SkinManager::PLAYER_SKIN), static_cast<int>(c.worn))
        << "the skin worn is saved";
}

INSTANTIATE_TEST_SUITE_P(
    Player, SavedPlayerSkin,
    ::testing::Values(SavedSkinCase{"NothingSaved", std::nullopt, kFirstCommonSkin, false},
                      SavedSkinCase{"FirstOfTheCatalogue", -1, kFirstCommonSkin, false},
                      SavedSkinCase{"Nurse", static_cast<int>(Skin::Nurse), Skin::Nurse, false},
                      SavedSkinCase{"Santa", static_cast<int>(Skin::Santa), Skin::Santa, false},
                      SavedSkinCase{"NoSuchSkin", 999, kFirstCommonSkin, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrueFormCase {
    const char* name;
    std::optional<int> savedImposterSkin;
    Skin trueForm;
};

class ImposterSkinOfThePlayer : public PlayerSkin,
                                public ::testing::WithParamInterface<TrueFormCase> {};

TEST_P(ImposterSkinOfThePlayer, IsWornInTrueFormAndTheDisguiseIsThePlayerSkin) {
    const TrueFormCase& c = GetParam();
    Build(static_cast<int>(Skin::Nurse), c.savedImposterSkin);
    Play(GameModes::Imposter);
    Roles::Imposter& imposter = PlayerImposter();
    EXPECT_EQ(Switcher().CurrentSkin(), Skin::Nurse);
    imposter.SetAsImposter(true, false, true, 0);
    EXPECT_EQ(Switcher().CurrentSkin(), c.trueForm);
    imposter.SetAsImposter(false, false, true, 0);
    EXPECT_EQ(Switcher().CurrentSkin(), Skin::Nurse);
    // The delayed reveal wears the same skin when it comes.
    imposter.SetAsImposter(true, false, true, Roles::Imposter::kTrueFormSkinDelay);
    EXPECT_EQ(Switcher().CurrentSkin(), Skin::Nurse);
    test.StepScaledSeconds(Roles::Imposter::kTrueFormSkinDelay + 0.05);
    EXPECT_EQ(Switcher().CurrentSkin(), c.trueForm);
}

INSTANTIATE_TEST_SUITE_P(
    Player, ImposterSkinOfThePlayer,
    ::testing::Values(TrueFormCase{"NothingSaved", std::nullopt, kFirstImposterSkin},
                      TrueFormCase{"FirstOfTheCatalogue", -1, kFirstImposterSkin},
                      TrueFormCase{"NoSuchSkin", -7, kFirstImposterSkin},
                      TrueFormCase{"Saved", static_cast<int>(Skin::DevilNewFemale),
                                   Skin::DevilNewFemale}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvale::Character::Testing

// The scene helper that retunes the imposter once the level is ready, on a
// small level scene with the real player and NPC templates.
#include <gtest/gtest.h>

#include <string>

#include "characters/data/imposter_data.h"
#include "characters/roles/character_role.h"
#include "characters/roles/imposter.h"
#include "core/managers/level_controller.h"
#include "core/utilities/ads_helper.h"
#include "engine/core/enum_info.h"
#include "engine/scene/asset.h"
#include "tests/core/records/character_scene.h"

namespace Corvale::Utilities {
namespace {

using Character::Roles::ImposterData;
using Managers::GameModes;

constexpr const char* kPlayerTuning = "tuning/ImposterData_Player";
constexpr const char* kNpcTuning = "tuning/ImposterData_NPC";

struct AdsHelperTest : ::testing::Test {
    Testing::CharacterScene scene;
    engine::GameObject* helperObject = nullptr;

    // The level with the helper; the tunings set to known values first.
    void BuildLevel() {
        for (const char* path : {kPlayerTuning, kNpcTuning}) {
            ImposterData& data = Tuning(path);
            data.m_MovementSpeedNormal = 5;
            data.m_KillSkinCoolDown = 8;
        }
        scene.Build(1, [&](engine::World& w) {
            helperObject = &w.CreateGameObject("AdsHelper");
            helperObject->AddComponent<AdsHelper>();
        });
    }
    ImposterData& Tuning(const char* path) {
        auto* data = scene.test.world().System<engine::AssetStore>().Load<ImposterData>(path);
        EXPECT_NE(data, nullptr) << path;
        return *data;
    }
};

struct RoleCase {
    GameModes mode;
    // The tuning of the level's imposter: the player's own, or the NPC's.
    const char* levelImposterTuning;
};

struct AdsHelperRoleTest : AdsHelperTest, ::testing::WithParamInterface<RoleCase> {};

TEST_P(AdsHelperRoleTest, RetunesTheImposterOnceTheLevelIsReady) {
    const RoleCase& c = GetParam();
    BuildLevel();
    scene.Ready(c.mode);
    ASSERT_NE(scene.registry->Imposter(), nullptr);
    Character::Roles::Imposter& imposter = *scene.registry->Imposter();
    ImposterData& playerTuning = Tuning(kPlayerTuning);
    ImposterData& levelTuning = Tuning(c.levelImposterTuning);
    // The frame after the ready, when the body has dropped its unused role.
    // The imposter's own start may already have raised its events; the
    // tunings are set to known values again from here on.
    scene.test.Frame();
    Character::Roles::CharacterRole& role = *scene.player->Role();
    for (ImposterData* data : {&playerTuning, &levelTuning}) {
        data->m_MovementSpeedNormal = 5;
        data->m_KillSkinCoolDown = 8;
    }

    // Revealed, or the kill lost: nothing changes.
    role.SetMovementSpeedToMax();
    imposter.SkinTransformed.Raise(true);
    imposter.KillAbilityChanged.Raise(false);
    EXPECT_EQ(playerTuning.m_MovementSpeedNormal, 5);
    EXPECT_EQ(levelTuning.m_KillSkinCoolDown, 8);
    EXPECT_EQ(role.MovementSpeed(), role.MovementSpeedMax());

    // Back in the disguise: the player's imposter tuning and current role.
    imposter.SkinTransformed.Raise(false);
    EXPECT_EQ(playerTuning.m_MovementSpeedNormal, AdsHelper::kNormalMovementSpeed);
    EXPECT_EQ(role.MovementSpeed(), role.MovementSpeedNormal());

    // The kill available: the level imposter's tuning.
    imposter.KillAbilityChanged.Raise(true);
    EXPECT_EQ(levelTuning.m_KillSkinCoolDown, AdsHelper::kKillSkinCoolDown);
    if (c.mode == GameModes::Crewmate) {
        EXPECT_EQ(playerTuning.m_KillSkinCoolDown, 8);
        EXPECT_EQ(Tuning(kNpcTuning).m_MovementSpeedNormal, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, AdsHelperRoleTest,
                         ::testing::Values(RoleCase{GameModes::Imposter, kPlayerTuning},
                                           RoleCase{GameModes::Crewmate, kNpcTuning}),
                         [](const auto& info) {
                             return std::string(engine::EnumName(info.param.mode));
                         });

TEST_F(AdsHelperTest, NothingIsConnectedBeforeTheLevelIsReady) {
    BuildLevel();
    // The player's imposter role, before any role is chosen.
    ASSERT_NE(scene.player->Imposter(), nullptr);
    Character::Roles::Imposter& imposter = *scene.player->Imposter();
    imposter.SkinTransformed.Raise(false);
    imposter.KillAbilityChanged.Raise(true);
    EXPECT_EQ(Tuning(kPlayerTuning).m_MovementSpeedNormal, 5);
    EXPECT_EQ(Tuning(kPlayerTuning).m_KillSkinCoolDown, 8);
}

TEST_F(AdsHelperTest, ConnectionsEndWithTheHelper) {
    BuildLevel();
    scene.Ready(GameModes::Imposter);
    ASSERT_NE(scene.registry->Imposter(), nullptr);
    scene.test.world().Destroy(*helperObject);
    scene.test.Frame();
    scene.registry->Imposter()->SkinTransformed.Raise(false);
    scene.registry->Imposter()->KillAbilityChanged.Raise(true);
    EXPECT_EQ(Tuning(kPlayerTuning).m_MovementSpeedNormal, 5);
    EXPECT_EQ(Tuning(kPlayerTuning).m_KillSkinCoolDown, 8);
}

TEST(AdsHelperAlone, WithoutARefereeItReports) {
    engine::testing::TestWorld test;
    test.Create("AdsHelper").AddComponent<AdsHelper>();
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error,
                                    "AdsHelper 'AdsHelper': no level referee in the scene"));
}

TEST(AdsHelperAlone, ALevelWithoutAnImposterIsReportedWhenReady) {
    engine::testing::TestWorld test;
    Managers::LevelController* referee = nullptr;
    test.Build([&](engine::World& w) {
        referee = &w.CreateGameObject("Level").AddComponent<Managers::LevelController>();
        w.CreateGameObject("AdsHelper").AddComponent<AdsHelper>();
    });
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Warning, "no imposter"));
    referee->GameReady.Raise();
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning,
                                    "AdsHelper 'AdsHelper': the level has no imposter to retune"));
}

}  // namespace
}  // namespace Corvale::Utilities

// The role tuning the content holds, read the way the game reads it.
#include <gtest/gtest.h>

#include "characters/data/imposter_data.h"
#include "characters/roles/assistant_devil_data.h"
#include "characters/roles/level_data.h"
#include "characters/roles/player_data.h"
#include "core/constants/crewmate_data.h"
#include "core/managers/game_mode.h"
#include "engine/content/content.h"
#include "engine/scene/asset.h"
#include "engine/testing/test_world.h"

namespace Corvale::Character::Roles {
namespace {

// Loads tuning assets through the asset store of a test world and compares them with the expected
// numbers. A deliberate change of tuning has to be made here as well.
class Tuning : public ::testing::Test {
public:
    // The type has to match the asset stored at the path. The path is added to the failure message
    // because one test loads several assets.
    template <typename T>
    T& Load(const char* path) {
        T* asset = test.world().System<engine::AssetStore>().Load<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        return *asset;
    }

    // gtest makes a new fixture for each test, so no log line of one test reaches another.
    engine::testing::TestWorld test;
};

TEST_F(Tuning, ImposterDataForThePlayerAndTheNpc) {
    const auto& player = Load<ImposterData>("tuning/ImposterData_Player");
    // The imposter scene tests expect this same 5 s as the plain disguise length.
    EXPECT_FLOAT_EQ(player.m_KillSkinCoolDown, 5);
    EXPECT_FLOAT_EQ(player.m_KillSkinCoolDownAfterChase, 3);
    // The scene tests place their unlock checks just before and just after this 2 s, so a change
    // here moves them too.
    EXPECT_FLOAT_EQ(player.m_KillButtonCoolDown, 2);
    EXPECT_FLOAT_EQ(player.m_MovementSpeedNormal, 5.5f);
    EXPECT_FLOAT_EQ(player.m_MovementSpeedMax, 6.5f);
    EXPECT_FLOAT_EQ(player.m_KillRadius, 2.5f);
    EXPECT_FLOAT_EQ(player.m_ChaseCrewmateDuration, 5);
    const auto& npc = Load<ImposterData>("tuning/ImposterData_NPC");
    EXPECT_FLOAT_EQ(npc.m_MovementSpeedNormal, 3.6f);
    EXPECT_FLOAT_EQ(npc.m_MovementSpeedMax, 6);
    EXPECT_FLOAT_EQ(npc.m_KillRadius, 2);
    EXPECT_FLOAT_EQ(npc.m_KillSkinCoolDown, 8);
    EXPECT_FLOAT_EQ(npc.m_KillSkinCoolDownAfterChase, 3);
    EXPECT_FLOAT_EQ(npc.m_KillButtonCoolDown, 4);
    EXPECT_FLOAT_EQ(npc.m_ChaseCrewmateDuration, 6);
}

// Each speed and duration is stored once per role. The test requires both roles to agree within an
// asset, while the player and NPC assets differ in speed.
TEST_F(Tuning, CrewmateDataIsTheSameInBothRoles) {
    struct Expected {
        const char* path;
        float normal;
        float max;
    };
    // The rows differ in speed alone; every other value below has to hold for both assets.
    for (const Expected& e : {Expected{"tuning/CrewmateData_Player", 5.5f, 6.5f},
                              Expected{"tuning/CrewmateData_NPC", 3.5f, 6}}) {
        const auto& data = Load<Constants::CrewmateData>(e.path);
        EXPECT_FLOAT_EQ(data.speedNormal.Crewmate, e.normal) << e.path;
        EXPECT_FLOAT_EQ(data.speedNormal.Imposter, e.normal) << e.path;
        EXPECT_FLOAT_EQ(data.speedMax.Crewmate, e.max) << e.path;
        EXPECT_FLOAT_EQ(data.speedMax.Imposter, e.max) << e.path;
        EXPECT_FLOAT_EQ(data.m_SuspectRadius, 3) << e.path;
        EXPECT_FLOAT_EQ(data.m_TiredDuration, 2) << e.path;
        EXPECT_FLOAT_EQ(data.m_SuspectCooldown, 6) << e.path;
        EXPECT_FLOAT_EQ(data.m_ChaseDistance, 9999) << e.path;
        // Walks over pointers to the three pairs and compares their two sides. The checks after
        // the loop can then name the Crewmate side alone, and the Imposter side is covered by the
        // equality.
        for (const Constants::VariationModeFloat* both :
             {&data.m_AlertDuration, &data.m_ChaseDuration, &data.m_FleeDistance}) {
            EXPECT_FLOAT_EQ(both->Crewmate, both->Imposter) << e.path;
        }
        EXPECT_FLOAT_EQ(data.m_AlertDuration.Crewmate, 8) << e.path;
        EXPECT_FLOAT_EQ(data.m_ChaseDuration.Crewmate, 6) << e.path;
        EXPECT_FLOAT_EQ(data.m_FleeDistance.Crewmate, 10) << e.path;
    }
}

TEST_F(Tuning, PlayerAndAssistantDevilData) {
    const auto& player = Load<PlayerData>("tuning/PlayerData");
    EXPECT_FLOAT_EQ(player.m_RotateSpeed, 0.25f);
    EXPECT_FLOAT_EQ(player.m_SpeedBoostMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(player.m_SpeedBoostDuration, 5);
    // The default and the tutorial range are separate fields that happen to be equal, so each is
    // checked by itself.
    EXPECT_FLOAT_EQ(player.m_VisibilityRangeDefault, 6);
    EXPECT_FLOAT_EQ(player.m_VisibilityRangeTutorial, 6);
    EXPECT_FLOAT_EQ(player.m_ChaseStartRadius, 6);
    const auto& devil = Load<AssistantDevilData>("tuning/AssistantDevilData");
    EXPECT_FLOAT_EQ(devil.m_MovementSpeedNormal, 3.5f);
    EXPECT_FLOAT_EQ(devil.m_MovementSpeedMax, 5.5f);
    EXPECT_FLOAT_EQ(devil.m_ChaseDuration, 6);
    EXPECT_FLOAT_EQ(devil.m_ChaseDistance, 5);
}

TEST_F(Tuning, TheLevelRecordLoadsFromItsFile) {
    const std::optional<LevelData> data = LevelData::Load("tuning/LevelData.json");
    // Stops the test on an empty result, because the lines below dereference the optional.
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->m_MaxChasingCrewmate.Crewmate, 2);
    EXPECT_EQ(data->m_MaxChasingCrewmate.Imposter, 2);
    EXPECT_FLOAT_EQ(data->m_DeadbodyReportDelay, 3);
    EXPECT_EQ(data->m_LastImposterChaseDuration, 20);
}

// A failed load gives an empty optional and an error that names the file, for a file that is
// absent as well as for one with bad contents.
TEST_F(Tuning, AMissingOrMalformedLevelRecordIsReportedByFile) {
    EXPECT_FALSE(LevelData::Load("tuning/Missing.json").has_value());
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "tuning/Missing.json"));
    // Points content lookups at the test's own folder until the end of the scope. It comes after
    // the first half, so the missing file is looked up in the regular content. The macro has to be
    // a string literal to join with the path.
    engine::ScopedContentRoot root(CORVALE_SOURCE_DIR "/tests/characters/roles/content");
    EXPECT_FALSE(LevelData::Load("tuning/BadLevelData.json").has_value());
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "tuning/BadLevelData.json"));
    // For a malformed record the error has to name the field as well, so the bad entry can be
    // found.
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "m_LastImposterChaseDuration"));
}

}  // namespace
}  // namespace Corvale::Character::Roles

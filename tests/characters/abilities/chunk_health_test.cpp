// An NPC's hit chunks and their icon row.
#include <gtest/gtest.h>

#include "characters/abilities/chunk_health.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::ChunkHealth;

// Runs on a single NPC in a level without a player, and counts HealthUpdated calls from SetUp on.
class Chunks : public CharacterLevel {
public:
    void SetUp() override {
        BuildApplication();
        BuildLevel({.withPlayer = false});
        chunks = SpawnNpc(kCrewmateTemplate, {2, 0, 0}).ChunkHealth();
        ASSERT_NE(chunks, nullptr);
        // The tests index units 0 to 2 directly, so a template with fewer must stop here.
        ASSERT_EQ(chunks->m_ChunkHealthUnits.size(), 3u);
        chunks->HealthUpdated.Add([this] { ++updates; });
    }

    bool UnitShown(int i) const { return chunks->m_ChunkHealthUnits[i]->gameObject().ActiveSelf(); }
    // Requires both looks to agree, so a unit showing both or neither counts as not present.
    bool UnitPresent(int i) const {
        return chunks->m_ChunkHealthUnits[i]->m_Active->ActiveSelf() &&
               !chunks->m_ChunkHealthUnits[i]->m_Deactive->ActiveSelf();
    }

    ChunkHealth* chunks = nullptr;
    int updates = 0;
};

TEST_F(Chunks, IconsStartTransparent) {
    EXPECT_FLOAT_EQ(chunks->m_CanvasGroup->Alpha(), 0);
    chunks->SetAsVisible(true);
    EXPECT_FLOAT_EQ(chunks->m_CanvasGroup->Alpha(), 1);
}

// The row is made active first, so the hidden holder can only come from the single chunk.
TEST_F(Chunks, OneChunkHidesTheRow) {
    chunks->SetAsActive(true);
    chunks->SetChunk(1);
    EXPECT_EQ(chunks->MaxCount(), 1);
    EXPECT_EQ(chunks->ChunkCount(), 1);
    EXPECT_FALSE(chunks->m_Holder->ActiveSelf());
}

TEST_F(Chunks, TwoChunksShowTwoUnits) {
    chunks->SetChunk(2);
    EXPECT_TRUE(UnitShown(0));
    EXPECT_TRUE(UnitShown(1));
    EXPECT_FALSE(UnitShown(2));
}

// Units are lost from the end: 3 - 1 leaves units 0 and 1 present and turns unit 2.
TEST_F(Chunks, AHitTurnsTheLastPresentUnitToItsLostLook) {
    chunks->SetAsActive(true);
    chunks->SetChunk(3);
    chunks->DecreaseHealth(1);
    EXPECT_EQ(chunks->ChunkCount(), 2);
    EXPECT_TRUE(UnitPresent(0));
    EXPECT_TRUE(UnitPresent(1));
    EXPECT_FALSE(UnitPresent(2));
    EXPECT_TRUE(chunks->m_Holder->ActiveSelf());
    EXPECT_EQ(updates, 1);
}

// The count stops at 0 instead of reaching 2 - 5 = -3, the row becomes inactive, and the whole hit
// raises one update, not one per chunk.
TEST_F(Chunks, AHitLargerThanWhatIsLeftEndsAtZeroAndHidesTheRow) {
    chunks->SetAsActive(true);
    chunks->SetChunk(2);
    chunks->DecreaseHealth(5);
    EXPECT_EQ(chunks->ChunkCount(), 0);
    EXPECT_FALSE(UnitPresent(0));
    EXPECT_FALSE(UnitPresent(1));
    EXPECT_FALSE(chunks->m_Holder->ActiveSelf());
    EXPECT_FALSE(chunks->IsActive());
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace Corvale::Character::Testing

// The level fixture itself: what a test gets from it.
#include "tests/characters/support/character_level.h"

#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"

namespace Corvale::Character::Testing {
namespace {

TEST_F(CharacterLevel, BuildsAPlayerStandingOnTheFloorListedByTheRegistry) {
    BuildApplication();
    // The other settings keep their defaults. With no NPCs asked for, the player is the one
    // character the registry can list, hence the size of 1 below.
    BuildLevel({.playerAt = {1, 0, 2}});
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Controllers::PlayerController::Instance(), player);
    EXPECT_EQ(Controllers::CharacterManager::Instance(), registry);
    ASSERT_EQ(registry->All().size(), 1u);
    EXPECT_EQ(registry->All()[0].Get(), player);
    EXPECT_NE(player->Imposter(), nullptr);
    EXPECT_NE(player->Crewmate(), nullptr);
    EXPECT_EQ(PlayerPosition(), (engine::Vec3{1, 0, 2}));
    // Ten frames are 0.2 s of physics, time enough for a body without a floor under it to drop
    // well past the 0.02 tolerance.
    test.Frames(10);
    EXPECT_NEAR(PlayerPosition().y, 0, 0.02f);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

TEST_F(CharacterLevel, ReadyingGivesThePlayerItsRole) {
    BuildApplication();
    BuildLevel();
    ReadyLevel(Managers::GameModes::Crewmate);
    EXPECT_TRUE(player->IsSpawned());
    // Compares pointers: the active role has to be the player's own crewmate component, not just
    // one of the same kind.
    EXPECT_EQ(player->Role(), player->Crewmate());
}

}  // namespace
}  // namespace Corvale::Character::Testing

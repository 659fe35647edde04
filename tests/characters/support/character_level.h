#pragma once
// CharacterLevel: a small level built in code for character tests, and for
// any scene-level test that needs characters on a floor.
//
// The world runs one physics step per frame (frames of 0.02 s). The fixture
// resets the process-wide state (role, input values, audio, haptics, debug
// overrides) before and after each test and loads the game's layer masks.
//
// BuildApplication: the application object with a configuration asset made in
// code (every switch off; Config() flips them) and, when asked, the gem wallet
// pooling the real gem template.
//
// BuildLevel, in one creation batch as a level scene loads: the level state,
// the referee, the level settings (the NPC count for both roles, tutorial and
// bonus flags), the input facade, the audio facade, the skin manager, the
// registry with the real NPC templates and an NPC holder (at kNpcHolderAt), an
// NPC spawn-point manager with `spawnPoints` unfiltered points 2 units apart
// in a row through the holder (so every NPC has a point, out of the sensors'
// reach from the origin), a
// floor 40 x 40 whose top is at y 0 (layer GROUND), and the player copied from
// its real template at `playerAt`. Then one frame.
//
// ReadyLevel sets the role as a role picker does, then runs one frame. The
// referee readies the level on that (the player's role, the NPCs, the level
// ready, on which the player drops the role it does not play). A level built
// without the referee leaves spawning to the test.
#include <string_view>

#include <gtest/gtest.h>

#include "characters/controllers/character_manager.h"
#include "characters/controllers/npc_controller.h"
#include "characters/controllers/player_controller.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/core/game_object.h"
#include "engine/math/vec3.h"
#include "engine/testing/test_world.h"

namespace Corvale::Character::Testing {

inline constexpr int kCharacterLevelSpawnPoints = 7;

struct LevelSettings {
    int totalNpc = 0;
    bool tutorial = false;
    bool bonus = false;
    bool keepSameForAutoKillMode = false;
    bool withPlayer = true;
    bool withReferee = true;
    // Unfiltered NPC spawn points in a row at the NPC holder's depth (0: no spawn manager).
    int spawnPoints = kCharacterLevelSpawnPoints;
    engine::Vec3 playerAt{};
};

class CharacterLevel : public ::testing::Test {
public:
    static constexpr double kFrameSeconds = 0.02;
    static constexpr const char* kPlayerTemplate = "templates/Player.json";
    static constexpr const char* kCrewmateTemplate = "templates/NpcCrewmate.json";
    static constexpr const char* kImposterTemplate = "templates/NpcImposter.json";
    static constexpr const char* kAssistantDevilTemplate = "templates/NpcAssistantDevil.json";
    // Where NPCs without a spawn point stand: on the floor, out of every
    // sensor's reach from the origin.
    static constexpr engine::Vec3 kNpcHolderAt{0, 0, -15};

    CharacterLevel();
    ~CharacterLevel() override;

    void BuildApplication(bool withWallet = false);
    Managers::GameConfigABTest& Config() { return *_config; }
    void BuildLevel(const LevelSettings& settings = {});

    // A static box of `size` centred at `center` on `layer` (a wall by default).
    engine::GameObject& AddBox(std::string_view name, engine::Vec3 center, engine::Vec3 size,
                               int layer);
    engine::GameObject& AddWall(engine::Vec3 center, engine::Vec3 size);

    // The role set as a role picker sets it, and the level readied on it; one frame.
    void ReadyLevel(Managers::GameModes mode);
    // The level started, as the start gate starts it.
    void StartLevel();

    // An NPC copied from its template under the holder and spawned at `at`.
    Controllers::NpcController& SpawnNpc(std::string_view templatePath, engine::Vec3 at,
                                         bool preSpawned = true);
    // The NPCs under the holder.
    int NpcCount() const;

    // The player's rigid body and position.
    engine::Rigidbody& PlayerBody() const { return *player->rigid; }
    engine::Vec3 PlayerPosition() const { return player->transform().Position(); }

    engine::testing::TestWorld test;
    Managers::LevelState* state = nullptr;
    Managers::LevelController* referee = nullptr;
    Environment::LevelSpecifics* specifics = nullptr;
    Controllers::CharacterManager* registry = nullptr;
    Controllers::PlayerController* player = nullptr;
    Environment::GemManager* wallet = nullptr;
    engine::Transform* npcHolder = nullptr;

private:
    Managers::GameConfigABTest* _config = nullptr;
};

}  // namespace Corvale::Character::Testing

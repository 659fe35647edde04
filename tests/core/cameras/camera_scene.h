#pragma once
// A real level scene (Level_02), with its level cameras, over a
// progression of one world with two missions of three levels (installed as
// the game's LevelManager) and the application object with its configuration
// asset (every switch off; config flips them before Load).
//
// Load puts the progression at the given level of the first mission, loads
// the scene (which carries the cameras template) and runs one frame (the
// referee's start: LevelInitialized). Ready sets the role as a role picker
// does; Start moves the level to LevelStarted as the start gate does.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "core/cameras/action_cameras.h"
#include "core/cameras/camera_ab_test.h"
#include "core/cameras/camera_controller.h"
#include "core/cameras/chase_camera.h"
#include "core/cameras/kill_camera.h"
#include "core/environment/level_specifics.h"
#include "core/input/input_controller.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/settings.h"
#include "engine/scene/template_store.h"
#include "engine/vcam/camera_brain.h"
#include "tests/core/level_management/progression_fixture.h"
#include "tests/support/level_part.h"

namespace Corvale::Cameras::Testing {

using LevelManagement::LevelType;
using Managers::GameModes;
using Managers::LevelStates;

class CameraScene : public ::testing::Test {
protected:
    static constexpr const char* kScene = "scenes/Level_02.json";
    static constexpr const char* kCameras = "templates/LevelCameras.json";

    CameraScene() {
        ResetProcessState();
        const auto game = progression.InstallGame({{3, 3}});
        config = game.config;
        levels = game.levels;
    }

    ~CameraScene() override { ResetProcessState(); }

    static void ResetProcessState() {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
        Input::InputController::ResetForTests();
        CameraController::ResetForTests();
    }

    // The level at `index` of the first mission, of `type`, loaded from `scene`
    // with the cameras.
    void Load(int index = 0, LevelType type = LevelType::Regular, bool bonus = false,
              const std::string& scene = kScene) {
        levels->ResetSavedData();
        auto info = levels->GetMissionInfo(1 + index);
        ASSERT_TRUE(info.has_value());
        levels->SetMissionInfo(*info);
        levels->Initialize();
        ASSERT_EQ(levels->CurrentLevelIndex(), index);
        levels->CurrentLevelData()->m_LevelType = type;
        ASSERT_TRUE(test.LoadScene(scene));
        Environment::LevelSpecifics::Instance()->m_IsBonusLevel = bonus;
        Environment::LevelSpecifics::Instance()->m_TotalNPC = {2, 2};
        cameras = Corvale::Testing::LevelPart<CameraController>(test.world(), kCameras);
        ASSERT_NE(cameras, nullptr);
        director = CameraController::Instance();
        ASSERT_NE(director, nullptr);
        player = Character::Controllers::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        test.Frame();
    }

    void Ready(GameModes mode) {
        Managers::GameMode::SetMode(mode);
        test.Frame();
    }

    void Start() {
        Managers::LevelState::Instance()->SetState(LevelStates::LevelStarted);
        test.Frame();
    }

    // The spawned NPCs are in place.
    void WaitForNpcs() { test.StepScaledSeconds(2); }

    std::string Live() const {
        ActionCamera* current = director->CurrentCamera();
        return current ? current->GetType().Name() : "none";
    }

    Character::Controllers::CharacterManager& Registry() {
        return *Character::Controllers::CharacterManager::Instance();
    }

    LevelManagement::testing::ProgressionFixture progression;
    engine::testing::TestWorld& test = progression.test;
    Managers::GameConfigABTest* config = nullptr;
    LevelManagement::LevelManager* levels = nullptr;
    engine::GameObject* cameras = nullptr;
    CameraController* director = nullptr;
    Character::Controllers::PlayerController* player = nullptr;
};

}  // namespace Corvale::Cameras::Testing

#pragma once
// A real level scene (Level_02) with its action buttons wired to the input
// facade, its cameras and its pause menu, over a progression of one world
// with one mission of three levels (the game's LevelManager, played at its
// first level) and the application object with its configuration asset.
//
// The world runs frames of 1/64 s (exact binary fractions); the screen is the
// canvases' reference size (1080 x 1920), so interface units are pixels.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/controllers/character_controller.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/cameras/action_cameras.h"
#include "core/cameras/camera_controller.h"
#include "core/environment/level_specifics.h"
#include "core/input/input_controller.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_mapping.h"
#include "tests/core/level_management/progression_fixture.h"
#include "ui/action_buttons/kill_button.h"
#include "ui/action_buttons/kill_cool_down.h"
#include "ui/action_buttons/suspect_button.h"
#include "ui/action_buttons/vent_button.h"
#include "ui/pause/pause_menu_ui.h"
#include "ui/role_picker/game_mode_picker.h"

namespace Corvale::UI::Testing {

using Managers::GameModes;
using Managers::LevelStates;

class ActionButtonScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr float kScreenWidth = 1080;
    static constexpr float kScreenHeight = 1920;
    static constexpr const char* kScene = "scenes/Level_02.json";

    ActionButtonScene() {
        ResetProcessState();
        test.SetRealDelta(kFrame);
        test.input().SetScreen(kScreenWidth, kScreenHeight, 400);
        const auto game = progression.InstallGame({{3}});
        config = game.config;
        levels = game.levels;
    }

    ~ActionButtonScene() override { ResetProcessState(); }

    static void ResetProcessState() {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
        Input::InputController::ResetForTests();
        Cameras::CameraController::ResetForTests();
    }

    // The scene (it carries the buttons wired to the input facade, the cameras
    // and the pause menu), then one frame.
    void Load(bool bonus = false) {
        ASSERT_TRUE(test.LoadScene(kScene));
        auto* specifics = Environment::LevelSpecifics::Instance();
        specifics->m_IsBonusLevel = bonus;
        specifics->m_TotalNPC = {2, 1};  // Crewmate role: the imposter and one crewmate
        engine::World& w = test.world();
        kill = w.FindObjectOfType<KillButton>(true);
        suspect = w.FindObjectOfType<SuspectButton>(true);
        vent = w.FindObjectOfType<VentButton>(true);
        coolDown = w.FindObjectOfType<KillCoolDown>(true);
        input = w.FindObjectOfType<Input::InputController>();
        menu = w.FindObjectOfType<PauseMenuUI>(true);
        ASSERT_TRUE(kill && suspect && vent && coolDown && input && menu);
        ASSERT_EQ(input->m_KillButton.Get(), kill);
        ASSERT_EQ(input->m_SuspectButton.Get(), suspect);
        ASSERT_EQ(input->m_VentButton.Get(), vent);
        player = Character::Controllers::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        test.Frame();
    }

    // The role pre-selected through the scene's role picker (which hides, so
    // it covers no button); the level started as the gate does.
    void Ready(GameModes mode) {
        GameModePicker::PreSelectModeAndHide(mode);
        test.Frame();
    }
    void Start() {
        Managers::LevelState::Instance()->SetState(LevelStates::LevelStarted);
        test.Frame();
    }

    // The first NPC crewmate, once spawned, moved next to the player.
    Character::Roles::Crewmate* BringCrewmate() {
        auto* registry = Character::Controllers::CharacterManager::Instance();
        test.StepUntil([&] {
            for (const auto& c : registry->AliveCrewmates()) {
                if (c && c.Get() != player->Crewmate() && c->CharacterController()->IsSpawned()) {
                    return true;
                }
            }
            return false;
        });
        for (const auto& c : registry->AliveCrewmates()) {
            if (!c || c.Get() == player->Crewmate()) continue;
            const engine::Vec3 at = player->transform().Position() + engine::Vec3{1, 0, 0};
            c->transform().SetPosition(at);
            if (engine::Rigidbody* body = c->CharacterController()->rigid.Get()) {
                body->SetVelocity(engine::Vec3::Zero());
                body->MovePosition(at);
            }
            test.Frames(5);
            return c.Get();
        }
        return nullptr;
    }

    // The centre of a button on the screen (the origin when it is off screen).
    engine::Vec2 Centre(const InGameActionButton& button) const {
        auto centre = engine::ui::ScreenCenterOf(*button.GetComponent<engine::ui::RectTransform>());
        EXPECT_TRUE(centre.has_value()) << button.Name();
        return centre.value_or(engine::Vec2{});
    }

    std::string LiveCamera() const {
        auto* director = Cameras::CameraController::Instance();
        auto* current = director ? director->CurrentCamera() : nullptr;
        return current ? current->GetType().Name() : "none";
    }

    LevelManagement::testing::ProgressionFixture progression;
    engine::testing::TestWorld& test = progression.test;
    Managers::GameConfigABTest* config = nullptr;
    LevelManagement::LevelManager* levels = nullptr;
    KillButton* kill = nullptr;
    SuspectButton* suspect = nullptr;
    VentButton* vent = nullptr;
    KillCoolDown* coolDown = nullptr;
    Input::InputController* input = nullptr;
    PauseMenuUI* menu = nullptr;
    Character::Controllers::PlayerController* player = nullptr;
};

}  // namespace Corvale::UI::Testing

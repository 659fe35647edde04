#pragma once
// A real level scene (Level_02) with the action buttons and the level cameras
// templates copied in, over a progression of one world with one mission of
// three levels (the game's LevelManager, played at its first level) and the
// application object with its configuration asset. The input facade is
// wired to the three buttons, as the level scenes carry them. A small pause
// menu (canvas and body only) stands in the scene, so the buttons hear its
// closing.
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
#include "engine/scene/template_store.h"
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

namespace Corvale::UI::Testing {

using Managers::GameModes;
using Managers::LevelStates;

class ActionButtonScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr float kScreenWidth = 1080;
    static constexpr float kScreenHeight = 1920;
    static constexpr const char* kScene = "scenes/Level_02.json";
    static constexpr const char* kButtons = "templates/ActionButtons.json";
    static constexpr const char* kCameras = "templates/LevelCameras.json";

    ActionButtonScene() {
        ResetProcessState();
        test.SetRealDelta(kFrame);
        test.input().SetScreen(kScreenWidth, kScreenHeight, 400);
        config = &static_cast<Managers::GameConfigABTest&>(progression.assets.Add(
            "test/buttons-config", std::make_unique<Managers::GameConfigABTest>()));
        auto manager = std::make_unique<LevelManagement::LevelManager>();
        manager->m_LevelCollections.emplace_back(&progression.MakeCollection({{3}}));
        manager->m_GameConfig = config;
        levels = &static_cast<LevelManagement::LevelManager&>(
            progression.assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        levels->Initialize();
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController")
                .AddComponent<Managers::GameController>(
                    [&](Managers::GameController& c) { c.m_GameConfig = config; });
        });
    }

    ~ActionButtonScene() override { ResetProcessState(); }

    static void ResetProcessState() {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
        Input::InputController::ResetForTests();
        Cameras::CameraController::ResetForTests();
    }

    // The scene with both templates and the menu, then one frame.
    void Load(bool bonus = false) {
        ASSERT_TRUE(test.LoadScene(kScene));
        auto* specifics = Environment::LevelSpecifics::Instance();
        specifics->m_IsBonusLevel = bonus;
        specifics->m_TotalNPC = {2, 1};  // Crewmate role: the imposter and one crewmate
        engine::TemplateStore& templates = test.world().System<engine::TemplateStore>();
        test.Build([&](engine::World& w) {
            buttons = templates.Instantiate(kButtons);
            templates.Instantiate(kCameras);
            MakePauseMenu(w);
        });
        ASSERT_NE(buttons, nullptr);
        kill = buttons->GetComponentInChildren<KillButton>(true);
        suspect = buttons->GetComponentInChildren<SuspectButton>(true);
        vent = buttons->GetComponentInChildren<VentButton>(true);
        coolDown = buttons->GetComponentInChildren<KillCoolDown>(true);
        input = test.world().FindObjectOfType<Input::InputController>();
        ASSERT_TRUE(kill && suspect && vent && coolDown && input);
        input->m_KillButton = engine::Ref<Input::ActionButtonSource>(kill);
        input->m_SuspectButton = engine::Ref<Input::ActionButtonSource>(suspect);
        input->m_VentButton = engine::Ref<Input::ActionButtonSource>(vent);
        player = Character::Controllers::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        test.Frame();
    }

    void MakePauseMenu(engine::World& w) {
        engine::GameObject& holder = w.CreateGameObject("PauseMenuUI");
        engine::GameObject& canvasObject = w.CreateGameObject("PauseCanvas", &holder.transform());
        canvasObject.AddComponent<engine::ui::RectTransform>();
        auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>(
            [](engine::ui::Canvas& c) { c.m_SortingOrder = 60; });
        engine::GameObject& body = w.CreateGameObject("Body", &canvasObject.transform());
        body.AddComponent<engine::ui::RectTransform>();
        auto& group = body.AddComponent<engine::ui::CanvasGroup>();
        menu = &holder.AddComponent<PauseMenuUI>([&](PauseMenuUI& m) {
            m.m_Canvas = engine::Ref<engine::ui::Canvas>(&canvas);
            m.m_Panel = engine::Ref<engine::ui::CanvasGroup>(&group);
        });
    }

    // The role set as a role picker sets it; the level started as the gate does.
    void Ready(GameModes mode) {
        Managers::GameMode::SetMode(mode);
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
    engine::GameObject* buttons = nullptr;
    KillButton* kill = nullptr;
    SuspectButton* suspect = nullptr;
    VentButton* vent = nullptr;
    KillCoolDown* coolDown = nullptr;
    Input::InputController* input = nullptr;
    PauseMenuUI* menu = nullptr;
    Character::Controllers::PlayerController* player = nullptr;
};

}  // namespace Corvale::UI::Testing

// The level interface (templates/LevelUI.json: role picker, role
// banner, start gate, pause button and pause menu) on the real level scenes,
// played through touches only, each pressed and released on its own frame.
//
// The application object is made here as the loading scene makes it (with
// the shipped configuration, freeRole forced on as the boot does, and
// isMetaSimplified on), with a persistent scene loader. A level is the
// progression's current entry, its scene loaded by build index.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/controllers/player_controller.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/input/input_controller.h"
#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/scene_loader.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_store.h"
#include "engine/services/prefs.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/vibration/haptic_vibration.h"
#include "tests/support/gem_wallet.h"
#include "tests/support/process_state.h"
#include "ui/pause/pause_menu_open_button.h"
#include "ui/pause/pause_menu_ui.h"
#include "ui/role_picker/game_mode_picker.h"
#include "ui/role_picker/random_role_memory.h"
#include "ui/start_gate/level_start_listener.h"

namespace Corvale::UI::Testing {
namespace {

using LevelManagement::LevelManager;
using LevelManagement::SessionKeys;
using Managers::GameController;
using Managers::GameModes;
using Managers::LevelStates;
using ::testing::ElementsAre;

// The first level of the third mission: a regular level.
constexpr int kLevel = 9;

// Clears state that outlives a world. It runs before and after each test and again for each level
// of the sweep, so a role choice or the untracked flag set by one run can't leak into the next.
void ResetProcessState() {
    Corvale::Testing::ResetLevelProcessState();
    Utilities::AdsController::ResetForTests();
    RandomRoleMemory::ResetForTests();
    LevelManager::SetPlayingUntrackedLevel(false);
}

// One world serves a whole test. SetUp builds the lasting objects, GoToLevel chooses the
// progression entry, and LoadLevel loads a scene and fills the pointers at the bottom. The two
// steps are separate so that a test can play a scene that is not the progression's entry. After a
// restart the scene pointers still refer to the scene that was replaced, so the restart tests then
// read the progression, the prefs, the log and loadedScenes instead.
class LevelUiTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        AssetSingletons::GameLayerMasks::OnStartup();
        test.input().SetScreen(1080, 1920, 400);
        // Both flags are written before Build, because the controller is handed this configuration
        // while the world is being built.
        config = world().System<engine::AssetStore>().Load<Managers::GameConfigABTest>(
            "tuning/GameConfigABTest");
        ASSERT_NE(config, nullptr);
        config->freeRole = true;
        config->isMetaSimplified = true;
        test.Build([&](engine::World& w) {
            engine::GameObject& application = w.CreateGameObject("GameController");
            application.AddComponent<GameController>(
                [&](GameController& c) { c.m_GameConfig = config; });
            // The application and the loader must outlive the scene changes that the tests make,
            // including the restarts.
            w.KeepAcrossLoads(application);
            engine::GameObject& loader = w.CreateGameObject("SceneLoader");
            loader.AddComponent<Managers::SceneLoader>();
            w.KeepAcrossLoads(loader);
            Corvale::Testing::AddGemWallet(w, 0);
        });
        // A frame runs before the progression is looked up. If it is still null, the fatal
        // assertion ends SetUp and gtest skips the test body.
        test.Frame();
        progression = LevelManager::Instance();
        ASSERT_NE(progression, nullptr);
        // Stays subscribed for the whole test. LoadLevel empties the list after its own load, so
        // what remains was loaded by the interface.
        scenes().SceneLoaded.Add(
            [this](const engine::SceneInfo& scene) { loadedScenes.push_back(scene.name); });
    }

    void TearDown() override { ResetProcessState(); }

    engine::World& world() { return test.world(); }
    engine::SceneManager& scenes() { return world().System<engine::SceneManager>(); }

    // The progression at level `number`, played fresh up to it.
    void GoToLevel(int number) {
        // The saved data goes first, so progress from an earlier entry can't affect where
        // Initialize lands. The mission info must be in place before Initialize, and the last
        // assertion confirms that the two together reach the wanted level.
        progression->ResetSavedData();
        auto info = progression->GetMissionInfo(number);
        ASSERT_TRUE(info.has_value()) << number;
        progression->SetMissionInfo(*info);
        progression->Initialize();
        ASSERT_EQ(LevelManager::CurrentLevelNumber(), number);
    }

    // Loads the scene of build index `buildIndex` (it carries the template); no
    // frame runs.
    void LoadLevel(int buildIndex) {
        ASSERT_TRUE(scenes().LoadScene(buildIndex)) << buildIndex;
        // Drops the name recorded for this load, so the restart tests can expect exactly one
        // entry.
        loadedScenes.clear();
        // The scene brings its own instances, so the pointers are fetched again after each load.
        // In the sweep, those of the previous level would be stale.
        state = Managers::LevelState::Instance();
        referee = Managers::LevelController::Instance();
        player = Character::Controllers::PlayerController::Instance();
        picker = GameModePicker::Instance();
        gate = LevelStartListener::Instance();
        menu = PauseMenuUI::Instance();
        pauseButton = PauseMenuOpenButton::Instance();
        ASSERT_TRUE(state && referee && player && picker && gate && menu && pauseButton);
        // Notes the state at the moment the event is raised. This is how a test can tell that the
        // event comes before the state change, which looking at the state afterwards could not
        // show.
        gate->LevelStarted.Add([this] { statesAtStart.push_back(state->State()); });
    }

    // An inactive object, a missing canvas and a hidden canvas all count as not shown.
    bool PickerShown() const {
        const engine::ui::Canvas* canvas = picker->m_Canvas.Get();
        return picker->gameObject().ActiveInHierarchy() && canvas && canvas->IsShown();
    }
    float TimeScale() const { return test.clock().TimeScale(); }

    // Goes through a real click at the button's rectangle, so a button that can't be reached on
    // screen fails here and not in a later expectation.
    void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(test.Click(*button->GetComponent<engine::ui::RectTransform>()))
            << button->Name() << " is not on screen";
    }
    // Press, move and release take a frame apiece, so the game sees the touch go down, travel 200
    // pixels and come up. The x of 540 is the middle of the 1080 wide screen.
    void Drag() {
        test.input().PressTouch(0, {540, 900});
        test.Frame();
        test.input().MoveTouch(0, {540, 1100});
        test.Frame();
        test.input().ReleaseTouch(0);
        test.Frame();
    }

    // The current level started through the interface: the devil chosen, a drag.
    void PlayAsDevil() {
        // The picker's buttons take a moment to arrive and a tap before that is lost, hence the
        // 0.4 s of real time before the press.
        test.Frame();
        test.StepRealSeconds(0.4);
        Press(picker->m_ImpostorButtonAdFree.Get());
        Drag();
        ASSERT_EQ(state->State(), LevelStates::LevelStarted);
    }

    void WaitForLoads() {
        // An idle loader is not enough, since the load may not have begun when the wait starts. A
        // recorded scene name shows that one has finished.
        test.StepUntil([this] { return !scenes().IsLoading() && !loadedScenes.empty(); }, 600);
        // A second load finishing in this half second would be recorded too, and would break the
        // one-element checks of the restart tests.
        test.StepRealSeconds(0.5);
    }

    std::vector<const engine::services::CallRecord*> Calls(std::string_view service,
                                                           std::string_view name) {
        return test.services().calls().Named(service, name);
    }

    engine::testing::TestWorld test;
    Managers::GameConfigABTest* config = nullptr;
    LevelManager* progression = nullptr;
    // Names of the scenes loaded since the last LoadLevel, in order.
    std::vector<std::string> loadedScenes;
    // One entry for each time LevelStarted was raised, so its length also shows that a level
    // started once.
    std::vector<LevelStates> statesAtStart;

    // Set by LoadLevel and good until the next scene load, whoever asks for it.
    Managers::LevelState* state = nullptr;
    Managers::LevelController* referee = nullptr;
    Character::Controllers::PlayerController* player = nullptr;
    GameModePicker* picker = nullptr;
    LevelStartListener* gate = nullptr;
    PauseMenuUI* menu = nullptr;
    PauseMenuOpenButton* pauseButton = nullptr;
};

// The numbered steps build on one another in a single loaded scene, so a failure early on usually
// upsets the later ones.
TEST_F(LevelUiTemplate, ALevelIsPlayedThroughItsInterface) {
    GoToLevel(kLevel);
    LoadLevel(kLevel);
    test.Frame();
    EXPECT_EQ(state->State(), LevelStates::LevelInitialized);
    EXPECT_TRUE(PickerShown());
    EXPECT_FALSE(pauseButton->IsButtonShown());

    // 1. A tap before the picker's buttons arrive does nothing; then the devil.
    engine::ui::Button* devil = picker->m_ImpostorButtonAdFree.Get();
    ASSERT_NE(devil, nullptr);
    // Uses Click directly because this tap is meant to have no effect. Press would demand that it
    // lands.
    test.Click(*devil->GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(Managers::GameMode::Mode(), GameModes::UnSet);
    EXPECT_FALSE(referee->IsReady());
    test.StepRealSeconds(0.4);
    Press(devil);
    EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Imposter);
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::MissionPlayedModeKey), 1);
    // Choosing a role readies the referee and arms the gate but does not start the level; that
    // takes the drag.
    EXPECT_EQ(state->State(), LevelStates::GameModeSet);
    EXPECT_TRUE(referee->IsReady());
    EXPECT_NE(player->Imposter(), nullptr);
    EXPECT_TRUE(gate->IsArmed());
    test.StepRealSeconds(0.5);
    EXPECT_FALSE(PickerShown());

    // 2. A drag starts the level: LevelStarted first, then the state.
    test.services().calls().Clear();
    // The call log was emptied just before, so the calls checked below come from this drag and not
    // from the role choice.
    Drag();
    EXPECT_THAT(statesAtStart, ElementsAre(LevelStates::GameModeSet));
    EXPECT_EQ(state->State(), LevelStates::LevelStarted);
    EXPECT_TRUE(referee->IsStarted());
    EXPECT_TRUE(pauseButton->IsButtonShown());
    // Compared as plain text, so the order of the keys matters as well as their values. Fresh
    // follows from the saved data having been reset.
    const std::string json =
        R"({"LevelType":"Regular","PlayMode":"Imposter","PlayType":"Fresh","ButtonPress":"Imposter"})";
    const auto started = Calls("publisher", "LevelStarted");
    ASSERT_EQ(started.size(), 1u);
    // Level 9 opens the third mission, so the first argument is the text "3" and the second the
    // number 9.
    EXPECT_EQ(started[0]->args[0].AsText(), "3");
    EXPECT_EQ(started[0]->args[1].AsInt(), kLevel);
    EXPECT_EQ(started[0]->args[3].AsText(), json);
    ASSERT_EQ(Calls("publisher", "TagEvent").size(), 1u);
    EXPECT_EQ(Calls("publisher", "TagEvent")[0]->args[0].AsText(), "mission_started");
    const std::vector<std::string> analytics = test.services().calls().Texts("analytics");
    EXPECT_THAT(analytics, ::testing::Contains(R"(analytics.ProgressionEvent("Start", "9"))"));
    // The design event carries one less than the level number: 8 for level 9.
    EXPECT_THAT(analytics, ::testing::Contains(R"(analytics.DesignEvent("Level_Started_8"))"));

    // 3. Focus lost: frozen; focus back: the menu, still frozen.
    test.SetFocus(false);
    // No frame has run since the focus was lost, so the log line and the zero time scale must come
    // from the focus change itself.
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Game Paused: True"));
    EXPECT_EQ(TimeScale(), 0);
    test.Frame();
    test.SetFocus(true);
    // The menu is checked before another frame runs, and the time scale shows that regaining focus
    // does not unfreeze the game.
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(TimeScale(), 0);

    // 4. Resume: time comes back 0.5 s of real time later.
    test.StepRealSeconds(0.6);
    Press(menu->m_ResumeButton.Get());
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_TRUE(pauseButton->IsButtonShown());
    // These two waits bracket the 0.5 s delay: after 0.45 s time is still stopped, after 0.55 s it
    // runs. Real time is needed, as game time stands still at scale 0.
    test.StepRealSeconds(0.45);
    EXPECT_EQ(TimeScale(), 0);
    test.StepRealSeconds(0.1);
    EXPECT_EQ(TimeScale(), 1);

    // The pause button opens the menu again.
    Press(pauseButton->m_PauseButton.Get());
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(pauseButton->IsButtonShown());
    // The level ends: the pause button goes.
    Press(menu->m_ResumeButton.Get());
    // Longer than the 0.5 s delay, so the game is running again when the referee is told directly
    // to end the level.
    test.StepRealSeconds(0.6);
    referee->EndLevel(true);
    EXPECT_FALSE(pauseButton->IsButtonShown());
}

TEST_F(LevelUiTemplate, RestartReloadsTheLevelOnceAsARetry) {
    GoToLevel(kLevel);
    LoadLevel(kLevel);
    PlayAsDevil();
    Press(pauseButton->m_PauseButton.Get());
    test.StepRealSeconds(0.6);
    int resumed = 0;
    // Added just before the restart, so the count covers the restart alone.
    progression->MissionResumedEvent.Add([&] { ++resumed; });
    engine::ui::Button* restart = menu->m_RestartButton.Get();
    Press(restart);
    // Restart gives time back at once, unlike Resume with its delay.
    EXPECT_EQ(TimeScale(), 1);
    // A second restart (the button's listeners run again) loads nothing more.
    restart->Clicked.Raise();
    // Raising Clicked bypasses the touch path, so a hidden or blocked button could not have
    // stopped the second restart. The single scene and single resume below show that it was
    // ignored.
    WaitForLoads();
    EXPECT_THAT(loadedScenes, ElementsAre("Level_09"));
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(progression->CurrentLevelData()->PlayType, LevelManagement::PlayType::Retry);
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), kLevel);
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Error, "refused"));
}

// The progression stays at level 9 while scene 13 is played, so the restart has to reload the
// running scene and not the progression's entry.
TEST_F(LevelUiTemplate, RestartOnAnUntrackedExtraLevelReloadsItsSceneAndKeepsProgress) {
    GoToLevel(kLevel);
    // The extra bonus level: its scene is not the progression's current entry.
    LevelManager::SetPlayingUntrackedLevel(true);
    constexpr int kExtraBonusScene = 13;
    LoadLevel(kExtraBonusScene);
    test.Frame();
    EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Imposter);  // pre-selected
    EXPECT_FALSE(PickerShown());
    Drag();
    ASSERT_EQ(state->State(), LevelStates::LevelStarted);
    // Read after the level has started, so that only changes made by the restart could show. A
    // missing key reads as -1 both times and compares equal.
    const int levelIndex = engine::Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, -1);
    const int completes = engine::Prefs::GetInt(SessionKeys::TotalLevelCompletesKey, -1);
    int resumed = 0;
    progression->MissionResumedEvent.Add([&] { ++resumed; });
    Press(pauseButton->m_PauseButton.Get());
    test.StepRealSeconds(0.6);
    Press(menu->m_RestartButton.Get());
    WaitForLoads();
    EXPECT_THAT(loadedScenes, ElementsAre("Level_13"));
    // A tracked restart raises this event and turns the entry into a Retry. Here neither may
    // happen.
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, -1), levelIndex);
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::TotalLevelCompletesKey, -1), completes);
    EXPECT_EQ(progression->CurrentLevelData()->PlayType, LevelManagement::PlayType::Fresh);
    EXPECT_TRUE(LevelManager::IsPlayingUntrackedLevel());
}

TEST_F(LevelUiTemplate, EverySampleLevelOpensWithThePickerShownOrTheRolePreSelected) {
    // With isMetaSimplified on, only the bonus levels dictate the role.
    for (int level = 1; level <= 16; ++level) {
        // Adds the level number to the message of a failure inside the loop.
        SCOPED_TRACE(level);
        // All sixteen levels share one world, so the role chosen for a bonus level must be cleared
        // before the next level opens.
        ResetProcessState();
        GoToLevel(level);
        // Makes sure that the scene loaded by index is also the progression's entry.
        ASSERT_EQ(progression->CurrentLevelData()->m_BuildIndex, level);
        LoadLevel(level);
        test.Frame();
        const bool preSelected = level == 11 || level == 13;
        EXPECT_NE(state->State(), LevelStates::LevelStarted);
        EXPECT_EQ(PickerShown(), !preSelected);
        // The gate is armed only once a role is known. Level 11 opens armed with no picker, level
        // 12 with the picker and the gate unarmed.
        EXPECT_EQ(gate->IsArmed(), preSelected);
        if (preSelected) {
            EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Imposter);
        }
        EXPECT_FALSE(pauseButton->IsButtonShown());
        EXPECT_FALSE(menu->IsVisible());
    }
    // The template reads cleanly and its panels find everything they need.
    for (const std::string& line : test.log().Texts(engine::LogLevel::Error)) {
        // The log is read after the loop and so covers the whole sweep. Error lines that mention
        // none of these names are let through.
        for (const char* ours : {"LevelUI", "UIPanel", "GameModePicker", "GameModePreview",
                                 "LevelStartListener", "PauseMenu", "Role picker"}) {
            EXPECT_EQ(line.find(ours), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace Corvale::UI::Testing

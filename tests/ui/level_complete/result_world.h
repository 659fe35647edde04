/*
 * Puts up a running session (game controller, scene loader, gem wallet, level manager) without any
 * level, then lets a test place a level and its result screens on top. After construction a test
 * picks a position and a balance, then loads the sample level or builds the bare one; the screen
 * and referee accessors dereference what that step creates, so they must come after it. The mode
 * and start helpers then drive the level. What the game did is read back from recorded scene
 * names, exit times, service calls and error lines. Much of the game's state is process-wide, so
 * it is reset both before set-up and at destruction.
 */
#pragma once
// A world for the result screens: a 1080 x 1920 screen; the application
// object with the remote switches the boot forces (adsBefore and
// nonPersistentHealth on), the scene loader and the gem wallet, all kept
// across loads; a progression built in code whose levels all play the sample
// scene scenes/Level_02.json (build index 2); and per level either that scene
// or a bare level (level state, settings, referee, audio) given the gem label
// and the result screens from their templates, as the scene carries them.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "characters/controllers/player_controller.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/environment/gem.h"
#include "core/environment/gem_data.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/input/input_controller.h"
#include "core/level_management/crewmate_player_facts.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/scene_loader.h"
#include "core/managers/settings.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/screen_settings.h"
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
#include "tests/support/level_part.h"
#include "tests/support/process_state.h"
#include "ui/gems/gem_label.h"
#include "ui/level_complete/level_complete_ui.h"
#include "ui/level_complete/level_failed_ui.h"
#include "ui/level_complete/mission_level_completed_ui.h"
#include "ui/level_complete/result_companions.h"

namespace Corvale::UI::resulttest {

using LevelManagement::LevelManager;
using LevelManagement::LevelType;
using Managers::GameModes;
using Managers::LevelStates;

// One soft-currency credit: amount, source tag.
using Credit = std::tuple<int, std::string>;

class ResultWorld {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kScene = "scenes/Level_02.json";
    static constexpr const char* kScreens = "templates/LevelCompleteUI.json";
    static constexpr const char* kLabel = "templates/GemLabel.json";
    // Credits() drops whatever carries this tag, so code under test must not use it for a credit
    // that a test wants to see.
    static constexpr const char* kSetUpSource = "test";

    // `missions` holds the number of levels of each mission of the one world.
    explicit ResultWorld(std::vector<int> missions = {2, 2}) {
        // Has to come first: the steps below fill the process-wide singletons again.
        Reset();
        test.input().SetScreen(kWidth, kHeight, 400);
        test.world().System<engine::ScreenSettings>().SetSize(kWidth, kHeight);
        AssetSingletons::GameLayerMasks::OnStartup();
        engine::AssetStore& assets = test.world().System<engine::AssetStore>();
        // The flags are set before the pointer is moved into the store; afterwards the object is
        // reachable only through the reference that Add returns, which is why config is taken from
        // there.
        auto made = std::make_unique<Managers::GameConfigABTest>();
        made->adsBefore = true;
        made->nonPersistentHealth = true;
        config = &static_cast<Managers::GameConfigABTest&>(
            assets.Add("test/results-config", std::move(made)));
        // Needs config to be assigned already, as the level manager is given that pointer.
        InstallProgression(missions);
        test.Build([&](engine::World& w) {
            engine::GameObject& application = w.CreateGameObject("GameController");
            application.AddComponent<Managers::GameController>(
                [&](Managers::GameController& c) { c.m_GameConfig = config; });
            // Loading a level scene replaces the scene's objects; marking this one and the loader
            // to be kept lets the session outlive LoadSampleLevel.
            w.KeepAcrossLoads(application);
            engine::GameObject& loaderObject = w.CreateGameObject("SceneLoader");
            loaderObject.AddComponent<Managers::SceneLoader>();
            w.KeepAcrossLoads(loaderObject);
            Corvale::Testing::AddGemWallet(w, 4);
        });
        test.Frame();
        // Added after the first frame, so loaded lists only scenes that come in once set-up is
        // over. The handler holds this.
        scenes().SceneLoaded.Add(
            [this](const engine::SceneInfo& scene) { loaded.push_back(scene.name); });
    }
    ~ResultWorld() { Reset(); }
    // The scene handler and the exit hook capture this, so a copy would share callbacks that write
    // into the first object. Deleting the copy also rules out an implicit move.
    ResultWorld(const ResultWorld&) = delete;
    ResultWorld& operator=(const ResultWorld&) = delete;

    // Touches process-wide state only, no member, hence static. In the destructor it runs while
    // test still exists, because members are destroyed after the destructor body.
    static void Reset() {
        Corvale::Testing::ResetLevelProcessState();
        Managers::Settings::ResetForTests();
        Utilities::AdsController::ResetForTests();
        LevelManagement::CrewmatePlayerFacts::Clear();
        LevelManager::SetPlayingUntrackedLevel(false);
        ResultCompanions::ResetForTests();
    }

    engine::SceneManager& scenes() { return test.world().System<engine::SceneManager>(); }
    // Valid from InstallProgression on, which asserts that the instance is the one it made.
    LevelManager& Levels() { return *LevelManager::Instance(); }
    Environment::GemManager& Wallet() { return *Environment::GemManager::Instance(); }

    // The saved and in-memory position at level `number` of the progression.
    void GoToLevel(int number, LevelType type = LevelType::Regular) {
        // Order matters: the old save is wiped, the wanted position is written, and Initialize
        // then takes it up. The assertion on CurrentLevelNumber proves that the in-memory position
        // followed the saved one.
        Levels().ResetSavedData();
        auto info = Levels().GetMissionInfo(number);
        // A failed ASSERT returns from this helper only; the calling test runs on, with the saved
        // data already reset, unless it checks for fatal failures itself.
        ASSERT_TRUE(info.has_value()) << number;
        Levels().SetMissionInfo(*info);
        Levels().Initialize();
        ASSERT_EQ(LevelManager::CurrentLevelNumber(), number);
        // Set after Initialize, since only then is the current level's data that of the wanted
        // level.
        Levels().CurrentLevelData()->m_LevelType = type;
    }

    // The wallet at `balance` (the set-up's own credits are tagged "test").
    void SetBalance(int balance) {
        // Read once, so at most one of the two branches runs. With 30 in the wallet,
        // SetBalance(100) adds 70, SetBalance(10) deducts 20, and SetBalance(30) makes no wallet
        // change at all.
        const int now = Wallet().TotalGem();
        if (balance > now) Wallet().AddGemsToAccount(balance - now, kSetUpSource);
        if (balance < now) Wallet().DeductGemFromAccount(now - balance, kSetUpSource);
    }

    // The sample scene, with its gem label and result screens; one frame.
    void LoadSampleLevel() {
        ASSERT_TRUE(test.LoadScene(kScene));
        // The screens join before the frame runs, so they and the scene's own objects go through
        // that frame together.
        AddScreens();
        test.Frame();
        ASSERT_NE(Managers::LevelController::Instance(), nullptr);
        // Drops the load made here, so that a later look at loaded shows only what the test itself
        // set off.
        loaded.clear();
    }

    // Error lines about the result screens and their parts.
    std::vector<std::string> ScreenErrors() {
        std::vector<std::string> errors;
        for (const std::string& line : test.log().Texts(engine::LogLevel::Error)) {
            // Matching is by substring anywhere in the line. The break keeps a line that names
            // several parts, such as LevelFailedUI and UIPanel, from being listed twice.
            for (const char* part : {"LevelCompleteUI", "MissionLevelCompletedUI", "LevelFailedUI",
                                     "GemCollectSpawner", "UIPanel", "AdsLoadedIndicator",
                                     "GemLabel", "Result screens"}) {
                if (line.find(part) != std::string::npos) {
                    errors.push_back(line);
                    break;
                }
            }
        }
        return errors;
    }

    // A level without characters: state, settings, referee and audio; then
    // the label and the screens; one frame.
    void BuildBareLevel(bool bonus = false) {
        // Level parts come before the screens, the same order as in LoadSampleLevel. This way
        // loads no scene of its own and leaves loaded as it was.
        test.Build([&](engine::World& w) {
            w.CreateGameObject("LevelState").AddComponent<Managers::LevelState>();
            w.CreateGameObject("LevelSpecifics")
                .AddComponent<Environment::LevelSpecifics>(
                    [&](Environment::LevelSpecifics& s) { s.m_IsBonusLevel = bonus; });
            w.CreateGameObject("LevelController").AddComponent<Managers::LevelController>();
            w.CreateGameObject("AudioController").AddComponent<Managers::AudioController>();
        });
        AddScreens();
        test.Frame();
    }

    void Ready(GameModes role) {
        Managers::GameMode::SetMode(role);
        test.Frame();
    }
    // Needs a level to be present, because the LevelState instance is dereferenced unchecked.
    void Start() {
        Managers::LevelState::Instance()->SetState(LevelStates::LevelStarted);
        test.Frame();
    }

    Managers::LevelController& Referee() { return *Managers::LevelController::Instance(); }
    // root is null until AddScreens has run. Complete and Failed search below it, whereas PerLevel
    // goes through its own singleton.
    LevelCompleteUI& Complete() { return *root->GetComponentInChildren<LevelCompleteUI>(true); }
    MissionLevelCompletedUI& PerLevel() { return *MissionLevelCompletedUI::Instance(); }
    LevelFailedUI& Failed() { return *root->GetComponentInChildren<LevelFailedUI>(true); }

    // Asks the canvas object's own active flag and not its ancestors', so a canvas under an
    // inactive parent still counts as on. A panel without a canvas counts as off.
    static bool CanvasOn(const UIPanel& panel) {
        const engine::ui::Canvas* canvas = panel.m_Canvas.Get();
        return canvas && canvas->gameObject().ActiveSelf() && canvas->Enabled();
    }
    // Unlike CanvasOn this asks the whole hierarchy. The scale limit excludes a button that is
    // still growing, say at 0.6, or scaled away to 0; alpha is not looked at. A null button counts
    // as not shown.
    static bool Shown(const engine::ui::Button* button) {
        return button && button->gameObject().ActiveInHierarchy() &&
               button->transform().LocalScale().x > 0.99f;
    }

    // Taps the button's centre; false when it is not on screen.
    bool Tap(const engine::ui::Button* button) {
        if (!button) return false;
        const auto* rect = button->GetComponent<engine::ui::RectTransform>();
        // A button without a rectangle gives false as well; otherwise the answer is that of the
        // simulated click.
        return rect && test.Click(*rect);
    }

    // Credits of the wallet other than the set-up's.
    std::vector<Credit> Credits() {
        std::vector<Credit> credits;
        // Argument 0 is the amount and argument 2 the source. After credits of 100 tagged "test"
        // and 25 tagged "win" the result is the single pair (25, "win"), in the order of the
        // recorded calls.
        for (const auto* call : test.services().calls().Named("publisher", "SoftCurrencyIncome")) {
            const std::string source = call->args.at(2).AsText();
            if (source != kSetUpSource) credits.emplace_back(call->args.at(0).AsInt(), source);
        }
        return credits;
    }
    // Filters nothing, so calls made by the set-up helpers show up here too.
    std::vector<std::string> Texts(std::string_view service, std::string_view name) {
        std::vector<std::string> texts;
        for (const auto* call : test.services().calls().Named(service, name)) {
            texts.push_back(call->Text());
        }
        return texts;
    }
    // Unscaled, so it moves on while the time scale is 0. exits uses the same clock and can be
    // subtracted from it.
    double RealTime() const { return test.clock().UnscaledTime(); }

    // Records the real time of every player exit; the exit completes at once.
    void FollowExits() {
        // Replaces a process-wide hook that holds this world. Calling done inside the hook lets
        // the caller's next step run within the same call; done may be empty, hence the check.
        ResultCompanions::ExitPlayer = [this](ResultCompanions::Done done) {
            exits.push_back(RealTime());
            if (done) done();
        };
    }

    engine::testing::TestWorld test;
    // Owned by the asset store. The game controller and the level manager were given this same
    // object, so a flag changed here is changed for both.
    Managers::GameConfigABTest* config = nullptr;
    // Owned by the world and set anew by AddScreens for each level.
    engine::GameObject* root = nullptr;
    std::vector<std::string> loaded;
    // Stays empty unless FollowExits was called.
    std::vector<double> exits;

private:
    void AddScreens() {
        // If this assertion fails the helper returns early and root keeps its earlier value, null
        // or the screens of a previous level.
        ASSERT_NE(Corvale::Testing::LevelPart<GemLabel>(test.world(), kLabel), nullptr);
        root = Corvale::Testing::LevelPart<LevelCompleteUI>(test.world(), kScreens);
        ASSERT_NE(root, nullptr);
    }

    void InstallProgression(const std::vector<int>& missions) {
        engine::AssetStore& assets = test.world().System<engine::AssetStore>();
        auto collection = std::make_unique<LevelManagement::LevelCollection>();
        LevelManagement::WorldData world;
        // Counts on across missions while the inner index restarts. With missions {2, 2}, mission
        // 0 gets global levels 0 and 1, and mission 1 gets 2 and 3 with local indexes 0 and 1.
        int global = 0;
        for (size_t m = 0; m < missions.size(); ++m) {
            LevelManagement::MissionData mission;
            mission.m_MissionIndex = static_cast<int>(m);
            // Equal to the local index because there is just one world.
            mission.m_MissionIndexGlobal = static_cast<int>(m);
            for (int l = 0; l < missions[m]; ++l) {
                LevelManagement::LevelData level;
                level.m_LevelIndex = l;
                level.m_GlobalLevelIndex = global++;
                level.m_BuildIndex = kBuildIndex;
                // push_back copies, so a level must be complete before it enters its mission, and
                // a mission before it enters the world.
                mission.m_AllLevels.push_back(level);
            }
            world.m_AllMissions.push_back(mission);
        }
        collection->m_AllWorlds.push_back(world);
        // collection is empty after the move; the manager must refer to the stored object through
        // this reference.
        auto& made = static_cast<LevelManagement::LevelCollection&>(
            assets.Add("test/results-levels", std::move(collection)));
        auto manager = std::make_unique<LevelManager>();
        manager->m_LevelCollections.emplace_back(&made);
        manager->m_StartLoopingFrom = 0;
        manager->m_GameConfig = engine::Ref<Managers::GameConfigABTest>(config);
        // Instance() has to find the manager under this path; the assertion at the end checks that
        // it returns this very object.
        auto& levels = static_cast<LevelManager&>(
            assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        levels.Initialize();
        ASSERT_EQ(LevelManager::Instance(), &levels);
    }
};

}  // namespace Corvale::UI::resulttest

/*
 * Gives UI tests a running world whose levels can be replaced within one test. The constructor
 * installs what lasts for the whole test, GoToLevel chooses the progression's level, and
 * BuildLevel then swaps the level scene and runs its first frame. The builders assemble each panel
 * from plain objects and leave borrowed pointers in the fixture, through which tests drive input
 * and read results. Those pointers belong to the current level scene, so they must be read again
 * after each BuildLevel. Time moves only when a helper or the test steps it.
 */
#pragma once
// A level scene for the role picker, the start gate and the pause menu, built
// in code: the progression (one world of five missions of five levels,
// installed as the game's LevelManager), the application object with its
// configuration (freeRole on, as the boot forces it) and a persistent scene
// loader, then per level a scene of its own with the level state, the level
// settings, optionally a level controller, and the interface panels.
//
// The screen is 1000 x 1000 pixels at 100 dpi with unscaled canvases, so
// interface units are pixels. Boxes are placed by their lower-left corner.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/scene_loader.h"
#include "core/seams/role_picker_events.h"
#include "core/utilities/ads_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/rect.h"
#include "engine/random/random.h"
#include "engine/random/scripted_generator.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/prefs.h"
#include "engine/services/services.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_region.h"
#include "tests/core/level_management/progression_fixture.h"
#include "ui/pause/pause_menu_open_button.h"
#include "ui/pause/pause_menu_ui.h"
#include "ui/role_picker/game_mode_picker.h"
#include "ui/role_picker/game_mode_preview.h"
#include "ui/role_picker/random_role_memory.h"
#include "ui/start_gate/level_start_listener.h"
#include "ui/widgets/viggnette.h"

namespace Corvale::UI::Testing {

using LevelManagement::LevelType;
using Managers::GameModes;
using Managers::LevelStates;

// What one level scene holds.
struct LevelSetup {
    std::string sceneName = "Level_Test";
    int buildIndex = -1;
    bool tutorial = false;
    // Copied to the level settings whether or not tutorial is set.
    GameModes tutorialRole = GameModes::UnSet;
    // Sets the flag in the level settings only. A test that also needs the progression to see a
    // bonus level passes LevelType::Bonus to GoToLevel.
    bool bonus = false;
    // Without it referee stays null and nothing marks the level as started or completed on a
    // controller.
    bool levelController = false;
    bool picker = true;
    bool preview = false;
    bool gate = true;
    bool pause = false;
};

class LevelUiTest : public ::testing::Test {
protected:
    static constexpr float kScreen = 1000;
    static constexpr float kDpi = 100;
    // Used for each of the five missions, so the progression holds 5 x 5 = 25 levels.
    static constexpr int kLevelsPerMission = 5;
    // SetPanel gives these two durations to each panel it wires. WaitForPicker is derived from
    // kIn, so changing it here keeps that wait long enough.
    static constexpr float kIn = 0.3f;
    static constexpr float kOut = 0.2f;
    static constexpr float kTutorialDelay = 1;
    static constexpr float kBlink = 1.2f;

    // The order matters: static state is cleared before anything is built, the configuration
    // exists before the manager and the GameController that point at it, and the manager is
    // initialized before the world gets its objects.
    LevelUiTest() {
        ResetProcessState();
        test.input().SetScreen(kScreen, kScreen, kDpi);
        auto made = std::make_unique<Managers::GameConfigABTest>();
        made->freeRole = true;
        // The asset store takes ownership and returns a general reference, so the cast recovers
        // the type just added. The fixture keeps only a borrowed pointer, which tests may use to
        // change settings between levels.
        config = &static_cast<Managers::GameConfigABTest&>(
            progression.assets.Add("test/ui-config", std::move(made)));
        auto manager = std::make_unique<LevelManagement::LevelManager>();
        manager->m_LevelCollections.emplace_back(
            &progression.MakeCollection({{kLevelsPerMission, kLevelsPerMission, kLevelsPerMission,
                                          kLevelsPerMission, kLevelsPerMission}}));
        manager->m_GameConfig = config;
        levels = &static_cast<LevelManagement::LevelManager&>(
            progression.assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        levels->Initialize();
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController")
                .AddComponent<Managers::GameController>(
                    [&](Managers::GameController& c) { c.m_GameConfig = config; });
            engine::GameObject& loaderObject = w.CreateGameObject("SceneLoader");
            loader = &loaderObject.AddComponent<Managers::SceneLoader>();
            // The loader must outlive the level scenes that EndLevel unloads, so that the loader
            // pointer stays valid from level to level.
            w.KeepAcrossLoads(loaderObject);
        });
        scenes().SceneLoaded.Add(
            [this](const engine::SceneInfo& scene) { loadedScenes.push_back(scene.name); });
    }

    // Runs while the members, and so the world, still exist. Clearing here as well as in the
    // constructor keeps this test's static state from reaching tests that do not use this fixture.
    ~LevelUiTest() override { ResetProcessState(); }

    // Covers state held outside the world, which a new fixture object would otherwise inherit from
    // the test before it in the same process.
    static void ResetProcessState() {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
        Utilities::AdsController::ResetForTests();
        RandomRoleMemory::ResetForTests();
        LevelManagement::LevelManager::SetPlayingUntrackedLevel(false);
    }

    engine::World& world() { return test.world(); }
    engine::SceneManager& scenes() { return world().System<engine::SceneManager>(); }
    engine::services::Services& services() { return engine::services::Services::Current(); }

    // The progression at level `number` (played fresh up to it), of `type`.
    void GoToLevel(int number, LevelType type = LevelType::Regular) {
        // Saved progress goes first, so a loop over cases can call this repeatedly and each case
        // starts from the same point. A failed assertion here returns from this helper only; the
        // calling test goes on.
        levels->ResetSavedData();
        auto info = levels->GetMissionInfo(number);
        ASSERT_TRUE(info.has_value()) << number;
        levels->SetMissionInfo(*info);
        levels->Initialize();
        ASSERT_EQ(LevelManagement::LevelManager::CurrentLevelNumber(), number);
        // Written last, on the level data that is current after Initialize. Setting it earlier
        // could mark the data of a different level.
        levels->CurrentLevelData()->m_LevelType = type;
    }

    // Ends the current level scene (if any) and builds a new one; its first
    // frame runs (the start hooks).
    void BuildLevel(const LevelSetup& setup = {}) {
        // Makes repeated calls safe to loop over: the former level is gone before its successor
        // exists, and on the first call there is nothing to end.
        EndLevel();
        levelScene = world().CreateScene(setup.sceneName, setup.buildIndex);
        // CreateGameObject is given no scene, so the new scene is made active before anything is
        // built. EndLevel relies on the objects being in it.
        world().SetActiveScene(levelScene);
        // A panel left out of this setup must read as null rather than point into the unloaded
        // scene. Only the main panel pointers are cleared; the widget pointers, such as region or
        // resume, are meaningful only when their panel is in the setup.
        picker = nullptr;
        preview = nullptr;
        gate = nullptr;
        menu = nullptr;
        pauseButton = nullptr;
        test.Build([&](engine::World& w) {
            // The level state and the settings are built for every level, ahead of the panels.
            levelState = &w.CreateGameObject("LevelState").AddComponent<Managers::LevelState>();
            specifics = &w.CreateGameObject("LevelSpecifics")
                             .AddComponent<Environment::LevelSpecifics>(
                                 [&](Environment::LevelSpecifics& s) {
                                     s.m_IsTutorialLevel = setup.tutorial;
                                     s.m_TutorialType = setup.tutorialRole;
                                     s.m_IsBonusLevel = setup.bonus;
                                 });
            if (setup.levelController) {
                referee = &w.CreateGameObject("LevelController")
                               .AddComponent<Managers::LevelController>();
            }
            engine::GameObject& ui = w.CreateGameObject("LevelUI");
            if (setup.gate) MakeGate(ui.transform());
            if (setup.preview) MakePreview(ui.transform());
            if (setup.picker) MakePicker(ui.transform());
            if (setup.pause) {
                MakePauseButton(ui.transform());
                MakePauseMenu(ui.transform());
            }
        });
        // Stands in for the controller's own reaction to state changes. It is attached before the
        // first frame, so a change made by a start hook is also noted.
        if (referee) {
            // The referee's own bookkeeping of the start and the end.
            levelState->LevelStateChanged.Add(*referee, [this](LevelStates state) {
                if (state == LevelStates::LevelStarted) referee->SetIsStarted(true);
                if (state == LevelStates::LevelCompleted) referee->SetIsCompleted(true);
            });
        }
        // One pick is recorded twice: picked hears the picker's own event, announced the static
        // event behind the seam. The static event outlives the picker, so its handler is added
        // with the picker as owner.
        if (picker) {
            picker->GameModePicked.Add([this](GameModes mode) { picked.push_back(mode); });
            Seams::RolePickerEvents::GameModePicked.Add(
                *picker, [this](GameModes mode) { announced.push_back(mode); });
        }
        test.Frame();
    }

    void EndLevel() {
        // Having no level is normal, as on the first BuildLevel, and a second EndLevel in a row
        // does nothing.
        if (levelScene < 0) return;
        world().UnloadScene(levelScene);
        levelScene = -1;
        // BuildLevel assigns referee only when a controller is asked for and then tests it for
        // null, so a stale pointer here would be used by the next level.
        referee = nullptr;
        test.Frame();
    }

    // The picker shown and its buttons listening.
    void WaitForPicker() { test.StepRealSeconds(kIn + 0.1); }

    // Taps the button; the test fails when it is not on screen.
    void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        // The tap goes through the input system at the button's rectangle, not straight to its
        // handler, so a hidden button is reported instead of silently working.
        ASSERT_TRUE(test.Click(*button->GetComponent<engine::ui::RectTransform>()))
            << button->Name() << " is not on screen";
    }

    // A finger dragged across the middle of the screen.
    void Drag() {
        // Press, move and release each get a frame of their own, so the game sees three separate
        // steps. The finger travels 100 pixels, one inch at 100 dpi. Tests that count time closely
        // must allow for the three frames this takes.
        test.input().PressTouch(0, {500, 500});
        test.Frame();
        test.input().MoveTouch(0, {500, 600});
        test.Frame();
        test.input().ReleaseTouch(0);
        test.Frame();
    }

    // Needs a built level: levelState is null before the first BuildLevel and stale after
    // EndLevel.
    LevelStates State() const { return levelState->State(); }

    // The next chance rolls: true passes CheckProbability(0.5) (Crewmate).
    void ScriptDraws(std::initializer_list<bool> crewmate) {
        // Draws are used in the order pushed: {true, false} queues 0 and then 99, so the first
        // even chance passes and the second fails.
        for (bool c : crewmate) draws.PushInts({c ? 0 : 99});
    }

    std::vector<const engine::services::CallRecord*> Calls(std::string_view service,
                                                           std::string_view name) {
        // Reads the log of the current services. The records are borrowed from it, so use them at
        // once rather than keeping them.
        return services().calls().Named(service, name);
    }
    // Keeps only the second argument of each logged call, as text.
    std::vector<std::string> ErrorEvents() {
        std::vector<std::string> texts;
        for (const auto* call : Calls("analytics", "ErrorEvent")) {
            texts.push_back(call->args.at(1).AsText());
        }
        return texts;
    }

    // Builders --------------------------------------------------------------

    engine::GameObject& Object(const std::string& name, engine::Transform& parent) {
        return world().CreateGameObject(name, &parent);
    }

    // A rectangle of `box` in the parent's units.
    engine::ui::RectTransform& Rect(engine::GameObject& object, engine::Rect box) {
        // With both anchors and the pivot at zero, the anchored position is the lower-left corner
        // measured from the parent's, and the size delta is the full size. {300, 200, 400, 100}
        // covers x 300 to 700 and y 200 to 300.
        return object.AddComponent<engine::ui::RectTransform>([&](engine::ui::RectTransform& r) {
            r.m_AnchorMin = engine::Vec2::Zero();
            r.m_AnchorMax = engine::Vec2::Zero();
            r.m_Pivot = engine::Vec2::Zero();
            r.m_AnchoredPosition = {box.x, box.y};
            r.m_SizeDelta = {box.width, box.height};
        });
    }
    // A fixed size, not a stretch: it fills the screen only under a parent whose corner is at the
    // origin, as all its callers arrange.
    engine::ui::RectTransform& FullScreen(engine::GameObject& object) {
        return Rect(object, {0, 0, kScreen, kScreen});
    }
    // The orders passed by the builders decide the stacking: gate 0, preview 30, picker 40, pause
    // button 50, pause menu 60. A new panel needs a number that fits between them.
    engine::ui::Canvas& Canvas(engine::GameObject& object, int order) {
        FullScreen(object);
        return object.AddComponent<engine::ui::Canvas>(
            [&](engine::ui::Canvas& c) { c.m_SortingOrder = order; });
    }
    engine::ui::Button& MakeButton(const std::string& name, engine::Transform& parent,
                                   engine::Rect box, bool active = true) {
        engine::GameObject& object = Object(name, parent);
        // Set before the components are added, so a button that starts hidden has no moment in
        // which it is active and complete.
        object.SetActive(active);
        Rect(object, box);
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }
    // A template because the panels are wired through equally named fields. It needs both the
    // canvas and the body to exist already.
    template <typename Panel>
    void SetPanel(Panel& p, engine::ui::Canvas& canvas, engine::ui::CanvasGroup& body) {
        p.m_Canvas = engine::Ref<engine::ui::Canvas>(&canvas);
        p.m_Panel = engine::Ref<engine::ui::CanvasGroup>(&body);
        p.m_AnimateInDuration = kIn;
        p.m_AnimateOutDuration = kOut;
    }

    void MakePicker(engine::Transform& parent) {
        // The component sits on the holder and the canvas on a child, so switching the canvas
        // object off hides the picker without switching the component off. The other panels are
        // laid out the same way.
        engine::GameObject& holder = Object("GameModePicker", parent);
        engine::GameObject& canvasObject = Object("PickerCanvas", holder.transform());
        engine::ui::Canvas& canvas = Canvas(canvasObject, 40);
        engine::GameObject& vignetteObject = Object("Vignette", canvasObject.transform());
        FullScreen(vignetteObject);
        // The vignette covers the whole screen, so it must not catch touches meant for what lies
        // around it.
        vignetteObject.AddComponent<engine::ui::Image>(
            [](engine::ui::Image& i) { i.m_RaycastTarget = false; });
        vignette = &vignetteObject.AddComponent<Viggnette>();
        engine::GameObject& bodyObject = Object("Body", canvasObject.transform());
        FullScreen(bodyObject);
        auto& body = bodyObject.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& panelObject = Object("ButtonPanel", bodyObject.transform());
        // Holds three buttons 300 wide at x 0, 350 and 700: gaps of 50, with the last ending at
        // 1000, the screen's edge.
        buttonPanel = &Rect(panelObject, {0, 0, kScreen, 300});
        engine::Transform& row = panelObject.transform();
        protector = &MakeButton("Protector", row, {0, 0, 300, 300});
        // Each ad-free button shares the box of its ordinary twin and starts inactive. Only one of
        // a pair should be active, or a tap at that place would have two candidates.
        protectorFree = &MakeButton("ProtectorFree", row, {0, 0, 300, 300}, false);
        devil = &MakeButton("Devil", row, {350, 0, 300, 300});
        devilFree = &MakeButton("DevilFree", row, {350, 0, 300, 300}, false);
        random = &MakeButton("Random", row, {700, 0, 300, 300});
        // Added last, since its references need the finished buttons, panel and vignette.
        picker = &holder.AddComponent<GameModePicker>([&](GameModePicker& p) {
            SetPanel(p, canvas, body);
            p.m_CrewmateModeButton = engine::Ref<engine::ui::Button>(protector);
            p.m_CrewmateModeButtonAdFree = engine::Ref<engine::ui::Button>(protectorFree);
            p.m_ImpostorButton = engine::Ref<engine::ui::Button>(devil);
            p.m_ImpostorButtonAdFree = engine::Ref<engine::ui::Button>(devilFree);
            p.m_RandomModeButton = engine::Ref<engine::ui::Button>(random);
            p.m_RandomModeButtonBreath = true;
            p.m_ButtonPanelRect = engine::Ref<engine::ui::RectTransform>(buttonPanel);
            p.m_ButtonPunchDuration = 0.5f;
            p.m_ButtonPunchSBaseDelay = 1;
            p.m_ButtonBreathInterval = 1.5f;
            p.m_Viggnette = engine::Ref<Viggnette>(vignette);
            p.m_VignetteColor = {0, 0, 0, 0.6f};
        });
    }

    // Borrowed pointers to the parts of one banner that tests compare. The same three parts exist
    // for each role, so a test can loop over the sets.
    struct BannerSet {
        engine::ui::CanvasGroup* panel = nullptr;
        engine::ui::RectTransform* text = nullptr;
        engine::ui::Image* background = nullptr;
    };

    BannerSet MakeBanner(const std::string& name, engine::Transform& parent) {
        engine::GameObject& panelObject = Object(name, parent);
        // Banners start switched off; it is up to the preview to turn on the chosen one.
        panelObject.SetActive(false);
        FullScreen(panelObject);
        BannerSet set;
        set.panel = &panelObject.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& background = Object(name + "Background", panelObject.transform());
        FullScreen(background);
        set.background = &background.AddComponent<engine::ui::Image>(
            [](engine::ui::Image& i) { i.m_RaycastTarget = false; });
        engine::GameObject& text = Object(name + "Text", panelObject.transform());
        // 800 wide from x 100, which leaves 100 on either side. No text component is needed, as
        // the tests read only this rectangle's scale.
        set.text = &Rect(text, {100, 600, 800, 200});
        return set;
    }

    void MakePreview(engine::Transform& parent) {
        engine::GameObject& holder = Object("GameModePreview", parent);
        engine::GameObject& canvasObject = Object("PreviewCanvas", holder.transform());
        engine::ui::Canvas& canvas = Canvas(canvasObject, 30);
        engine::GameObject& bodyObject = Object("Body", canvasObject.transform());
        FullScreen(bodyObject);
        auto& body = bodyObject.AddComponent<engine::ui::CanvasGroup>();
        // All three banners are full-screen siblings under one body, so they overlap and rely on
        // the preview to show one at a time.
        imposterBanner = MakeBanner("Imposter", bodyObject.transform());
        crewmateBanner = MakeBanner("Crewmate", bodyObject.transform());
        bonusBanner = MakeBanner("Bonus", bodyObject.transform());
        preview = &holder.AddComponent<GameModePreview>([&](GameModePreview& p) {
            SetPanel(p, canvas, body);
            p.m_ImposterPreviewPanel = engine::Ref<engine::ui::CanvasGroup>(imposterBanner.panel);
            p.m_ImposterTextPanel = engine::Ref<engine::ui::RectTransform>(imposterBanner.text);
            p.m_ImposterBackground = engine::Ref<engine::ui::Image>(imposterBanner.background);
            p.m_CrewmatePreviewPanel = engine::Ref<engine::ui::CanvasGroup>(crewmateBanner.panel);
            p.m_CrewmateTextPanel = engine::Ref<engine::ui::RectTransform>(crewmateBanner.text);
            p.m_CrewmateBackground = engine::Ref<engine::ui::Image>(crewmateBanner.background);
            p.m_BonusPreviewPanel = engine::Ref<engine::ui::CanvasGroup>(bonusBanner.panel);
            p.m_BonusTextPanel = engine::Ref<engine::ui::RectTransform>(bonusBanner.text);
            p.m_BonusBackground = engine::Ref<engine::ui::Image>(bonusBanner.background);
        });
    }

    void MakeGate(engine::Transform& parent) {
        engine::GameObject& holder = Object("LevelStartListener", parent);
        engine::GameObject& canvasObject = Object("GateCanvas", holder.transform());
        // The lowest order of the panels: the touch region fills the screen, and anything shown
        // above it should get its touches first.
        engine::ui::Canvas& canvas = Canvas(canvasObject, 0);
        engine::GameObject& regionObject = Object("TouchRegion", canvasObject.transform());
        FullScreen(regionObject);
        // Spans the whole screen, so the path of Drag through the middle always lies within it.
        region = &regionObject.AddComponent<engine::ui::TouchRegion>();
        engine::GameObject& bodyObject = Object("Hint", canvasObject.transform());
        FullScreen(bodyObject);
        // Authored hidden: the hint shows its body when it starts.
        auto& body = bodyObject.AddComponent<engine::ui::CanvasGroup>(
            [](engine::ui::CanvasGroup& g) { g.m_Alpha = 0; });
        engine::GameObject& textObject = Object("DragText", bodyObject.transform());
        Rect(textObject, {300, 200, 400, 100});
        dragText = &textObject.AddComponent<engine::Text>([](engine::Text& t) {
            t.m_Text = "Drag to Move";
            // The text lies over the region and must let touches through to it.
            t.m_RaycastTarget = false;
        });
        engine::GameObject& handObject = Object("Hand", bodyObject.transform());
        // Tests only ask whether this is enabled, so it gets neither a rectangle nor an animation.
        hand = &handObject.AddComponent<engine::Animator>();
        gate = &holder.AddComponent<LevelStartListener>([&](LevelStartListener& g) {
            SetPanel(g, canvas, body);
            g.m_GameStartTouchRegion = engine::Ref<engine::ui::TouchRegion>(region);
            g.m_DragText = engine::Ref<engine::Text>(dragText);
            // Low and high alpha of the blink, which the hint test checks against.
            g.m_DragTextOpacity = {0, 0.8f};
            g.m_DragTextBlinkDuration = kBlink;
            g.m_TutorialDelay = kTutorialDelay;
            g.m_Animation = engine::Ref<engine::Animator>(hand);
        });
    }

    void MakePauseButton(engine::Transform& parent) {
        engine::GameObject& holder = Object("PauseMenuOpenButton", parent);
        engine::GameObject& canvasObject = Object("PauseButtonCanvas", holder.transform());
        engine::ui::Canvas& canvas = Canvas(canvasObject, 50);
        // 880 + 100 = 980, so the button keeps 20 pixels from the top and right edges, clear of
        // the finger path in Drag.
        pauseButtonButton = &MakeButton("Pause", canvasObject.transform(), {880, 880, 100, 100});
        pauseButton = &holder.AddComponent<PauseMenuOpenButton>([&](PauseMenuOpenButton& b) {
            b.m_PauseButton = engine::Ref<engine::ui::Button>(pauseButtonButton);
            b.m_Canvas = engine::Ref<engine::ui::Canvas>(&canvas);
        });
    }

    void MakePauseMenu(engine::Transform& parent) {
        engine::GameObject& holder = Object("PauseMenuUI", parent);
        engine::GameObject& canvasObject = Object("PauseMenuCanvas", holder.transform());
        engine::ui::Canvas& canvas = Canvas(canvasObject, 60);
        engine::GameObject& backdropObject = Object("Backdrop", canvasObject.transform());
        FullScreen(backdropObject);
        backdropObject.AddComponent<engine::ui::Image>();
        // The backdrop has a group of its own and is a sibling of the body, so its alpha can
        // change without fading the buttons.
        auto& backdrop = backdropObject.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& bodyObject = Object("Body", canvasObject.transform());
        auto& bodyRect = FullScreen(bodyObject);
        auto& body = bodyObject.AddComponent<engine::ui::CanvasGroup>();
        // Resume covers y 500 to 600 and Restart y 300 to 400, so they never overlap. With the
        // menu open, the path of Drag runs over Resume.
        resume = &MakeButton("Resume", bodyObject.transform(), {300, 500, 400, 100});
        restart = &MakeButton("Restart", bodyObject.transform(), {300, 300, 400, 100});
        menu = &holder.AddComponent<PauseMenuUI>([&](PauseMenuUI& m) {
            SetPanel(m, canvas, body);
            m.m_HasModal = true;
            m.m_ModalCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(&backdrop);
            m.m_UsePopAnimation = true;
            m.m_PopRect = engine::Ref<engine::ui::RectTransform>(&bodyRect);
            m.m_ResumeButton = engine::Ref<engine::ui::Button>(resume);
            m.m_RestartButton = engine::Ref<engine::ui::Button>(restart);
        });
    }

    // Must stay the first member: it owns the test world and the assets, and members below refer
    // into it. Being first, it is built before them and destroyed after them.
    LevelManagement::testing::ProgressionFixture progression;
    engine::testing::TestWorld& test = progression.test;
    // Over the test world's seeded generator: every chance roll is scripted.
    engine::ScopedRandomGenerator scriptedRandom{
        std::make_unique<engine::ScriptedRandomGenerator>()};
    // The cast holds because the member just above installs exactly this type. It must stay
    // declared after scriptedRandom.
    engine::ScriptedRandomGenerator& draws =
        static_cast<engine::ScriptedRandomGenerator&>(scriptedRandom.Installed());
    Managers::GameConfigABTest* config = nullptr;
    LevelManagement::LevelManager* levels = nullptr;
    Managers::SceneLoader* loader = nullptr;
    // This list and the two below grow over the whole test; BuildLevel does not clear them, so a
    // test with several levels must clear them or count from a known size.
    std::vector<std::string> loadedScenes;
    std::vector<GameModes> picked;
    // The picks as the game core hears them.
    std::vector<GameModes> announced;

    // -1 means that no level scene exists; EndLevel tests for it.
    int levelScene = -1;
    Managers::LevelState* levelState = nullptr;
    Environment::LevelSpecifics* specifics = nullptr;
    // Null unless the current setup asked for a level controller.
    Managers::LevelController* referee = nullptr;

    GameModePicker* picker = nullptr;
    Viggnette* vignette = nullptr;
    engine::ui::RectTransform* buttonPanel = nullptr;
    engine::ui::Button* protector = nullptr;
    engine::ui::Button* protectorFree = nullptr;
    engine::ui::Button* devil = nullptr;
    engine::ui::Button* devilFree = nullptr;
    engine::ui::Button* random = nullptr;

    GameModePreview* preview = nullptr;
    BannerSet imposterBanner;
    BannerSet crewmateBanner;
    BannerSet bonusBanner;

    LevelStartListener* gate = nullptr;
    engine::ui::TouchRegion* region = nullptr;
    engine::Text* dragText = nullptr;
    engine::Animator* hand = nullptr;

    PauseMenuOpenButton* pauseButton = nullptr;
    // The widget to press; pauseButton above is the component that listens to it.
    engine::ui::Button* pauseButtonButton = nullptr;
    PauseMenuUI* menu = nullptr;
    engine::ui::Button* resume = nullptr;
    engine::ui::Button* restart = nullptr;
};

}  // namespace Corvale::UI::Testing

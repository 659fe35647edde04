/*
 * Wraps a test world in the static state the gem tests depend on, clearing that state before and
 * after each scene. The tests call BuildWallet, then BuildLevel, then, where they need one,
 * BuildLabel; each of these runs a frame, so its objects have had their first frame when it
 * returns. The accessors look up the live singletons on each call and dereference them directly,
 * so the matching build step has to come first. The remaining helpers turn recorded sounds,
 * vibrations, service calls and log entries into plain values for the assertions.
 */
#pragma once
// A world for the gem label and the gem flights: a 1000 x 1000 screen, the
// kept wallet with the application object, a level scene built in code (level
// state, per-level settings, referee, audio facade and a progression whose
// current level has a chosen type) and the gem label from its template.
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/gem_data.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/settings.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/render/screen_settings.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"
#include "engine/testing/test_world.h"
#include "foundation/vibration/haptic_vibration.h"
#include "ui/gems/gem_collect_spawner.h"
#include "ui/gems/gem_label.h"
#include "ui/level_complete/result_companions.h"

namespace Corvale::UI::gemtest {

using LevelManagement::LevelType;
using Managers::LevelStates;

// One soft-currency report: amount, balance before, source tag.
using Report = std::tuple<int, int, std::string>;

// The type goes into the progression and the bonus flag into the level scene's settings. They are
// separate inputs, so a bonus level has to set both.
struct LevelSetup {
    LevelType type = LevelType::Regular;
    bool bonus = false;
};

// Keep one scene alive at a time: its constructor and destructor reset state shared by the whole
// process, so a second one would clear it under the first.
class GemScene {
public:
    static constexpr int kScreen = 1000;
    static constexpr const char* kTemplate = "templates/GemLabel.json";

    GemScene() {
        // The world is a member, so it already exists when this runs, and it still exists when the
        // destructor resets again.
        Reset();
        // Input and rendering each keep a screen size of their own, so both are given the same
        // one.
        test.input().SetScreen(kScreen, kScreen, 100);
        test.world().System<engine::ScreenSettings>().SetSize(kScreen, kScreen);
    }
    ~GemScene() { Reset(); }
    GemScene(const GemScene&) = delete;
    GemScene& operator=(const GemScene&) = delete;

    // The application object and the wallet holding `balance` gems, both kept
    // across scene loads.
    Environment::GemManager& BuildWallet(int balance) {
        Environment::GemManager* built = nullptr;
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController").AddComponent<Managers::GameController>();
            built = &w.CreateGameObject("GemManager")
                         .AddComponent<Environment::GemManager>([&](Environment::GemManager& g) {
                             g.initializedObject = 0;
                             g.m_GemData =
                                 w.System<engine::AssetStore>().Load<Environment::GemData>(
                                     "tuning/GemData");
                         });
        });
        test.world().KeepAcrossLoads(built->gameObject());
        test.Frame();
        // The wallet starts with whatever balance its data gives it, so only the difference is
        // booked. From a start of 20, a request for 100 adds 80; when the two are equal, nothing
        // is booked. The "test" tag lets Income leave this entry out.
        const int start = built->TotalGem();
        if (balance > start) built->AddGemsToAccount(balance - start, "test");
        if (balance < start) built->DeductGemFromAccount(start - balance, "test");
        return *built;
    }

    // A level scene whose current progression entry is of `setup.type`: the
    // level state, the settings, the referee and the audio facade as a level
    // scene creates them; one frame lets the level open.
    void BuildLevel(LevelSetup setup = {}) {
        // Done before the level's objects are created, so the current level already has its type
        // when they run their first frame.
        InstallProgression(setup.type);
        test.Build([&](engine::World& w) {
            w.CreateGameObject("LevelState").AddComponent<Managers::LevelState>();
            w.CreateGameObject("LevelSpecifics")
                .AddComponent<Environment::LevelSpecifics>(
                    [&](Environment::LevelSpecifics& s) { s.m_IsBonusLevel = setup.bonus; });
            w.CreateGameObject("LevelController").AddComponent<Managers::LevelController>();
            w.CreateGameObject("AudioController").AddComponent<Managers::AudioController>();
        });
        test.Frame();
    }

    // The label from its template; one frame lets it start (and show).
    GemLabel& BuildLabel() {
        // A second call points labelObject at the new label and leaves the earlier one in the
        // world.
        labelObject = test.world().System<engine::TemplateStore>().Instantiate(kTemplate);
        EXPECT_NE(labelObject, nullptr);
        test.Frame();
        return *GemLabel::Instance();
    }

    GemLabel& Label() { return *GemLabel::Instance(); }
    engine::Text& Text() { return *Label().m_GemText; }
    engine::ui::RectTransform& Container() { return *Label().m_LabelContainer; }
    GemCollectSpawner& Spawner() {
        // Searches below the object from the latest BuildLabel and not below GemLabel::Instance,
        // so it serves only scenes that built the label from its template.
        return *labelObject->GetComponentInChildren<GemCollectSpawner>();
    }
    Environment::GemManager& Wallet() { return *Environment::GemManager::Instance(); }

    void SetState(LevelStates state) { Managers::LevelState::Instance()->SetState(state); }
    Managers::LevelController& Referee() { return *Managers::LevelController::Instance(); }

    // Shown: canvas enabled and body opaque; hidden: canvas disabled.
    bool LabelShown() {
        // All three conditions must hold, including an alpha of exactly 1. A label in mid-fade is
        // therefore neither shown nor hidden.
        const engine::ui::Canvas* canvas = Label().m_Canvas.Get();
        return canvas->gameObject().ActiveSelf() && canvas->Enabled() &&
               Label().m_Panel->Alpha() == 1;
    }
    bool LabelHidden() { return !Label().m_Canvas->Enabled(); }

    // The number the label's text shows, or nullopt.
    std::optional<int> ShownNumber() {
        const std::string& text = Text().GetText();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be one number that fits an int. "150" gives 150, while "many",
        // "12a" or an overflowing number gives nullopt.
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }

    int Plays(const char* sound) {
        return test.world().System<engine::AudioSystem>().PlayCount(sound);
    }
    int MediumTaps() {
        int count = 0;
        for (const auto& vibration : test.services().os().Vibrations()) {
            // Compares the complete timing list, so a vibration counts only if it is a single
            // pulse of the medium length; a longer pattern that contains that value does not.
            if (vibration.timings ==
                std::vector<int64_t>{Pellbrook::Vibration::HapticVibration::kMediumImpactMs})
                ++count;
        }
        return count;
    }
    std::vector<Report> Income() {
        std::vector<Report> reports;
        for (const auto* call : test.services().calls().Named("publisher", "SoftCurrencyIncome")) {
            const std::string source = call->args.at(2).AsText();
            // Skips the entries that BuildWallet booked to reach the opening balance, so that a
            // test sees only the income it caused.
            if (source == "test") continue;
            reports.emplace_back(call->args.at(0).AsInt(), call->args.at(1).AsInt(), source);
        }
        return reports;
    }
    std::vector<std::string> Errors() { return test.log().Texts(engine::LogLevel::Error); }

    engine::testing::TestWorld test;
    engine::GameObject* labelObject = nullptr;

private:
    // Puts the static parts of the game back to their start, so that nothing set by one test, such
    // as a shop hook in ResultCompanions, reaches the next.
    static void Reset() {
        Managers::GameMode::OnStartup();
        Managers::GameController::ResetForTests();
        Managers::Settings::ResetForTests();
        Managers::AudioController::ResetForTests();
        ResultCompanions::ResetForTests();
        Pellbrook::Vibration::HapticVibration::Reset();
    }

    // The game's progression over one mission of three levels, on its first
    // level, made of `type`.
    void InstallProgression(LevelType type) {
        engine::AssetStore& assets = test.world().System<engine::AssetStore>();
        auto collection = std::make_unique<LevelManagement::LevelCollection>();
        LevelManagement::WorldData world;
        LevelManagement::MissionData mission;
        // Makes levels 0, 1 and 2 with build indices 1, 2 and 3.
        for (int l = 0; l < 3; ++l) {
            LevelManagement::LevelData level;
            level.m_LevelIndex = l;
            level.m_GlobalLevelIndex = l;
            level.m_BuildIndex = 1 + l;
            mission.m_AllLevels.push_back(level);
        }
        // push_back stores a copy, so the mission has to be complete before it joins the world,
        // and the world before it joins the collection.
        world.m_AllMissions.push_back(mission);
        collection->m_AllWorlds.push_back(world);
        // The asset store takes ownership. The reference it returns is of a base type, so it is
        // cast back to the type just created and used to link the assets below.
        auto& made = static_cast<LevelManagement::LevelCollection&>(
            assets.Add("test/gem-levels", std::move(collection)));
        auto& config = static_cast<Managers::GameConfigABTest&>(
            assets.Add("test/gem-config", std::make_unique<Managers::GameConfigABTest>()));
        auto manager = std::make_unique<LevelManagement::LevelManager>();
        manager->m_LevelCollections.emplace_back(&made);
        manager->m_GameConfig = engine::Ref<Managers::GameConfigABTest>(&config);
        auto& levels = static_cast<LevelManagement::LevelManager&>(
            assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        levels.Initialize();
        // Confirms that the singleton lookup finds the manager registered here, since the game
        // code reaches the progression through Instance.
        ASSERT_EQ(LevelManagement::LevelManager::Instance(), &levels);
        ASSERT_NE(levels.CurrentLevelData(), nullptr);
        // Set through the manager after it has been initialized, so the change lands on the entry
        // that it hands out as current and not on one of the local copies above.
        levels.CurrentLevelData()->m_LevelType = type;
    }
};

}  // namespace Corvale::UI::gemtest

#pragma once
// A world with the kept gem wallet (a persistent GemManager pooling the real
// gem template, with the application object it follows) and, on demand, a
// small level: the level state and referee, the audio facade and a player
// stand-in.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "characters/controllers/player_controller.h"
#include "core/environment/gem.h"
#include "core/environment/gem_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/settings.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"
#include "engine/services/prefs.h"
#include "engine/testing/test_world.h"
#include "foundation/vibration/haptic_vibration.h"
#include "tests/support/gem_wallet.h"

namespace Corvale::Environment::Testing {

// One soft-currency report: amount, balance before, source tag.
using Report = std::tuple<int, int, std::string>;

class GemFixture : public ::testing::Test {
protected:
    // The facade's own group names, sound groups of the content.
    static constexpr const char* kCollectSound = "GemCollectSFX";
    static constexpr const char* kSingleCollectSound = "GemSingleCollectSFX";

    GemFixture() {
        Managers::GameController::ResetForTests();
        Managers::Settings::ResetForTests();
        Managers::AudioController::ResetForTests();
        Pellbrook::Vibration::HapticVibration::Reset();
    }
    ~GemFixture() override {
        Managers::GameController::ResetForTests();
        Managers::Settings::ResetForTests();
        Managers::AudioController::ResetForTests();
        Pellbrook::Vibration::HapticVibration::Reset();
    }

    // The wallet and the application object, both kept across scene loads,
    // then one frame so that the pool fills.
    GemManager& BuildWallet(int pooled = 30) {
        GemManager* built = nullptr;
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController").AddComponent<Managers::GameController>();
            built = &Corvale::Testing::AddGemWallet(w, pooled);
            built->m_YFalloffCurve = engine::Curve({{0, 0}, {0.4f, 1}, {1, 0}});
        });
        test.Frame();
        return *built;
    }

    // A level in the active scene: level state, referee, audio facade and,
    // unless `withPlayer` is false, a player stand-in at `playerAt`; one frame
    // lets the level start up. The level is started unless told otherwise.
    void BuildLevel(engine::Vec3 playerAt = {}, bool withPlayer = true, bool started = true) {
        test.Build([&](engine::World& w) {
            w.CreateGameObject("LevelState").AddComponent<Managers::LevelState>();
            w.CreateGameObject("LevelController").AddComponent<Managers::LevelController>();
            w.CreateGameObject("AudioController").AddComponent<Managers::AudioController>();
            if (withPlayer) {
                engine::GameObject& body = w.CreateGameObject("Player");
                body.transform().SetPosition(playerAt);
                player = &body.AddComponent<Character::Controllers::PlayerController>();
            }
        });
        test.Frame();
        Managers::LevelController::Instance()->SetIsStarted(started);
    }

    GemManager& Wallet() { return *GemManager::Instance(); }

    std::vector<Gem*> ActiveGems() {
        std::vector<Gem*> active;
        for (const auto& pooled : Wallet().AllObject()) {
            if (pooled && pooled->gameObject().ActiveSelf())
                active.push_back(pooled.As<Gem>().Get());
        }
        return active;
    }
    int FreeGems() { return static_cast<int>(Wallet().PooledObjects().size()); }

    // Counts the level count events from now on.
    void CountEvents() {
        Wallet().CollectedGemCountUpdated.Add([this] { ++events; });
    }

    int Plays(const char* sound) {
        return test.world().System<engine::AudioSystem>().PlayCount(sound);
    }
    int SelectionVibrations() {
        int count = 0;
        for (const auto& vibration : test.services().os().Vibrations()) {
            if (vibration.timings == std::vector<int64_t>{2}) ++count;
        }
        return count;
    }

    std::vector<Report> Reports(const char* name) {
        std::vector<Report> reports;
        for (const auto* call : test.services().calls().Named("publisher", name)) {
            reports.emplace_back(call->args.at(0).AsInt(), call->args.at(1).AsInt(),
                                 call->args.at(2).AsText());
        }
        return reports;
    }

    std::optional<int> StoredBalance() {
        if (!engine::Prefs::HasKey(GemManager::GemInAccountKey)) return std::nullopt;
        return engine::Prefs::GetInt(GemManager::GemInAccountKey);
    }

    engine::testing::TestWorld test;
    Character::Controllers::PlayerController* player = nullptr;
    int events = 0;
};

}  // namespace Corvale::Environment::Testing

#pragma once
// CharacterScene: a small level scene with characters, built in one creation
// batch as a level scene loads: the level state, the referee, the level
// settings (the NPC count of both roles), the input and audio facades, the
// skin manager, the registry with the real NPC templates and an NPC holder,
// one NPC spawn point per NPC (the first for the NPC imposter) in a row ahead
// of the player, a floor, and the player copied from its real template.
// Ready() chooses the role as the role picker does and runs the frame on
// which the referee readies the level (the player's role, the NPCs).
//
// The process-wide state a level touches (role, input, audio, haptics, the
// game's layer masks) is reset when it is made and when it goes.
#include <functional>

#include <gtest/gtest.h>

#include "characters/controllers/character_manager.h"
#include "characters/controllers/npc_controller.h"
#include "characters/controllers/player_controller.h"
#include "characters/skins/skin_manager.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/configuration/game_layers.h"
#include "core/environment/level_specifics.h"
#include "core/environment/npc_spawn_point.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/input/input_controller.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/physics/colliders.h"
#include "engine/scene/template_store.h"
#include "engine/testing/test_world.h"
#include "foundation/vibration/haptic_vibration.h"
#include "tests/support/process_state.h"

namespace Corvale::Testing {

class CharacterScene {
public:
    static constexpr double kFrameSeconds = 0.02;

    CharacterScene() {
        Corvale::Testing::ResetLevelProcessState();
        AssetSingletons::GameLayerMasks::OnStartup();
    }
    ~CharacterScene() { Corvale::Testing::ResetLevelProcessState(); }
    CharacterScene(const CharacterScene&) = delete;
    CharacterScene& operator=(const CharacterScene&) = delete;

    // The level with `totalNpc` NPCs for either role; `more` adds objects to
    // the same batch. Then one frame.
    void Build(int totalNpc, const std::function<void(engine::World&)>& more = {}) {
        using Character::Controllers::CharacterManager;
        using Character::Controllers::NpcController;
        test.Build([&](engine::World& w) {
            w.CreateGameObject("LevelState").AddComponent<Managers::LevelState>();
            referee =
                &w.CreateGameObject("LevelController").AddComponent<Managers::LevelController>();
            w.CreateGameObject("LevelSpecifics")
                .AddComponent<Environment::LevelSpecifics>([&](Environment::LevelSpecifics& level) {
                    level.m_TotalNPC = {totalNpc, totalNpc};
                });
            w.CreateGameObject("InputController").AddComponent<Input::InputController>();
            w.CreateGameObject("AudioController").AddComponent<Managers::AudioController>();
            w.CreateGameObject("SkinManager").AddComponent<Character::Skins::SkinManager>();
            engine::GameObject& points = w.CreateGameObject("NPCSpawnPoints");
            points.AddComponent<Environment::NPCSpawnPointsManager>();
            for (int i = 0; i < totalNpc; ++i) {
                engine::GameObject& point = w.CreateGameObject("Point", &points.transform());
                point.transform().SetPosition({-8.0f + 4.0f * static_cast<float>(i), 0, 12});
                point.AddComponent<Environment::NPCSpawnPoint>(
                    [i](Environment::NPCSpawnPoint& p) { p.ForDevil = i == 0; });
            }
            engine::TemplateStore& templates = w.System<engine::TemplateStore>();
            auto npc = [&templates](const char* path) {
                engine::GameObject* original = templates.Get(path);
                return original ? original->GetComponent<NpcController>() : nullptr;
            };
            engine::Transform& holder = w.CreateGameObject("NPCs").transform();
            holder.SetPosition({0, 0, -15});  // out of every sensor's reach
            registry = &w.CreateGameObject("CharacterManager")
                            .AddComponent<CharacterManager>([&](CharacterManager& manager) {
                                manager.m_CrewmateNPC = npc("templates/NpcCrewmate.json");
                                manager.m_ImposterNPC = npc("templates/NpcImposter.json");
                                manager.m_NPCHolder = &holder;
                            });
            engine::GameObject& floor = w.CreateGameObject("Floor");
            floor.SetLayer(Configuration::GameLayers::GROUND);
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) {
                box.m_Size = {40, 1, 40};
            });
            if (engine::GameObject* copy = templates.Instantiate("templates/Player.json")) {
                player = copy->GetComponent<Character::Controllers::PlayerController>();
            }
            if (more) more(w);
        });
        ASSERT_NE(player, nullptr) << "the player template did not load";
        test.Frame();
    }

    // The role chosen as the role picker chooses it; the level readied on it.
    void Ready(Managers::GameModes mode) {
        Managers::GameMode::SetMode(mode);
        test.Frame();
        ASSERT_TRUE(referee->IsReady());
    }

    engine::testing::TestWorld test{kFrameSeconds};
    Managers::LevelController* referee = nullptr;
    Character::Controllers::CharacterManager* registry = nullptr;
    Character::Controllers::PlayerController* player = nullptr;
};

}  // namespace Corvale::Testing

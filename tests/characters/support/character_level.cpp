/*
 * Sets up a small playable level in code and hands a test the pointers it needs to drive it.
 * Control runs in steps: the application with its configuration, then the level objects in one
 * Build batch, then the role, then the start. BuildLevel fills `state`, `npcHolder` and, if asked,
 * `player`; StartLevel and SpawnNpc use the first two without checking them, so it has to run
 * first. The world and its asset store keep the objects, and the fixture holds plain pointers into
 * them.
 */
#include "tests/characters/support/character_level.h"

#include <memory>

#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/skins/skin_manager.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/configuration/game_layers.h"
#include "core/environment/gem.h"
#include "core/environment/npc_spawn_point.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/input/input_controller.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "engine/core/clone.h"
#include "engine/physics/colliders.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"
#include "foundation/vibration/haptic_vibration.h"
#include "tests/support/gem_wallet.h"
#include "tests/support/process_state.h"

namespace Corvale::Character::Testing {

using Controllers::NpcController;

// Process-wide state outlives a single test, so it is reset here as well as in the destructor. The
// reset comes before OnStartup, so the layer masks are loaded after the clearing and not before
// it.
CharacterLevel::CharacterLevel() : test(kFrameSeconds) {
    Corvale::Testing::ResetLevelProcessState();
    AssetSingletons::GameLayerMasks::OnStartup();
}

CharacterLevel::~CharacterLevel() {
    Corvale::Testing::ResetLevelProcessState();
}

void CharacterLevel::BuildApplication(bool withWallet) {
    engine::World& world = test.world();
    auto config = std::make_unique<Managers::GameConfigABTest>();
    // The plain pointer is taken before the move below empties `config`. Moving a unique_ptr does
    // not move the object it points to, so `_config` stays valid while the asset store keeps the
    // asset.
    _config = config.get();
    world.System<engine::AssetStore>().Add("tests/GameConfigABTest", std::move(config));
    test.Build([&](engine::World& w) {
        engine::GameObject& application = w.CreateGameObject("GameController");
        application.AddComponent<Managers::GameController>(
            [&](Managers::GameController& controller) { controller.m_GameConfig = _config; });
        // Without the wallet the `wallet` pointer stays null, so a test that reads it has to pass
        // true.
        if (!withWallet) return;
        wallet = &Corvale::Testing::AddGemWallet(w, 20);
    });
    test.Frame();
}

void CharacterLevel::BuildLevel(const LevelSettings& settings) {
    test.Build([&](engine::World& w) {
        state = &w.CreateGameObject("LevelState").AddComponent<Managers::LevelState>();
        if (settings.withReferee) {
            referee =
                &w.CreateGameObject("LevelController").AddComponent<Managers::LevelController>();
        }
        specifics = &w.CreateGameObject("LevelSpecifics")
                         .AddComponent<Environment::LevelSpecifics>(
                             [&](Environment::LevelSpecifics& level) {
                                 level.m_TotalNPC = {settings.totalNpc, settings.totalNpc};
                                 level.m_IsTutorialLevel = settings.tutorial;
                                 level.m_IsBonusLevel = settings.bonus;
                                 level.m_KeepSameForAutoKillMode = settings.keepSameForAutoKillMode;
                             });
        w.CreateGameObject("InputController").AddComponent<Input::InputController>();
        w.CreateGameObject("AudioController").AddComponent<Managers::AudioController>();
        w.CreateGameObject("SkinManager").AddComponent<Skins::SkinManager>();
        npcHolder = &w.CreateGameObject("NPCs").transform();
        npcHolder->SetPosition(kNpcHolderAt);
        engine::TemplateStore& templates = w.System<engine::TemplateStore>();
        // A template that did not load gives null here instead of a dereference, and the manager's
        // field is then set to null.
        auto npcTemplate = [&templates](const char* path) {
            engine::GameObject* original = templates.Get(path);
            return original ? original->GetComponent<NpcController>() : nullptr;
        };
        registry = &w.CreateGameObject("CharacterManager")
                        .AddComponent<Controllers::CharacterManager>(
                            [&](Controllers::CharacterManager& manager) {
                                manager.m_CrewmateNPC = npcTemplate(kCrewmateTemplate);
                                manager.m_ImposterNPC = npcTemplate(kImposterTemplate);
                                manager.m_NPCHolder = npcHolder;
                            });
        if (settings.spawnPoints > 0) {
            engine::GameObject& points = w.CreateGameObject("NPCSpawnPoints");
            points.AddComponent<Environment::NPCSpawnPointsManager>();
            for (int i = 0; i < settings.spawnPoints; ++i) {
                engine::GameObject& point =
                    w.CreateGameObject("NPCSpawnPoint", &points.transform());
                // Centres the row on the holder for odd and even counts alike. With 7 points x
                // runs -6, -4, -2, 0, 2, 4, 6; with 4 it runs -3, -1, 1, 3; a single point lands
                // on 0.
                const float x =
                    2.0f * static_cast<float>(i) - static_cast<float>(settings.spawnPoints - 1);
                point.transform().SetPosition(kNpcHolderAt + engine::Vec3{x, 0, 0});
                point.AddComponent<Environment::NPCSpawnPoint>();
            }
        }
        // The box is placed by its centre: a height of 1 around y -0.5 puts the top face at y 0,
        // the height at which the player stands by default.
        AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, Configuration::GameLayers::GROUND);
        if (settings.withPlayer) {
            engine::GameObject* copy = templates.Instantiate(kPlayerTemplate);
            // A failed copy leaves `player` null, which the assertion after the batch turns into a
            // readable failure.
            if (copy) {
                copy->transform().SetPosition(settings.playerAt);
                player = copy->GetComponent<Controllers::PlayerController>();
            }
        }
    });
    // The check sits outside the lambda so that it ends BuildLevel itself. A fatal assertion
    // returns from the function it stands in, so the frame below is skipped but the calling test
    // goes on.
    ASSERT_TRUE(!settings.withPlayer || player) << "the player template did not load";
    test.Frame();
}

engine::GameObject& CharacterLevel::AddBox(std::string_view name, engine::Vec3 center,
                                           engine::Vec3 size, int layer) {
    engine::GameObject& box = test.world().CreateGameObject(std::string(name));
    box.SetLayer(layer);
    box.transform().SetPosition(center);
    // `size` is captured by value, so the initialiser does not depend on the parameter's lifetime.
    box.AddComponent<engine::BoxCollider>(
        [size](engine::BoxCollider& collider) { collider.m_Size = size; });
    return box;
}

engine::GameObject& CharacterLevel::AddWall(engine::Vec3 center, engine::Vec3 size) {
    return AddBox("Wall", center, size, Configuration::GameLayers::WALL);
}

void CharacterLevel::ReadyLevel(Managers::GameModes mode) {
    // The mode is set before the frame so that whatever reacts to it during an update has run by
    // the time the caller looks.
    Managers::GameMode::SetMode(mode);
    test.Frame();
}

void CharacterLevel::StartLevel() {
    state->SetState(Managers::LevelStates::LevelStarted);
}

NpcController& CharacterLevel::SpawnNpc(std::string_view templatePath, engine::Vec3 at,
                                        bool preSpawned) {
    engine::GameObject* copy =
        test.world().System<engine::TemplateStore>().Instantiate(templatePath, npcHolder);
    EXPECT_NE(copy, nullptr) << templatePath;
    NpcController& npc = *copy->GetComponent<NpcController>();
    // Spawn takes its place from a spawn point, so a temporary one is made at `at` and destroyed
    // once the call returns. It is not a child of the holder and so does not count in NpcCount.
    engine::GameObject& point = test.world().CreateGameObject("SpawnPoint");
    point.transform().SetPosition(at);
    npc.Spawn(preSpawned, 0, &point.AddComponent<Environment::NPCSpawnPoint>());
    test.world().Destroy(point);
    return npc;
}

int CharacterLevel::NpcCount() const {
    // Before BuildLevel there is no holder, and the count is 0.
    return npcHolder ? npcHolder->ChildCount() : 0;
}

}  // namespace Corvale::Character::Testing

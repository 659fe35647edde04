/*
 * Adds NPCs and their surroundings to the test's world on demand, on top of the level built by the
 * base class. CopyNpc puts its copies under npcHolder and Npcs reads them back from there, so the
 * holder links the two. The registry has to exist before the assistant-devil template is set on
 * it.
 */
#include "tests/characters/npc/npc_level.h"


#include "characters/roles/crewmate.h"
#include "core/configuration/game_layers.h"
#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/template_store.h"

namespace Corvale::Character::Testing {

using Controllers::NpcController;

void NpcLevel::PlayLevel(int number) {
    // Created on the first call and kept, so later calls just change the level.
    if (!_progression) _progression.emplace(test.world());
    _progression->Play(number);
}

void NpcLevel::BakeFloor() {
    ASSERT_TRUE(engine::BakeNavMeshFromScene(
        test.world(), engine::LayerMask::FromLayers({Configuration::GameLayers::GROUND})));
}

void NpcLevel::AddAssistantDevilTemplate() {
    engine::World& world = test.world();
    // The template lives under an inactive holder, which keeps it from acting as an NPC in the
    // level. The holder is made once and reused.
    if (!_templates) {
        _templates = &world.CreateGameObject("Templates");
        _templates->SetActive(false);
    }
    engine::GameObject* copy = world.System<engine::TemplateStore>().Instantiate(
        kAssistantDevilTemplate, &_templates->transform());
    ASSERT_NE(copy, nullptr);
    registry->m_AssistantDevilNPC = copy->GetComponent<NpcController>();
}

Environment::NPCSpawnPoint& NpcLevel::AddPoint(
    engine::Vec3 at, const std::function<void(Environment::NPCSpawnPoint&)>& init,
    engine::Transform* manager) {
    engine::GameObject& object = test.world().CreateGameObject("Point", manager);
    // Sets the world position, so `at` means the same with or without a manager as parent.
    object.transform().SetPosition(at);
    return object.AddComponent<Environment::NPCSpawnPoint>(init);
}

NpcController& NpcLevel::CopyNpc(std::string_view templatePath) {
    engine::GameObject* copy =
        test.world().System<engine::TemplateStore>().Instantiate(templatePath, npcHolder);
    EXPECT_NE(copy, nullptr) << templatePath;
    return *copy->GetComponent<NpcController>();
}

Environment::NPCCage& NpcLevel::GiveCage(NpcController& npc) {
    engine::GameObject& object = test.world().CreateGameObject("Cage", &npc.transform());
    // Switched off before the component is added, so the cage starts out hidden.
    object.SetActive(false);
    Environment::NPCCage& cage = object.AddComponent<Environment::NPCCage>();
    npc.m_NPCCage = &cage;
    return cage;
}

std::vector<NpcController*> NpcLevel::Npcs() const {
    std::vector<NpcController*> npcs;
    // Without a holder the list is empty. Children that carry no NpcController are skipped below.
    if (!npcHolder) return npcs;
    for (int i = 0; i < npcHolder->ChildCount(); ++i) {
        if (auto* npc = npcHolder->GetChild(i)->GetComponent<NpcController>()) npcs.push_back(npc);
    }
    return npcs;
}

}  // namespace Corvale::Character::Testing

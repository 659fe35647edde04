#pragma once
// NpcLevel: the character level with what NPCs need around them: a
// navigation mesh baked from the floor, a progression that says which level
// is played, spawn points built in code, an assistant-devil template and a
// cage put on an NPC copy.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/controllers/npc_controller.h"
#include "core/environment/npc_cage.h"
#include "core/environment/npc_spawn_point.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/level_management/level_manager.h"
#include "engine/math/vec3.h"
#include "tests/characters/support/character_level.h"
#include "tests/characters/support/progression.h"

namespace Corvale::Character::Testing {

class NpcLevel : public CharacterLevel {
public:
    // The game's progression (see Progression) at level `number` (1-based).
    void PlayLevel(int number);
    // The navigation mesh from the floor (GROUND layer only).
    void BakeFloor();
    // The assistant-devil template set on the registry.
    void AddAssistantDevilTemplate();

    // A point at `at` facing +z, top-level or under `manager`.
    Environment::NPCSpawnPoint& AddPoint(
        engine::Vec3 at, const std::function<void(Environment::NPCSpawnPoint&)>& init = nullptr,
        engine::Transform* manager = nullptr);

    // An NPC copied from its template under the holder, not spawned yet.
    Controllers::NpcController& CopyNpc(std::string_view templatePath);
    // A cage on a child of the NPC, set as its m_NPCCage (hidden until shown).
    Environment::NPCCage& GiveCage(Controllers::NpcController& npc);

    // The NPCs under the holder, in spawn order.
    std::vector<Controllers::NpcController*> Npcs() const;

private:
    engine::GameObject* _templates = nullptr;
    std::optional<Progression> _progression;
};

}  // namespace Corvale::Character::Testing

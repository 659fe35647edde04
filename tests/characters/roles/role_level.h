#pragma once
// RoleLevel: the character level with the gem wallet and NPCs placed by hand,
// for the roles' scene tests (and the player's). The registry spawns no NPC of
// its own: the level counts none and the NPC imposter of the Crewmate role is
// placed by the test (its template is taken off the registry), so every NPC
// stands where the test puts it, spawned, with its chunks and kind. The input
// facade is switched off, so the action the test sets is the one read.
#include <string_view>

#include "characters/abilities/chunk_health.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/input/input_controller.h"
#include "core/managers/game_mode.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {

class RoleLevel : public CharacterLevel {
public:
    void SetUp() override { Build({}); }

    void Build(LevelSettings settings) {
        BuildApplication(true);
        BuildLevel(settings);
        if (registry) registry->m_ImposterNPC = nullptr;
        // The test sets the action directly; the facade would read its buttons over it.
        if (engine::GameObject* input = test.world().Find("InputController")) {
            input->GetComponent<Input::InputController>()->SetEnabled(false);
        }
    }

    // An NPC crewmate at `at` facing +z, with its chunks and kind.
    Roles::Crewmate& AddCrewmate(engine::Vec3 at, int chunks = 1,
                                 Roles::CrewmateType type = Roles::CrewmateType::Regular) {
        Controllers::NpcController& npc = SpawnNpc(kCrewmateTemplate, at);
        if (Abilities::ChunkHealth* health = npc.ChunkHealth()) health->SetChunk(chunks);
        auto& crewmate = *dynamic_cast<Roles::Crewmate*>(npc.Role());
        crewmate.SetCrewmateType(type);
        return crewmate;
    }

    // The NPC imposter of the Crewmate role at `at`; it registers as the level's imposter.
    Roles::Imposter& AddNpcImposter(engine::Vec3 at) {
        Controllers::NpcController& npc = SpawnNpc(kImposterTemplate, at);
        return *dynamic_cast<Roles::Imposter*>(npc.Role());
    }

    // The role set, the level readied and started; frames run until sensors settle.
    void Play(Managers::GameModes mode) {
        ReadyLevel(mode);
        StartLevel();
        test.Frames(3);
    }

    void Press() { Input::InputController::SetAction(true); }

    Roles::Imposter& PlayerImposter() const { return *player->Imposter(); }
    Roles::Crewmate& PlayerCrewmate() const { return *player->Crewmate(); }
};

}  // namespace Corvale::Character::Testing

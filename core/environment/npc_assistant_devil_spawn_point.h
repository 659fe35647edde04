#pragma once
// NPCAssistantDevilSpawnPoint: where an assistant devil (the NPC imposter's
// armed ally in crewmate mode) appears. The assistant-devil manager offers
// such points only on level 1 and from MIN_LEVEL on, and runs no level gates
// on them.
#include "core/environment/npc_spawn_point.h"

namespace Corvale::Environment {

class NPCAssistantDevilSpawnPoint : public NPCSpawnPoint {
    ENGINE_TYPE(NPCAssistantDevilSpawnPoint, NPCSpawnPoint)
public:
    static constexpr int MIN_LEVEL = 35;
};

}  // namespace Corvale::Environment

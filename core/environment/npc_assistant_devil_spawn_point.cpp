/*
 * Defines the assistant-devil point's engine type, adding no members to it.
 */
#include "core/environment/npc_assistant_devil_spawn_point.h"

ENGINE_DEFINE_TYPE(Corvale::Environment::NPCAssistantDevilSpawnPoint,
                   "NPCAssistantDevilSpawnPoint") {}

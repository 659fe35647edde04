/*
 * Registers NPCTaskController without fields; SetAvailableTaskList alone fills its list.
 */
#include "characters/tasks/npc_task_controller.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Tasks::NPCTaskController, "NPCTaskController") {}

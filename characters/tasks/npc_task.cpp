/*
 * Registers NPCTask without fields, since the class declares none.
 */
#include "characters/tasks/npc_task.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Tasks::NPCTask, "NPCTask") {}

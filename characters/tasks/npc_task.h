#pragma once
// NPCTask: a task placed in the level that NPCs may work on. For now it is
// only a marker that spawn points and task lists hold; choosing, holding and
// completing tasks come with the task system.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Tasks {

class NPCTask : public engine::Behaviour {
    ENGINE_TYPE(NPCTask, engine::Behaviour)
};

}  // namespace Corvale::Character::Tasks

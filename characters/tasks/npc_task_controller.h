#pragma once
// NPCTaskController: an NPC's choice of tasks, on the NPC's object. For now
// it only holds the NPC's own task list (empty until its spawn point gives
// one); choosing tasks comes with the task system.
#include <utility>
#include <vector>

#include "characters/tasks/npc_task.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Corvale::Character::Tasks {

class NPCTaskController : public engine::Behaviour {
    ENGINE_TYPE(NPCTaskController, engine::Behaviour)
public:
    using TaskList = std::vector<engine::Ref<NPCTask>>;

    const TaskList& AvailableTaskList() const { return _availableTaskList; }
    // Replaces the NPC's own task list.
    void SetAvailableTaskList(TaskList tasks) { _availableTaskList = std::move(tasks); }

private:
    TaskList _availableTaskList;
};

}  // namespace Corvale::Character::Tasks

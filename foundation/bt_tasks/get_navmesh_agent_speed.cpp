/*
 * Stores an agent's current speed in a variable within a single call: both branches of OnExecute
 * end the run, so no update hook is needed.
 */
#include "foundation/bt_tasks/get_navmesh_agent_speed.h"

namespace Pellbrook::BTCustomTasks {

std::string GetNavmeshAgentSpeed::CheckFields() const {
    return Speed.IsBound() ? std::string() : "'Speed' must name a variable";
}

void GetNavmeshAgentSpeed::OnExecute() {
    const engine::Ref<engine::NavMeshAgent> walker = Agent.Value();
    if (!walker) {
        EndAction(false);
        return;
    }
    // The length drops the direction and counts vertical movement too: (3, 0, 4) is stored as 5.
    Speed.SetValue(walker->Velocity().Length());
    EndAction(true);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::GetNavmeshAgentSpeed, "GetNavmeshAgentSpeed") {
    using Pellbrook::BTCustomTasks::GetNavmeshAgentSpeed;
    type.Field("Agent", &GetNavmeshAgentSpeed::Agent);
    type.Field("Speed", &GetNavmeshAgentSpeed::Speed);
}

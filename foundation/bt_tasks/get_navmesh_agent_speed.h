#pragma once
// GetNavmeshAgentSpeed: reads how fast a navigation agent moves. Registered
// as "GetNavmeshAgentSpeed".
//
// On execute: Speed = the length of Agent's current velocity; success. An
// Agent that reads none fails the run, writing nothing. Speed must name a
// variable (checked when the graph loads).
#include <string>

#include "engine/bt/task.h"
#include "engine/nav/nav_agent.h"

namespace Pellbrook::BTCustomTasks {

class GetNavmeshAgentSpeed final : public engine::bt::ActionTask {
    ENGINE_TYPE(GetNavmeshAgentSpeed, engine::bt::ActionTask)
public:
    engine::bt::BBParameter<engine::Ref<engine::NavMeshAgent>> Agent;
    engine::bt::BBParameter<float> Speed;

    std::string CheckFields() const override;

protected:
    void OnExecute() override;
};

}  // namespace Pellbrook::BTCustomTasks

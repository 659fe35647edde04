#pragma once
// WarpToTarget: puts the owner's navigation agent next to a target at once.
// Registered as "WarpToTarget".
//
// On execute:
// 1. T = target's position (TargetObject; a target that reads none fails the
//    run) or targetVector (Vector).
// 2. The aim is `distance` short of T on the agent's side: T + (direction
//    T -> agent) x distance (T itself when the agent stands exactly on T).
// 3. The mesh point within 1 of the aim, else within 2; when neither exists
//    the aim itself.
// 4. An agent on the mesh has its path cleared.
// 5. The agent warps to the point; the run ends with the warp's result (an
//    aim farther from the mesh than the snap distance fails, the agent left
//    where it was).
// targetType is an authored constant, not a blackboard parameter. Pause has
// nothing of its own to halt (the runtime's default).
#include <string>

#include "engine/bt/task.h"
#include "engine/core/enum_info.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"

namespace Pellbrook::BTCustomTasks {

class WarpToTarget final : public engine::bt::ActionTaskFor<engine::NavMeshAgent> {
    ENGINE_TYPE(WarpToTarget, engine::bt::ActionTaskFor<engine::NavMeshAgent>)
public:
    enum class TargetType { TargetObject = 0, Vector = 1 };

    static constexpr float kNearSample = 1.0f;
    static constexpr float kFarSample = 2.0f;

    TargetType targetType = TargetType::TargetObject;
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> target;
    engine::bt::BBParameter<engine::Vec3> targetVector;
    engine::bt::BBParameter<float> distance = 1.5f;

    // "Warp to $target" or "Warp to (1, 0, 2)", after targetType.
    std::string Summary() const override;

protected:
    void OnExecute() override;
};

ENGINE_ENUM(WarpToTarget::TargetType)

}  // namespace Pellbrook::BTCustomTasks

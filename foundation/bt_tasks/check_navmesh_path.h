#pragma once
// CheckNavmeshPath: a condition on navigation paths. Registered as
// "CheckNavmeshPath".
//
// - CheckCurrent: true when the owner's agent is not active and enabled, or
//   when its current path is complete (no path counts as complete); false
//   for a partial or invalid path.
// - CheckForTargetObject: true when the navigation path length from the
//   agent's position to seekObject's position is above 0
//   (Helper::GetNavPathLength); false when seekObject reads none.
// - CheckForPosition: the same towards seekPosition.
// checkType is an authored constant, not a blackboard parameter.
#include <string>

#include "engine/bt/task.h"
#include "engine/core/enum_info.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"

namespace Pellbrook::BTCustomTasks {

class CheckNavmeshPath final : public engine::bt::ConditionTaskFor<engine::NavMeshAgent> {
    ENGINE_TYPE(CheckNavmeshPath, engine::bt::ConditionTaskFor<engine::NavMeshAgent>)
public:
    enum class CheckType { CheckCurrent = 0, CheckForTargetObject = 1, CheckForPosition = 2 };

    CheckType checkType = CheckType::CheckCurrent;
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> seekObject;
    engine::bt::BBParameter<engine::Vec3> seekPosition;

    // "Check path validity", or "Check path validity for $goal".
    std::string Summary() const override;

protected:
    bool OnCheck() override;
};

ENGINE_ENUM(CheckNavmeshPath::CheckType)

}  // namespace Pellbrook::BTCustomTasks

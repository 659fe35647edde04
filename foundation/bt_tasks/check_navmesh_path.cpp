/*
 * Tests either the agent's current path or the length of a path to a goal, depending on checkType.
 * The two goal modes return from inside the switch; CheckCurrent breaks out to the shared return
 * at the end.
 */
#include "foundation/bt_tasks/check_navmesh_path.h"

#include "foundation/utilities/helper.h"

namespace Pellbrook::BTCustomTasks {

using Utilities::Helper;

ENGINE_DEFINE_ENUM(CheckNavmeshPath::CheckType, "CheckNavmeshPath.CheckType", CheckCurrent,
                   CheckForTargetObject, CheckForPosition)

std::string CheckNavmeshPath::Summary() const {
    switch (checkType) {
        case CheckType::CheckForTargetObject:
            return "Check path validity for " + seekObject.ToString();
        case CheckType::CheckForPosition:
            return "Check path validity for " + seekPosition.ToString();
        case CheckType::CheckCurrent:
            break;
    }
    return "Check path validity";
}

bool CheckNavmeshPath::OnCheck() {
    engine::NavMeshAgent& walker = agent();
    const engine::Vec3 from = walker.transform().Position();
    switch (checkType) {
        case CheckType::CheckForTargetObject: {
            const engine::Ref<engine::GameObject> object = seekObject.Value();
            // The object is tested first because its transform is read next. A length of exactly 0
            // gives false.
            return object && Helper::GetNavPathLength(from, object->transform().Position()) > 0;
        }
        case CheckType::CheckForPosition:
            return Helper::GetNavPathLength(from, seekPosition.Value()) > 0;
        case CheckType::CheckCurrent:
            break;
    }
    // An agent that is switched off passes without its path status being read. For an active one
    // only Complete passes, so a partial path that gets close to its goal still fails.
    return !walker.IsActiveAndEnabled() || walker.PathStatus() == engine::NavPathStatus::Complete;
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::CheckNavmeshPath, "CheckNavmeshPath") {
    using Pellbrook::BTCustomTasks::CheckNavmeshPath;
    type.Field("checkType", &CheckNavmeshPath::checkType);
    type.Field("seekObject", &CheckNavmeshPath::seekObject);
    type.Field("seekPosition", &CheckNavmeshPath::seekPosition);
}

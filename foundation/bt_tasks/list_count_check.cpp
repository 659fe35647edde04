// The element types the list checks are registered for at start-up.
#include "foundation/bt_tasks/list_count_check.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "foundation/view_cone/view_cone.h"

namespace Pellbrook::BTCustomTasks {
namespace {

// Registers both count checks for five element types while statics are initialised.
// RegisterListCountChecks returns true, so the && chain reaches the last call; a false would leave
// the types after it unregistered. Nothing reads the flag, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = RegisterListCountChecks<engine::Object>() &&
                                          RegisterListCountChecks<engine::GameObject>() &&
                                          RegisterListCountChecks<engine::Transform>() &&
                                          RegisterListCountChecks<engine::NavMeshAgent>() &&
                                          RegisterListCountChecks<ViewCone::ViewCone>();

}  // namespace
}  // namespace Pellbrook::BTCustomTasks

/*
 * Supplies the enum description of Status, under the name TaskStatus.
 */
#include "engine/bt/status.h"

namespace engine::bt {

ENGINE_DEFINE_ENUM(Status, "TaskStatus", Running, Success, Failure)

}  // namespace engine::bt

/*
 * Defines the enum info of LoopType and LinkMode, enumerators in declaration order.
 */
#include "engine/tween/tween_options.h"

namespace engine {

ENGINE_DEFINE_ENUM(LoopType, "LoopType", Restart, Yoyo, Incremental)
ENGINE_DEFINE_ENUM(LinkMode, "LinkMode", KillOnDestroy, PauseWhileInactive)

}  // namespace engine

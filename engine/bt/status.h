#pragma once
// Status: where a tree node, a state machine or an action task stands after a
// tick. Running: it goes on in the next tick; Success and Failure: it ended.
#include <string_view>

#include "engine/core/enum_info.h"

namespace engine::bt {

enum class Status { Running, Success, Failure };
ENGINE_ENUM(Status)

inline Status StatusOf(bool success) {
    return success ? Status::Success : Status::Failure;
}

}  // namespace engine::bt

#pragma once
// How the game sets an animation parameter by kind.
#include "engine/anim/animator.h"
#include "engine/core/enum_info.h"
#include "engine/core/value.h"

namespace Corvale::Utilities {

enum class AnimParamType { Int = 0, Float = 1, Bool = 2, Trigger = 3 };
ENGINE_ENUM(AnimParamType)

class AnimParamExtensions {
public:
    // Int, Float and Bool set the parameter from the value; Trigger fires it
    // and ignores the value. Any other kind throws std::out_of_range naming
    // "valueType"; a value of the wrong shape throws std::invalid_argument.
    static void SetParameter(engine::Animator& animator, int hash, const engine::Value& value,
                             AnimParamType valueType);
};

}  // namespace Corvale::Utilities

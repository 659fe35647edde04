/*
 * Sets one animator parameter by hash, picking the setter from the given kind. The value's shape
 * is checked before it is converted, so a mismatch throws with the animator untouched.
 */
#include "core/utilities/anim_param_extensions.h"

#include <stdexcept>

namespace Corvale::Utilities {

ENGINE_DEFINE_ENUM(AnimParamType, "AnimParamType", Int, Float, Bool, Trigger)

namespace {
void Require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("SetParameter: the value is not ") + what);
}
}  // namespace

void AnimParamExtensions::SetParameter(engine::Animator& animator, int hash,
                                       const engine::Value& value, AnimParamType valueType) {
    switch (valueType) {
        case AnimParamType::Int:
            Require(value.Kind() == engine::ValueKind::Int, "an integer");
            animator.SetInteger(hash, static_cast<int>(value.AsInt()));
            return;
        case AnimParamType::Float:
            // Tests IsNumber() instead of one exact kind, as the Int and Bool cases do.
            Require(value.IsNumber(), "a number");
            animator.SetFloat(hash, static_cast<float>(value.AsFloat()));
            return;
        case AnimParamType::Bool:
            Require(value.Kind() == engine::ValueKind::Bool, "a bool");
            animator.SetBool(hash, value.AsBool());
            return;
        case AnimParamType::Trigger:
            animator.SetTrigger(hash);
            return;
    }
    // Every case above returns, so this is reached only by a number cast to the enum from outside
    // its four values, such as 4.
    throw std::out_of_range("valueType");
}

}  // namespace Corvale::Utilities

#pragma once
// CompareMethod: the comparisons condition tasks offer (the built-in compare
// tasks and the game's count checks). Ordering comparisons need ordered
// values; equality works on every type.
#include <string_view>

#include "engine/core/enum_info.h"

namespace engine::bt {

enum class CompareMethod {
    EqualTo,
    GreaterThan,
    LessThan,
    GreaterOrEqualTo,
    LessOrEqualTo,
    NotEqualTo
};
ENGINE_ENUM(CompareMethod)

// "==", ">", "<", ">=", "<=", "!=".
std::string_view CompareText(CompareMethod method);
// True for the comparisons that need an order (all but EqualTo and NotEqualTo).
bool IsOrdering(CompareMethod method);

template <typename T>
bool Compare(const T& a, CompareMethod method, const T& b) {
    switch (method) {
        case CompareMethod::EqualTo:
            return a == b;
        case CompareMethod::NotEqualTo:
            return !(a == b);
        default:
            break;
    }
    if constexpr (requires { a < b; }) {
        switch (method) {
            case CompareMethod::GreaterThan:
                return b < a;
            case CompareMethod::LessThan:
                return a < b;
            case CompareMethod::GreaterOrEqualTo:
                return !(a < b);
            case CompareMethod::LessOrEqualTo:
                return !(b < a);
            default:
                break;
        }
    }
    return false;
}

}  // namespace engine::bt

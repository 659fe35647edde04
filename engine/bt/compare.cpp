/*
 * Gives comparison methods their operator text and tells orderings from equality tests, which work
 * without a less-than operator.
 */
#include "engine/bt/compare.h"

namespace engine::bt {

ENGINE_DEFINE_ENUM(CompareMethod, "CompareMethod", EqualTo, GreaterThan, LessThan, GreaterOrEqualTo,
                   LessOrEqualTo, NotEqualTo)

std::string_view CompareText(CompareMethod method) {
    switch (method) {
        case CompareMethod::EqualTo:
            return "==";
        case CompareMethod::GreaterThan:
            return ">";
        case CompareMethod::LessThan:
            return "<";
        case CompareMethod::GreaterOrEqualTo:
            return ">=";
        case CompareMethod::LessOrEqualTo:
            return "<=";
        case CompareMethod::NotEqualTo:
            return "!=";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

bool IsOrdering(CompareMethod method) {
    return method != CompareMethod::EqualTo && method != CompareMethod::NotEqualTo;
}

}  // namespace engine::bt

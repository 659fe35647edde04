/*
 * Renders service call arguments as text in which the kind stays visible. Text picks the form by
 * the argument's kind, and JoinArgs strings several of them into one list.
 */
#include "engine/services/service_arg.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The values 1 and 2 with the prefix "int" give "int[1, 2]"; an empty array gives "int[]".
template <typename T>
std::string ArrayText(std::string_view prefix, const std::vector<T>& values) {
    return fmt::format("{}[{}]", prefix, fmt::join(values, ", "));
}

}  // namespace

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Long:
            return "long";
        case ArgKind::Float:
            return "float";
        case ArgKind::Text:
            return "string";
        case ArgKind::IntArray:
            return "int[]";
        case ArgKind::LongArray:
            return "long[]";
        case ArgKind::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string ServiceArg::Text() const {
    switch (Kind()) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return AsBool() ? "true" : "false";
        case ArgKind::Int:
            return std::to_string(AsInt());
        case ArgKind::Long:
            // The suffix tells a long from an int: 5 reads "5L" here and "5" above.
            return std::to_string(AsLong()) + "L";
        case ArgKind::Float:
            return fmt::format("{}", AsFloat());
        // Written as a JSON string, so the text 5 appears in quotes, unlike the number. Quotes and
        // line breaks inside it are escaped, which keeps it on one line.
        case ArgKind::Text:
            // Replacement keeps a record readable whatever bytes it carries.
            return nlohmann::json(AsText()).dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace);
        case ArgKind::IntArray:
            return ArrayText("int", AsIntArray());
        case ArgKind::LongArray:
            return ArrayText("long", AsLongArray());
        case ArgKind::Object:
            // Object 0 stands for no object; object 7 reads "@7".
            return AsObject() == 0 ? "null" : fmt::format("@{}", AsObject());
    }
    return "?";
}

std::string JoinArgs(const std::vector<ServiceArg>& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) {
        // The separator goes before each argument but the first, so an empty list gives an empty
        // text.
        if (i) text += ", ";
        text += args[i].Text();
    }
    return text;
}

}  // namespace engine

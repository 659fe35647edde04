/*
 * Reads a JSON object field by field and collects every problem instead of stopping at the first.
 * The typed readers go through Find, which notes each name asked for; Finish then reports the
 * names never asked for, so it must run after the last read. The JSON object and the error list
 * are held by pointer and reference and must outlive the reader.
 */
#include "engine/services/json_fields.h"

#include <fmt/format.h>

#include <limits>

namespace engine::services {

JsonFields::JsonFields(const Json& object, std::string origin, std::vector<std::string>& errors)
    : _object(object.is_object() ? &object : nullptr), _origin(std::move(origin)), _errors(errors) {
    // With `_object` null every later read behaves as if its field were absent and Finish stays
    // silent, so a wrong document yields this one error.
    if (!_object) {
        _errors.push_back(
            fmt::format("{}: must be a JSON object, not {}", _origin, object.type_name()));
    }
}

const Json* JsonFields::Find(std::string_view name) {
    // Noted before the lookup, so a field of the wrong kind is not reported again by Finish as
    // unknown.
    _read.emplace(name);
    if (!_object) return nullptr;
    auto it = _object->find(name);
    return it == _object->end() ? nullptr : &*it;
}

void JsonFields::Error(std::string_view name, std::string_view problem) {
    _errors.push_back(fmt::format("{}: '{}' {}", _origin, name, problem));
}

void JsonFields::Int(std::string_view name, int& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_number_integer()) {
        // Unsigned values are fetched as such because 18446744073709551615 read as int64_t would
        // turn into -1 and pass the range check. 3000000000 fails the check, and 2.0 never gets
        // here because it is not an integer kind.
        const auto number = value->is_number_unsigned()
                                ? static_cast<long double>(value->get<uint64_t>())
                                : static_cast<long double>(value->get<int64_t>());
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(number);
            return;
        }
    }
    Error(name, fmt::format("must be a whole number within 32 bits, not {}", value->dump()));
}

void JsonFields::Number(std::string_view name, double& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_number()) {
        out = value->get<double>();
        return;
    }
    Error(name, fmt::format("must be a number, not {}", value->dump()));
}

void JsonFields::Number(std::string_view name, float& out) {
    double number = out;
    // The double overload returns nothing, so a grown error list is the sign of failure. For an
    // absent field `out` just gets its own value back.
    const size_t errors = _errors.size();
    Number(name, number);
    if (_errors.size() == errors) out = static_cast<float>(number);
}

void JsonFields::Bool(std::string_view name, bool& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_boolean()) {
        out = value->get<bool>();
        return;
    }
    Error(name, fmt::format("must be true or false, not {}", value->dump()));
}

void JsonFields::Text(std::string_view name, std::string& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_string()) {
        out = value->get<std::string>();
        return;
    }
    Error(name, fmt::format("must be a text, not {}", value->dump()));
}

// The result points into the document being read, so it is valid only as long as that document is.
const Json* JsonFields::Object(std::string_view name) {
    const Json* value = Find(name);
    if (!value) return nullptr;
    if (value->is_object()) return value;
    Error(name, fmt::format("must be a JSON object, not {}", value->type_name()));
    return nullptr;
}

void JsonFields::Finish() {
    if (!_object) return;
    for (const auto& [name, value] : _object->items()) {
        if (!_read.count(name)) Error(name, "is not a known field");
    }
}

}  // namespace engine::services

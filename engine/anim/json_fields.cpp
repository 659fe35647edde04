/*
 * Reads typed members of a JSON object and turns problems into a log line plus a failed flag
 * instead of an exception. The typed readers go through one lookup that decides whether a member
 * counts as present, then check its type themselves and give a fallback when it does not fit.
 * Reading can therefore go on after a failure, and the caller checks the flag before using the
 * values.
 */
#include "engine/anim/json_fields.h"

#include "engine/log/log.h"

namespace engine {
namespace {

// Static storage lets Array return a reference that outlives the call.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

}  // namespace

JsonFields::JsonFields(const Json& object, std::string where)
    : _object(object), _where(std::move(where)) {
    // Reported once here; later reads on a non-object quietly give their fallbacks. The object is
    // held by reference, so it must outlive the reader.
    if (!_object.is_object()) Fail("must be a JSON object");
}

void JsonFields::Fail(std::string_view problem) {
    Log::Error("{}: {}", _where, problem);
    _ok = false;
}

const Json* JsonFields::Member(const char* key, bool required) {
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(key);
    // An explicit null counts as missing, so an optional null gives the fallback and a required
    // one fails.
    if (it == _object.end() || it->is_null()) {
        if (required) Fail(fmt::format("'{}' is missing", key));
        return nullptr;
    }
    return &*it;
}

std::string JsonFields::String(const char* key, bool required, std::string fallback) {
    const Json* member = Member(key, required);
    if (!member) return fallback;
    if (!member->is_string()) {
        Fail(fmt::format("'{}' must be a string", key));
        return fallback;
    }
    return member->get<std::string>();
}

double JsonFields::Number(const char* key, bool required, double fallback) {
    const Json* member = Member(key, required);
    if (!member) return fallback;
    if (!member->is_number()) {
        Fail(fmt::format("'{}' must be a number", key));
        return fallback;
    }
    return member->get<double>();
}

bool JsonFields::Bool(const char* key, bool fallback) {
    const Json* member = Member(key, false);
    if (!member) return fallback;
    if (!member->is_boolean()) {
        Fail(fmt::format("'{}' must be true or false", key));
        return fallback;
    }
    return member->get<bool>();
}

const Json& JsonFields::Array(const char* key) {
    const Json* member = Member(key, false);
    if (!member) return EmptyArray();
    if (!member->is_array()) {
        Fail(fmt::format("'{}' must be an array", key));
        return EmptyArray();
    }
    return *member;
}

}  // namespace engine

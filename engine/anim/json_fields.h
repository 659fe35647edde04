#pragma once
// Typed reads of the members of one JSON object of an animation asset. Each
// wrong or missing required member logs "<where>: <problem>" once and marks
// the reader failed, so the caller can skip the item and go on.
#include <string>
#include <string_view>

#include "engine/content/content.h"

namespace engine {

class JsonFields {
public:
    // `where` names the file and the item, e.g. "anim/door.json: state 'Open'".
    JsonFields(const Json& object, std::string where);

    bool Ok() const { return _ok; }
    const std::string& Where() const { return _where; }
    bool Has(const char* key) const { return _object.is_object() && _object.contains(key); }

    std::string String(const char* key, bool required, std::string fallback = {});
    double Number(const char* key, bool required, double fallback = 0);
    bool Bool(const char* key, bool fallback);
    // The member when it is an array; an empty array when it is missing.
    const Json& Array(const char* key);
    // Logs a problem of this item and marks the reader failed.
    void Fail(std::string_view problem);

private:
    const Json* Member(const char* key, bool required);

    const Json& _object;
    std::string _where;
    bool _ok = true;
};

}  // namespace engine

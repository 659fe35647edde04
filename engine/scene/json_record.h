#pragma once
// Plain records to compact JSON text and back. Fields are written in
// declaration order; enums in the record type's chosen form (names unless the
// type sets EnumForm::Number); strings escaped. Reading ignores unknown fields
// and leaves missing ones at their current values.
#include <string>
#include <string_view>

#include "engine/core/field_traits.h"
#include "engine/scene/json_value.h"

namespace engine {

template <ReflectedRecord R>
std::string ToJsonText(const R& record) {
    return WriteJsonValue(FieldTraits<R>::ToValue(record), ValueTypeOf<R>(), nullptr,
                          R::StaticType().JsonEnumForm())
        .dump();
}

// On failure `out` is unchanged and `error` says why.
template <ReflectedRecord R>
bool FromJsonText(std::string_view text, R& out, std::string* error = nullptr) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "malformed JSON";
        return false;
    }
    JsonProblem problem;
    auto value = ReadJsonValue(ValueTypeOf<R>(), json, nullptr, problem);
    std::string message;
    if (!value) {
        if (error) *error = (problem.path.empty() ? "" : problem.path + ": ") + problem.message;
        return false;
    }
    if (!FieldTraits<R>::FromValue(out, *value, &message)) {
        if (error) *error = message;
        return false;
    }
    return true;
}

}  // namespace engine

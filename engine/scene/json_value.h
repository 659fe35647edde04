#pragma once
// Reflection Values to and from JSON, driven by the field's ValueType.
//
// JSON forms read (and written, first form):
//   bool, int, float, string   plain JSON values (an int also from an integral float)
//   enum                       name "Angry" or number 5 (records choose the written form)
//   Vec2 / Vec3 / Vec4         [x, y] / [x, y, z] / [x, y, z, w]
//   Quat                       [x, y, z, w], or Euler degrees [x, y, z]
//   Color                      [r, g, b, a] or [r, g, b], or "#RRGGBB" / "#RRGGBBAA"
//   LayerMask                  bits 1536, or the list of its layers [9, 10]
//   Curve                      [[time, value, inTangent, outTangent], ...] ([t, v] for flat)
//   list                       [ ... ]
//   record                     { "field": value, ... } (unknown names ignored, missing kept)
//   reference                  null, {"ref": "id"}, {"asset": "path"}, {"template": "path"}
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {

// Resolves references while reading; a null resolver refuses every reference.
class JsonRefReader {
public:
    virtual ~JsonRefReader() = default;
    virtual Object* ResolveId(std::string_view id, std::string& error) = 0;
    virtual Object* ResolveAsset(std::string_view path, std::string& error) = 0;
    virtual Object* ResolveTemplate(std::string_view path, std::string& error) = 0;
};

// Names references while writing; nullopt when the target has no name here.
class JsonRefWriter {
public:
    virtual ~JsonRefWriter() = default;
    virtual std::optional<Json> Name(const Object& target) = 0;
};

// A problem found while reading: the JSON path below the value read, and what.
struct JsonProblem {
    std::string path;
    std::string message;
};

// Reads a value of `type`; on failure returns nullopt and describes the problem.
std::optional<Value> ReadJsonValue(const ValueType& type, const Json& json, JsonRefReader* refs,
                                   JsonProblem& problem);

Json WriteJsonValue(const Value& value, const ValueType& type, JsonRefWriter* refs,
                    TypeInfo::EnumForm enumForm = TypeInfo::EnumForm::Name);

// Sets the stored fields of `type` found in the JSON object `json` on `owner`
// (the descriptor owner address). Each field that cannot be read is reported
// and skipped; keys in `reserved` are not fields. Unknown keys are reported
// when `reportUnknown` is set, else ignored.
void ReadJsonFields(const TypeInfo& type, void* owner, const Json& json, JsonRefReader* refs,
                    const std::function<void(const JsonProblem&)>& report,
                    std::initializer_list<std::string_view> reserved = {},
                    bool reportUnknown = true);

// Every stored field of `type` on `owner`, in declaration order.
Json WriteJsonFields(const TypeInfo& type, const void* owner, JsonRefWriter* refs);

}  // namespace engine

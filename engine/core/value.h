#pragma once
// Value: the one dynamic value of the reflection system. Field descriptors read
// and write fields as Values; scene loading, cloning, JSON records, the debug
// panel and behaviour-graph bindings all speak it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"

namespace engine {

class EnumInfo;
class TypeInfo;
class Value;

struct EnumValue {
    const EnumInfo* type = nullptr;
    int64_t value = 0;
    bool operator==(const EnumValue&) const = default;
};

// A record's fields in its descriptor order. A field holding None is left as it
// is when the record is written back (a partial record).
struct RecordValue {
    const TypeInfo* type = nullptr;
    std::vector<Value> fields;
    bool operator==(const RecordValue& other) const;
};

enum class ValueKind : uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    LayerMask,
    Curve,
    List,
    Record,
    Ref
};

std::string_view ValueKindName(ValueKind kind);

class Value {
public:
    Value() = default;
    Value(bool v) : _v(v) {}
    Value(int v) : _v(static_cast<int64_t>(v)) {}
    Value(int64_t v) : _v(v) {}
    Value(float v) : _v(static_cast<double>(v)) {}
    Value(double v) : _v(v) {}
    Value(const char* v) : _v(std::string(v)) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(EnumValue v) : _v(v) {}
    Value(Vec2 v) : _v(v) {}
    Value(Vec3 v) : _v(v) {}
    Value(Vec4 v) : _v(v) {}
    Value(Quat v) : _v(v) {}
    Value(Color v) : _v(v) {}
    Value(LayerMask v) : _v(v) {}
    Value(Curve v) : _v(std::move(v)) {}
    Value(std::vector<Value> v) : _v(std::move(v)) {}
    Value(RecordValue v) : _v(std::make_shared<RecordValue>(std::move(v))) {}
    Value(Ref<Object> v) : _v(std::move(v)) {}

    ValueKind Kind() const { return static_cast<ValueKind>(_v.index()); }
    bool IsNone() const { return Kind() == ValueKind::None; }
    // Int and Float both count as numbers.
    bool IsNumber() const { return Kind() == ValueKind::Int || Kind() == ValueKind::Float; }

    bool AsBool() const { return std::get<bool>(_v); }
    int64_t AsInt() const { return std::get<int64_t>(_v); }
    // An Int reads as a float too.
    double AsFloat() const;
    const std::string& AsString() const { return std::get<std::string>(_v); }
    const EnumValue& AsEnum() const { return std::get<EnumValue>(_v); }
    Vec2 AsVec2() const { return std::get<Vec2>(_v); }
    Vec3 AsVec3() const { return std::get<Vec3>(_v); }
    Vec4 AsVec4() const { return std::get<Vec4>(_v); }
    Quat AsQuat() const { return std::get<Quat>(_v); }
    Color AsColor() const { return std::get<Color>(_v); }
    LayerMask AsLayerMask() const { return std::get<LayerMask>(_v); }
    const Curve& AsCurve() const { return std::get<Curve>(_v); }
    const std::vector<Value>& AsList() const { return std::get<std::vector<Value>>(_v); }
    std::vector<Value>& MutableList() { return std::get<std::vector<Value>>(_v); }
    const RecordValue& AsRecord() const { return *std::get<std::shared_ptr<RecordValue>>(_v); }
    RecordValue& MutableRecord();
    const Ref<Object>& AsRef() const { return std::get<Ref<Object>>(_v); }

    bool operator==(const Value& other) const;

    // A short readable form for messages and the debug panel.
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, EnumValue, Vec2, Vec3, Vec4,
                 Quat, Color, LayerMask, Curve, std::vector<Value>, std::shared_ptr<RecordValue>,
                 Ref<Object>>
        _v;
};

}  // namespace engine

#pragma once
// AnyValue: the value type of parameters that take whatever their variable
// holds (BBParameter<AnyValue>): copies, list counts, log values. Such a
// parameter must be bound to a variable; its type name is "any".
#include <string>

#include "engine/core/field_traits.h"
#include "engine/core/value.h"

namespace engine::bt {

struct AnyValue {
    Value value;
    bool operator==(const AnyValue&) const = default;
};

}  // namespace engine::bt

namespace engine {

template <>
struct FieldTraits<bt::AnyValue> {
    static ValueType Describe() { return detail::Simple(ValueKind::None, "any"); }
    static Value ToValue(const bt::AnyValue& v) { return v.value; }
    static bool FromValue(bt::AnyValue& out, const Value& v, std::string*) {
        out.value = v;
        return true;
    }
};

}  // namespace engine

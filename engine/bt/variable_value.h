#pragma once
// VariableValue: a value a scene gives one blackboard variable (the graph
// owner's defaults). Scene and template files write it with exactly one
// value member next to the name:
//     {"name": "speed", "float": 2.5}
//     {"name": "target", "object": {"ref": "player"}}
//     {"name": "points", "objects": [{"ref": "p1"}, {"ref": "p2"}]}
// Members: "bool", "int", "float", "string", "vector" (Vec3), "vectors"
// (list of Vec3), "object", "objects". The value converts to the variable's
// type when the blackboard is made (an enum from "int" or "string", a
// component from an object, ...). References go through the scene's ids, so
// clones remap them like any other reference.
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/type_builder.h"
#include "engine/core/value.h"

namespace engine::bt {

struct VariableValue {
    std::string name;
    Value value;
    bool operator==(const VariableValue&) const = default;
};

// The JSON shape of a VariableValue: a record with one member per value kind.
struct VariableValueShape {
    ENGINE_RECORD(VariableValueShape)
    std::string name;
    bool boolValue = false;
    int64_t intValue = 0;
    double floatValue = 0;
    std::string stringValue;
    Vec3 vector;
    std::vector<Vec3> vectors;
    Ref<Object> object;
    std::vector<Ref<Object>> objects;
};

}  // namespace engine::bt

namespace engine {

template <>
struct FieldTraits<bt::VariableValue> {
    static ValueType Describe();
    static Value ToValue(const bt::VariableValue& v);
    static bool FromValue(bt::VariableValue& out, const Value& v, std::string* error);
};

}  // namespace engine

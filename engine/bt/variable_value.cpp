/*
 * Translates between a name with one loose value and a record that has a separate member for each
 * kind of value. ToValue fills the name and at most one slot; FromValue accepts only a record of
 * that same type with a nonempty name and exactly one filled slot. Both depend on the field order
 * registered at the end, since slots are addressed by index.
 */
#include "engine/bt/variable_value.h"

namespace engine {
namespace {

// Slots of VariableValueShape after "name", in registration order.
constexpr size_t kFirstSlot = 1;

// The numbers are field positions: a float of 2.5 goes to slot 3, the member "float". A list is
// judged by its first element, so an empty list lands in 8 with the lists of objects.
size_t SlotOf(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return 1;
        case ValueKind::Int:
            return 2;
        case ValueKind::Float:
            return 3;
        case ValueKind::String:
            return 4;
        case ValueKind::Vec3:
            return 5;
        case ValueKind::List:
            if (!value.AsList().empty() && value.AsList().front().Kind() == ValueKind::Vec3) {
                return 6;
            }
            return 8;
        default:
            return 7;
    }
}

}  // namespace

ValueType FieldTraits<bt::VariableValue>::Describe() {
    ValueType type = detail::Simple(ValueKind::Record, "");
    type.recordType = &bt::VariableValueShape::StaticType;
    return type;
}

Value FieldTraits<bt::VariableValue>::ToValue(const bt::VariableValue& v) {
    const TypeInfo& shape = bt::VariableValueShape::StaticType();
    RecordValue record{&shape, std::vector<Value>(shape.Fields().size())};
    record.fields[0] = Value(v.name);
    // A none value leaves every slot empty, and FromValue turns such a record down as having no
    // value.
    if (!v.value.IsNone()) record.fields[SlotOf(v.value)] = v.value;
    return Value(std::move(record));
}

bool FieldTraits<bt::VariableValue>::FromValue(bt::VariableValue& out, const Value& v,
                                               std::string* error) {
    const TypeInfo& shape = bt::VariableValueShape::StaticType();
    if (v.Kind() != ValueKind::Record || v.AsRecord().type != &shape) {
        return detail::Mismatch(error, ValueTypeOf<bt::VariableValue>(), v);
    }
    const auto& fields = v.AsRecord().fields;
    if (fields.empty() || fields[0].Kind() != ValueKind::String || fields[0].AsString().empty()) {
        if (error) *error = "a variable value names its variable";
        return false;
    }
    const Value* slot = nullptr;
    for (size_t i = kFirstSlot; i < fields.size(); ++i) {
        if (fields[i].IsNone()) continue;
        if (slot) {
            if (error) *error = "variable '" + fields[0].AsString() + "': give only one value";
            return false;
        }
        slot = &fields[i];
    }
    if (!slot) {
        if (error) *error = "variable '" + fields[0].AsString() + "': no value given";
        return false;
    }
    // The result is written only after all checks have passed, so a failed read leaves it as it
    // was.
    out.name = fields[0].AsString();
    out.value = *slot;
    return true;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::bt::VariableValueShape, "GraphVariableValue") {
    using engine::bt::VariableValueShape;
    // The order of these calls sets the indices SlotOf returns; a member inserted between them
    // shifts the later ones.
    type.Field("name", &VariableValueShape::name);
    type.Field("bool", &VariableValueShape::boolValue);
    type.Field("int", &VariableValueShape::intValue);
    type.Field("float", &VariableValueShape::floatValue);
    type.Field("string", &VariableValueShape::stringValue);
    type.Field("vector", &VariableValueShape::vector);
    type.Field("vectors", &VariableValueShape::vectors);
    type.Field("object", &VariableValueShape::object);
    type.Field("objects", &VariableValueShape::objects);
}

/*
 * Keeps the link from each parameter record type to the type of value it carries, and holds the
 * parts of BBParameter that do not depend on T.
 */
#include "engine/bt/bb_parameter.h"

#include <unordered_map>

namespace engine::bt {
namespace {

// Being a local static, the map exists by the first registration, even one made during static
// initialization. It stores bare addresses, so both objects must outlive it.
std::unordered_map<const TypeInfo*, const ValueType*>& ParameterTypes() {
    static std::unordered_map<const TypeInfo*, const ValueType*> types;
    return types;
}

}  // namespace

namespace detail {

void RegisterParameterType(const TypeInfo& record, const ValueType& valueType) {
    ParameterTypes()[&record] = &valueType;
}

std::string ParameterTypeName(const ValueType& valueType) {
    const std::string base = "BBParameter<" + DisplayName(valueType) + ">";
    // float and double (int and int64) display alike; keep the names apart.
    std::string name = base;
    // If the base name is taken, the second type gets "#2", the third "#3".
    for (int n = 2; TypeRegistry::Instance().Find(name); ++n) {
        name = base + "#" + std::to_string(n);
    }
    return name;
}

Variable& BoundVariable(const Ref<Blackboard>& board, const std::string& name) {
    Blackboard* live = board.Get();
    if (!live) throw BlackboardError("variable '" + name + "': the task has no blackboard");
    Variable* variable = live->Find(name);
    if (!variable) throw BlackboardError("no variable '" + name + "'");
    return *variable;
}

std::string ValueText(const Value& value) {
    if (value.Kind() == ValueKind::Ref) {
        Object* target = value.AsRef().Get();
        return target ? target->Name() : "none";
    }
    return value.ToString();
}

}  // namespace detail

const ValueType* ParameterValueType(const ValueType& fieldType) {
    if (fieldType.kind != ValueKind::Record || !fieldType.recordType) return nullptr;
    // This call must precede the lookup: it can add the very entry searched for. Records that are
    // not parameters are not found and give nullptr.
    const TypeInfo& record = fieldType.recordType();  // registers on first use
    auto it = ParameterTypes().find(&record);
    return it == ParameterTypes().end() ? nullptr : it->second;
}

}  // namespace engine::bt

/*
 * Writes a value into an object's field that is looked up by name at run time. SetFieldValue takes
 * the object's runtime type, has GetFieldInfo pick the descriptor, and lets the descriptor write
 * through the object's owner address. Each failure throws at once, so a later step can rely on the
 * earlier ones.
 */
#include "foundation/utilities/reflection_helper.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace Pellbrook::Utilities {

void ReflectionHelper::SetFieldValue(engine::Object* obj, std::string_view fieldName,
                                     const engine::Value& val) {
    if (!obj) throw std::invalid_argument("Value cannot be null. (Parameter 'obj')");
    const engine::TypeInfo& type = obj->GetType();
    const engine::FieldDescriptor* field = GetFieldInfo(type, fieldName);
    if (!field) {
        throw std::out_of_range(fmt::format("Couldn't find field {0} in type {1} (Parameter '{2}')",
                                            fieldName, type.Name(), "fieldName"));
    }
    std::string error;
    if (!field->Set(engine::OwnerAddress(*obj), val, &error)) {
        throw std::invalid_argument(fmt::format("Field {0} of type {1} cannot take {2}: {3}",
                                                fieldName, type.Name(), val.ToString(), error));
    }
}

const engine::FieldDescriptor* ReflectionHelper::GetFieldInfo(const engine::TypeInfo& type,
                                                              std::string_view fieldName) {
    const engine::FieldDescriptor* field = type.FindField(fieldName);
    // There is no second lookup: if FindField returns a property, the result is nullptr and
    // SetFieldValue reports the name as not found.
    return field && !field->IsProperty() ? field : nullptr;
}

}  // namespace Pellbrook::Utilities

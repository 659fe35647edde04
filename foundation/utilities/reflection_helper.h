#pragma once
// ReflectionHelper: stores a value into a field of an object by the field's
// name, through the type registry (engine/core/type_info.h).
//
// - The field is the stored field of that name on the object's type or the
//   nearest base type that declares one (a derived registration shadows a
//   base one); computed properties do not count.
// - A missing object throws std::invalid_argument naming "obj"; a name no
//   type of the chain declares throws std::out_of_range with "Couldn't find
//   field <name> in type <type>" naming "fieldName"; a value the field cannot
//   hold throws std::invalid_argument describing the mismatch and leaves the
//   field as it was. Nothing here catches them.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace Pellbrook::Utilities {

class ReflectionHelper {
public:
    ReflectionHelper() = delete;

    static void SetFieldValue(engine::Object* obj, std::string_view fieldName,
                              const engine::Value& val);
    // The stored field named `fieldName` on `type` or a base, or nullptr.
    static const engine::FieldDescriptor* GetFieldInfo(const engine::TypeInfo& type,
                                                       std::string_view fieldName);
};

}  // namespace Pellbrook::Utilities

#pragma once
// Runtime type information: every reflected type (components, data assets and
// plain records) has a TypeInfo with its field, property and method
// descriptors, its base type and, for objects, a factory.
//
// Descriptor calls take the owner as `void*`: for object types that is the
// `Object*` of the owner, for plain records the record's own address. Use the
// Object& overloads on TypeInfo when the owner is an object.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class EnumInfo;
class TypeInfo;

// The static shape of the values a field holds.
struct ValueType {
    ValueKind kind = ValueKind::None;
    std::string name;                           // simple kinds only; see DisplayName
    const EnumInfo* enumInfo = nullptr;         // Enum
    const TypeInfo& (*recordType)() = nullptr;  // Record: the record's type
    const TypeInfo& (*refType)() = nullptr;     // Ref: the type the reference must point to
    const ValueType* element = nullptr;         // List: the element shape
    bool isInteger = false;                     // Int: integral storage (vs. float storage)
    bool isSingle = false;                      // Float: single-precision storage
};

// A readable name for messages: "int", "List<Vec3>", "Ref<Transform>", "LevelData".
// Composite names are built on use, since a type may refer to itself.
std::string DisplayName(const ValueType& type);

struct FieldAttributes {
    std::string category;
    std::optional<std::pair<double, double>> range;
    std::string label;
};

class FieldDescriptor {
public:
    using Getter = std::function<Value(const void* owner)>;
    using Setter = std::function<bool(void* owner, const Value& value, std::string* error)>;

    FieldDescriptor(std::string name, const ValueType& type, Getter get, Setter set,
                    bool isProperty);

    const std::string& Name() const { return _name; }
    const ValueType& Type() const { return *_type; }
    // Properties are computed (getter and optional setter); plain fields are
    // stored data that scenes, clones and records carry.
    bool IsProperty() const { return _isProperty; }
    bool IsReadOnly() const { return !_set; }

    Value Get(const void* owner) const { return _get(owner); }
    // Writes a value of a compatible shape; on a mismatch it changes nothing,
    // returns false and describes the problem in `error`.
    bool Set(void* owner, const Value& value, std::string* error = nullptr) const;

    const FieldAttributes& Attributes() const { return _attributes; }

    // Fluent attribute setters for registration code.
    FieldDescriptor& Category(std::string category);
    FieldDescriptor& Range(double min, double max);
    FieldDescriptor& Label(std::string label);

private:
    std::string _name;
    const ValueType* _type;
    Getter _get;
    Setter _set;
    bool _isProperty;
    FieldAttributes _attributes;
};

// An operation callable by name with no argument or one argument (scene-wired
// event lists, animation events, debug-panel buttons).
class MethodDescriptor {
public:
    using Invoker = std::function<void(void* owner, const Value& argument)>;

    MethodDescriptor(std::string name, const ValueType* argumentType, Invoker invoke);

    const std::string& Name() const { return _name; }
    // nullptr for an operation without argument.
    const ValueType* ArgumentType() const { return _argumentType; }
    void Invoke(void* owner, const Value& argument = {}) const { _invoke(owner, argument); }

private:
    std::string _name;
    const ValueType* _argumentType;
    Invoker _invoke;
};

class TypeInfo {
public:
    enum class Category { Object, Record };
    // How JSON records of this type write enum fields.
    enum class EnumForm { Name, Number };

    TypeInfo(std::string name, std::type_index cppType, Category category, const TypeInfo* base);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return _name; }
    std::type_index CppType() const { return _cppType; }
    Category GetCategory() const { return _category; }
    bool IsRecord() const { return _category == Category::Record; }
    EnumForm JsonEnumForm() const { return _enumForm; }
    void SetJsonEnumForm(EnumForm form) { _enumForm = form; }
    const TypeInfo* Base() const { return _base; }
    // True for this type and every type derived from it.
    bool IsA(const TypeInfo& other) const;

    // Fields and properties, base type's first, in registration order.
    const std::vector<FieldDescriptor>& Fields() const { return _fields; }
    const FieldDescriptor* FindField(std::string_view name) const;
    const std::vector<MethodDescriptor>& Methods() const { return _methods; }
    const MethodDescriptor* FindMethod(std::string_view name) const;

    // Objects of this type can be made by name (not abstract, default-constructible).
    bool CanCreate() const { return static_cast<bool>(_factory); }
    std::unique_ptr<Object> Create() const;

    // Field access on an object owner.
    Value Get(const Object& owner, std::string_view field) const;
    bool Set(Object& owner, std::string_view field, const Value& value,
             std::string* error = nullptr) const;
    bool Invoke(Object& owner, std::string_view method, const Value& argument = {},
                std::string* error = nullptr) const;

    // Registration (TypeBuilder).
    FieldDescriptor& AddField(FieldDescriptor field);
    void AddMethod(MethodDescriptor method);
    void SetFactory(std::function<std::unique_ptr<Object>()> factory) {
        _factory = std::move(factory);
    }

private:
    std::string _name;
    std::type_index _cppType;
    Category _category;
    EnumForm _enumForm = EnumForm::Name;
    const TypeInfo* _base;
    std::vector<FieldDescriptor> _fields;
    std::vector<MethodDescriptor> _methods;
    std::function<std::unique_ptr<Object>()> _factory;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index cppType) const;
    std::vector<const TypeInfo*> All() const;

    // Adds a type; a second type under a taken name is logged and not findable by name.
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

private:
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byCppType;
};

// Address used as the `void*` owner for descriptor calls on an object.
inline void* OwnerAddress(Object& owner) {
    return static_cast<void*>(&owner);
}
inline const void* OwnerAddress(const Object& owner) {
    return static_cast<const void*>(&owner);
}

}  // namespace engine

/*
 * Stores the descriptors of reflected types and answers lookups by name or C++ type. A by-name
 * access on TypeInfo finds the descriptor, turns the owner into its void* address and calls the
 * stored function, which does the actual conversion. TypeRegistry owns the added TypeInfo objects
 * and indexes them twice with raw pointers. Failed lookups give null, an empty Value or false with
 * a message rather than an exception.
 */
#include "engine/core/type_info.h"

#include "engine/core/enum_info.h"
#include "engine/core/field_traits.h"
#include "engine/log/log.h"

namespace engine {

// Recurses only through list elements: a list of lists of int gives List<List<int>>. Records and
// references contribute just their type's name, so a type that refers to itself cannot loop.
std::string DisplayName(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::List:
            return "List<" + (type.element ? DisplayName(*type.element) : std::string("?")) + ">";
        case ValueKind::Record:
            return type.recordType ? type.recordType().Name() : "record";
        case ValueKind::Ref:
            return "Ref<" + (type.refType ? type.refType().Name() : std::string("Object")) + ">";
        case ValueKind::Enum:
            return type.enumInfo ? type.enumInfo->Name() : "enum";
        default:
            return type.name.empty() ? std::string(ValueKindName(type.kind)) : type.name;
    }
}

namespace detail {

// Always returns false so that a converter can report and fail in one return statement; `error`
// may be null.
bool Mismatch(std::string* error, const ValueType& expected, const Value& got) {
    if (error) {
        *error =
            "expected " + DisplayName(expected) + ", got " + std::string(ValueKindName(got.Kind()));
    }
    return false;
}

ValueType Simple(ValueKind kind, std::string name) {
    ValueType type;
    type.kind = kind;
    type.name = std::move(name);
    return type;
}

}  // namespace detail

FieldDescriptor::FieldDescriptor(std::string name, const ValueType& type, Getter get, Setter set,
                                 bool isProperty)
    : _name(std::move(name)),
      _type(&type),
      _get(std::move(get)),
      _set(std::move(set)),
      _isProperty(isProperty) {}

bool FieldDescriptor::Set(void* owner, const Value& value, std::string* error) const {
    // An empty std::function throws when called, so a missing setter has to be caught here.
    if (!_set) {
        if (error) *error = "'" + _name + "' is read-only";
        return false;
    }
    // Setters receive a non-null sink, even when the caller wants no message.
    std::string local;
    std::string* sink = error ? error : &local;
    return _set(owner, value, sink);
}

FieldDescriptor& FieldDescriptor::Category(std::string category) {
    _attributes.category = std::move(category);
    return *this;
}

FieldDescriptor& FieldDescriptor::Range(double min, double max) {
    _attributes.range = std::make_pair(min, max);
    return *this;
}

FieldDescriptor& FieldDescriptor::Label(std::string label) {
    _attributes.label = std::move(label);
    return *this;
}

MethodDescriptor::MethodDescriptor(std::string name, const ValueType* argumentType, Invoker invoke)
    : _name(std::move(name)), _argumentType(argumentType), _invoke(std::move(invoke)) {}

TypeInfo::TypeInfo(std::string name, std::type_index cppType, Category category,
                   const TypeInfo* base)
    : _name(std::move(name)), _cppType(cppType), _category(category), _base(base) {}

// Compares addresses up the base chain, so it depends on StaticType() yielding one TypeInfo per
// type.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->_base) {
        if (t == &other) return true;
    }
    return false;
}

// With a base and a derived field both named m_Speed at indexes 0 and 1, the backward scan returns
// index 1. The pointer is into _fields, so adding a field can invalidate it.
const FieldDescriptor* TypeInfo::FindField(std::string_view name) const {
    // Later registrations (derived types) shadow base fields of the same name.
    for (auto it = _fields.rbegin(); it != _fields.rend(); ++it) {
        if (it->Name() == name) return &*it;
    }
    return nullptr;
}

const MethodDescriptor* TypeInfo::FindMethod(std::string_view name) const {
    for (auto it = _methods.rbegin(); it != _methods.rend(); ++it) {
        if (it->Name() == name) return &*it;
    }
    return nullptr;
}

std::unique_ptr<Object> TypeInfo::Create() const {
    return _factory ? _factory() : nullptr;
}

Value TypeInfo::Get(const Object& owner, std::string_view field) const {
    const FieldDescriptor* descriptor = FindField(field);
    return descriptor ? descriptor->Get(OwnerAddress(owner)) : Value();
}

bool TypeInfo::Set(Object& owner, std::string_view field, const Value& value,
                   std::string* error) const {
    const FieldDescriptor* descriptor = FindField(field);
    if (!descriptor) {
        if (error) *error = "type " + _name + " has no field '" + std::string(field) + "'";
        return false;
    }
    return descriptor->Set(OwnerAddress(owner), value, error);
}

bool TypeInfo::Invoke(Object& owner, std::string_view method, const Value& argument,
                      std::string* error) const {
    const MethodDescriptor* descriptor = FindMethod(method);
    if (!descriptor) {
        if (error) *error = "type " + _name + " has no operation '" + std::string(method) + "'";
        return false;
    }
    // True means the operation was found and called. An argument that does not convert leaves here
    // as the exception thrown by the invoker, not through `error`.
    descriptor->Invoke(OwnerAddress(owner), argument);
    return true;
}

FieldDescriptor& TypeInfo::AddField(FieldDescriptor field) {
    _fields.push_back(std::move(field));
    return _fields.back();
}

void TypeInfo::AddMethod(MethodDescriptor method) {
    _methods.push_back(std::move(method));
}

// Built on first use, so registrations made by other source files' static initialisers find it
// ready in whatever order they run.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    auto it = _byCppType.find(cppType);
    return it == _byCppType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& type : _types) all.push_back(type.get());
    return all;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // unique_ptr keeps each TypeInfo at a fixed address while the vector grows, which the raw
    // pointers in both maps and in derived types' _base depend on.
    _types.push_back(std::move(info));
    TypeInfo& added = *_types.back();
    // emplace leaves an existing entry alone. The later type is still owned, listed by All() and,
    // if its C++ type is new, findable by that.
    if (!_byName.emplace(added.Name(), &added).second) {
        Log::Error("Type '{}' is registered twice; the first one keeps the name", added.Name());
    }
    _byCppType.emplace(added.CppType(), &added);
    return added;
}

}  // namespace engine

/*
 * Turns C++ member pointers and callables into the type-erased descriptors held by TypeInfo.
 * DefineType makes the TypeInfo, copies in the base type's descriptors, registers it and then
 * hands a TypeBuilder to the describing function. Each builder call wraps a member in lambdas that
 * take the owner as void*, cast it back with Self and convert through FieldTraits. StaticType()
 * keeps the result in a function-local static, so a type asked for by another source file's
 * start-up code is defined on first use, bases before derived types.
 */
#pragma once
// Declaring reflected types.
//
// An object type (component or data asset), in its class body:
//     class Mover : public engine::Behaviour {
//         ENGINE_TYPE(Mover, engine::Behaviour)
//     public:
//         float m_Speed = 3;
//     };
// and in its source file:
//     ENGINE_DEFINE_TYPE(Mover, "Mover") {
//         type.Field("m_Speed", &Mover::m_Speed).Range(0, 10);
//         type.Method("Stop", &Mover::Stop);
//     }
// A plain record uses ENGINE_RECORD(LevelData) in its body and the same define.
// Registration runs at start-up, so a type that only content names is known.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/field_traits.h"
#include "engine/core/type_info.h"

namespace engine {

namespace detail {

// Splits a member function pointer type into owner, arity and arguments for Method. The primary
// template has no body, so passing something else, such as a lambda, fails to compile.
template <typename F>
struct MemberFunction;
template <typename R, typename C, typename... A>
struct MemberFunction<R (C::*)(A...)> {
    using Owner = C;
    static constexpr size_t arity = sizeof...(A);
    using Args = std::tuple<A...>;
};
template <typename R, typename C, typename... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};

}  // namespace detail

template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A stored field; `member` may belong to a base of C.
    template <typename T, typename Owner>
    requires std::is_base_of_v<Owner, C> FieldDescriptor& Field(std::string name,
                                                                T Owner::*member) {
        // The descriptor keeps the address of ValueTypeOf<T>(). The returned reference is for
        // chaining attributes at once: the next Field or Property call can move the vector's
        // storage and leave it dangling.
        return _info.AddField(FieldDescriptor(
            std::move(name), ValueTypeOf<T>(),
            [member](const void* owner) {
                return FieldTraits<T>::ToValue(SelfConst(owner)->*member);
            },
            [member](void* owner, const Value& value, std::string* error) {
                return FieldTraits<T>::FromValue(Self(owner)->*member, value, error);
            },
            false));
    }

    // A computed, read-only property: `getter` is a const member function or a
    // callable taking `const C&`.
    template <typename Getter>
    FieldDescriptor& Property(std::string name, Getter getter) {
        using T = std::decay_t<std::invoke_result_t<Getter, const C&>>;
        return _info.AddField(FieldDescriptor(
            std::move(name), ValueTypeOf<T>(),
            [getter](const void* owner) {
                return FieldTraits<T>::ToValue(std::invoke(getter, *SelfConst(owner)));
            },
            nullptr, true));
    }

    // A computed property with a setter taking one value.
    template <typename Getter, typename Setter>
    FieldDescriptor& Property(std::string name, Getter getter, Setter setter) {
        using T = std::decay_t<std::invoke_result_t<Getter, const C&>>;
        return _info.AddField(FieldDescriptor(
            std::move(name), ValueTypeOf<T>(),
            [getter](const void* owner) {
                return FieldTraits<T>::ToValue(std::invoke(getter, *SelfConst(owner)));
            },
            [setter](void* owner, const Value& value, std::string* error) {
                // The value is converted into a temporary first, so a mismatch returns false
                // before the setter runs and the owner stays unchanged. T must be
                // default-constructible for this.
                T converted{};
                if (!FieldTraits<T>::FromValue(converted, value, error)) return false;
                std::invoke(setter, *Self(owner), converted);
                return true;
            },
            true));
    }

    // An operation with no argument or one reflectable argument.
    template <typename F>
    void Method(std::string name, F function) {
        using Traits = detail::MemberFunction<F>;
        static_assert(Traits::arity <= 1, "reflected operations take at most one argument");
        if constexpr (Traits::arity == 0) {
            _info.AddMethod(MethodDescriptor(
                std::move(name), nullptr,
                [function](void* owner, const Value&) { std::invoke(function, *Self(owner)); }));
        } else {
            using A = std::decay_t<std::tuple_element_t<0, typename Traits::Args>>;
            _info.AddMethod(MethodDescriptor(
                std::move(name), &ValueTypeOf<A>(), [function](void* owner, const Value& arg) {
                    // An Invoker returns nothing, so an argument that does not convert is reported
                    // by throwing, and the operation itself is not called.
                    A converted{};
                    std::string error;
                    if (!FieldTraits<A>::FromValue(converted, arg, &error)) {
                        throw std::invalid_argument(error);
                    }
                    std::invoke(function, *Self(owner), converted);
                }));
        }
    }

    TypeInfo& Info() { return _info; }

private:
    // Undoes the void* erasure with the same type that went in. Objects arrive as Object*, so the
    // cast goes through Object* first, which lets the compiler adjust the address if Object is not
    // at offset zero in C. A record arrives as its own address.
    static C* Self(void* owner) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return static_cast<C*>(static_cast<Object*>(owner));
        } else {
            return static_cast<C*>(owner);
        }
    }
    static const C* SelfConst(const void* owner) { return Self(const_cast<void*>(owner)); }

    TypeInfo& _info;
};

template <typename C>
const TypeInfo& DefineType(std::string name, void (*describe)(TypeBuilder<C>&)) {
    const TypeInfo* base = nullptr;
    // Calling the base's StaticType() here completes the base before its descriptors are copied
    // below, whatever order the source files start up in.
    if constexpr (requires { typename C::EngineBase; }) base = &C::EngineBase::StaticType();
    const auto category =
        std::is_base_of_v<Object, C> ? TypeInfo::Category::Object : TypeInfo::Category::Record;
    auto owned =
        std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(C)), category, base);
    // Base lambdas work unchanged on a derived owner: an object is still passed as Object*, and a
    // record base must sit at the derived record's own address. Copying first puts base entries at
    // the front, which FindField relies on for shadowing.
    if (base) {
        for (const FieldDescriptor& field : base->Fields()) owned->AddField(field);
        for (const MethodDescriptor& method : base->Methods()) owned->AddMethod(method);
    }
    if constexpr (std::is_base_of_v<Object, C> && !std::is_abstract_v<C> &&
                  std::is_default_constructible_v<C>) {
        owned->SetFactory([] { return std::unique_ptr<Object>(std::make_unique<C>()); });
    }
    TypeInfo& info = TypeRegistry::Instance().Add(std::move(owned));
    TypeBuilder<C> builder(info);
    describe(builder);
    return info;
}

}  // namespace engine

#define ENGINE_TYPE(C, BaseType)                         \
public:                                                  \
    using EngineBase = BaseType;                         \
    static const ::engine::TypeInfo& StaticType();       \
    const ::engine::TypeInfo& GetType() const override { \
        return StaticType();                             \
    }                                                    \
                                                         \
private:

#define ENGINE_RECORD(R) \
public:                  \
    static const ::engine::TypeInfo& StaticType();

// A record that extends another record (single, non-virtual inheritance).
#define ENGINE_RECORD_EXTENDS(R, BaseRecord) \
public:                                      \
    using EngineBase = BaseRecord;           \
    static const ::engine::TypeInfo& StaticType();

#define ENGINE_TYPE_CAT_INNER(a, b) a##b
#define ENGINE_TYPE_CAT(a, b) ENGINE_TYPE_CAT_INNER(a, b)

// Every __LINE__ in one expansion has the same value, so the declaration, the call and the final
// function header name the same function; the braces after the macro become its body. The
// namespace-scope reference calls StaticType() at start-up, and the static inside it keeps
// DefineType to one run.
#define ENGINE_DEFINE_TYPE(C, NAME)                                                                \
    static void ENGINE_TYPE_CAT(engine_describe_, __LINE__)(::engine::TypeBuilder<C> & type);      \
    const ::engine::TypeInfo& C::StaticType() {                                                    \
        static const ::engine::TypeInfo& info =                                                    \
            ::engine::DefineType<C>(NAME, &ENGINE_TYPE_CAT(engine_describe_, __LINE__));           \
        return info;                                                                               \
    }                                                                                              \
    [[maybe_unused]] static const ::engine::TypeInfo& ENGINE_TYPE_CAT(engine_registered_,          \
                                                                      __LINE__) = C::StaticType(); \
    static void ENGINE_TYPE_CAT(engine_describe_,                                                  \
                                __LINE__)([[maybe_unused]] ::engine::TypeBuilder<C> & type)

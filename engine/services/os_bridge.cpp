/*
 * Turns the bridge's answers into C++ values and manages the ownership of OS handles. OsObject and
 * OsClass pass each answer to the FromAnswer for the type the caller named, which compares kinds
 * exactly and converts nothing: an int answer asked for as int64_t throws WrongType. In a handle,
 * 0 means there is nothing to release.
 */
#include "engine/services/os_bridge.h"

#include <fmt/format.h>

namespace engine {

std::string_view BridgeErrorKindName(BridgeErrorKind kind) {
    switch (kind) {
        case BridgeErrorKind::NotFound:
            return "NotFound";
        case BridgeErrorKind::WrongType:
            return "WrongType";
        case BridgeErrorKind::BadHandle:
            return "BadHandle";
        case BridgeErrorKind::OsException:
            return "OsException";
    }
    return "?";
}

namespace detail {
namespace {

template <typename R>
R Expect(const ServiceArg& answer, ArgKind kind, std::string_view member,
         R (ServiceArg::*get)() const) {
    // The kind is checked before `get` runs, so a getter is only called on an answer of its own
    // kind.
    if (answer.Kind() != kind) {
        throw BridgeError(BridgeErrorKind::WrongType,
                          fmt::format("'{}' answers {}, not {}", member, ArgKindName(answer.Kind()),
                                      ArgKindName(kind)));
    }
    return (answer.*get)();
}

}  // namespace

OsHandle& OsHandle::operator=(OsHandle&& other) noexcept {
    // Without this test a self-move would release the handle and leave the object null.
    if (this != &other) {
        Release();
        _handle = other._handle;
        other._handle = 0;
    }
    return *this;
}

void OsHandle::Release() noexcept {
    if (_handle == 0) return;
    const int64_t handle = _handle;
    // Cleared before the call, so a second Release or the destructor finds 0 and does nothing,
    // even when the bridge throws.
    _handle = 0;
    try {
        OsBridge().Release(handle);
    } catch (...) {
        // Releasing never fails the caller; the handle is gone either way.
    }
}

template <>
void FromAnswer<void>(const ServiceArg& answer, std::string_view member) {
    // Call and CallStatic default to void, so a caller who ignores a result must still name its
    // type. The OS method has already run when this throws.
    if (!answer.IsNone()) {
        throw BridgeError(
            BridgeErrorKind::WrongType,
            fmt::format("'{}' answers {}, not nothing", member, ArgKindName(answer.Kind())));
    }
}

template <>
bool FromAnswer<bool>(const ServiceArg& answer, std::string_view member) {
    return Expect<bool>(answer, ArgKind::Bool, member, &ServiceArg::AsBool);
}

template <>
int32_t FromAnswer<int32_t>(const ServiceArg& answer, std::string_view member) {
    return Expect<int32_t>(answer, ArgKind::Int, member, &ServiceArg::AsInt);
}

template <>
int64_t FromAnswer<int64_t>(const ServiceArg& answer, std::string_view member) {
    return Expect<int64_t>(answer, ArgKind::Long, member, &ServiceArg::AsLong);
}

template <>
std::string FromAnswer<std::string>(const ServiceArg& answer, std::string_view member) {
    if (answer.Kind() != ArgKind::Text) {
        throw BridgeError(
            BridgeErrorKind::WrongType,
            fmt::format("'{}' answers {}, not string", member, ArgKindName(answer.Kind())));
    }
    return answer.AsText();
}

template <>
OsObject FromAnswer<OsObject>(const ServiceArg& answer, std::string_view member) {
    // The new OsObject owns the handle and releases it when destroyed, even if the caller drops
    // the result.
    return OsObject(Expect<int64_t>(answer, ArgKind::Object, member, &ServiceArg::AsObject));
}

}  // namespace detail
}  // namespace engine

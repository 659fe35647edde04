#pragma once
// The engine's bridge to the operating system's classes, as the game sees it.
//
// OsClass and OsObject each own one handle on the OS side and release it when
// they are destroyed (or at Release()); they can be moved, not copied. A
// handle from an earlier set of services (a test's, say) is simply gone: using
// it fails, releasing it does nothing.
//
// Calls name a static field or a method and pass arguments of the bridge's
// kinds: int (int32_t), long (int64_t), long array, int array, string and
// object (an OsObject). The OS picks the method by name and argument kinds,
// so a duration the OS takes as a long must be passed as int64_t. The result
// type is named by the template argument: void, bool, int32_t, int64_t,
// std::string or OsObject (a null object answers IsNull()).
//
// Every failure throws BridgeError: a class, field or method the OS does not
// have (with these argument kinds), a result of another kind, a released or
// null handle, or an exception raised on the OS side. Callers that may fail
// catch it around the platform call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/service_arg.h"

namespace engine {

enum class BridgeErrorKind {
    NotFound,     // no such class, field or method (with these argument kinds)
    WrongType,    // the answer is not of the asked kind
    BadHandle,    // a released, foreign or null handle
    OsException,  // the OS raised an exception (bad argument, scripted failure)
};
std::string_view BridgeErrorKindName(BridgeErrorKind kind);

class BridgeError : public std::runtime_error {
public:
    BridgeError(BridgeErrorKind kind, const std::string& message)
        : std::runtime_error(message), _kind(kind) {}
    BridgeErrorKind Kind() const { return _kind; }

private:
    BridgeErrorKind _kind;
};

// The bridge's raw interface over handles (0 is the null object). Game code
// uses OsClass and OsObject instead.
class OsBridgeService {
public:
    virtual ~OsBridgeService() = default;
    virtual int64_t FindClass(std::string_view className) = 0;
    virtual ServiceArg GetStatic(int64_t classHandle, std::string_view field) = 0;
    virtual ServiceArg CallStatic(int64_t classHandle, std::string_view method,
                                  const std::vector<ServiceArg>& args) = 0;
    virtual ServiceArg Call(int64_t objectHandle, std::string_view method,
                            const std::vector<ServiceArg>& args) = 0;
    // Unknown handles are ignored.
    virtual void Release(int64_t handle) = 0;
};

OsBridgeService& OsBridge();

class OsObject;

namespace detail {

// Owns one bridge handle.
class OsHandle {
public:
    OsHandle() = default;
    explicit OsHandle(int64_t handle) : _handle(handle) {}
    ~OsHandle() { Release(); }
    OsHandle(OsHandle&& other) noexcept : _handle(other._handle) { other._handle = 0; }
    OsHandle& operator=(OsHandle&& other) noexcept;
    OsHandle(const OsHandle&) = delete;
    OsHandle& operator=(const OsHandle&) = delete;

    int64_t Handle() const { return _handle; }
    bool IsNull() const { return _handle == 0; }
    // Releases the handle now; never throws.
    void Release() noexcept;

private:
    int64_t _handle = 0;
};

template <typename T>
ServiceArg ToArg(T&& value) {
    if constexpr (std::is_same_v<std::decay_t<T>, OsObject>) {
        return ServiceArg::Object(value.Handle());
    } else {
        return ServiceArg(std::forward<T>(value));
    }
}

// Converts a call's answer to R, or throws BridgeError(WrongType).
template <typename R>
R FromAnswer(const ServiceArg& answer, std::string_view member);

template <>
void FromAnswer<void>(const ServiceArg& answer, std::string_view member);
template <>
bool FromAnswer<bool>(const ServiceArg& answer, std::string_view member);
template <>
int32_t FromAnswer<int32_t>(const ServiceArg& answer, std::string_view member);
template <>
int64_t FromAnswer<int64_t>(const ServiceArg& answer, std::string_view member);
template <>
std::string FromAnswer<std::string>(const ServiceArg& answer, std::string_view member);
template <>
OsObject FromAnswer<OsObject>(const ServiceArg& answer, std::string_view member);

}  // namespace detail

// An object on the OS side.
class OsObject : public detail::OsHandle {
public:
    OsObject() = default;
    explicit OsObject(int64_t handle) : OsHandle(handle) {}

    template <typename R = void, typename... A>
    R Call(std::string_view method, A&&... args) const {
        return detail::FromAnswer<R>(
            OsBridge().Call(Handle(), method, {detail::ToArg(std::forward<A>(args))...}), method);
    }
};

// A class on the OS side, found by its full name ("android.os.Build$VERSION").
class OsClass : public detail::OsHandle {
public:
    explicit OsClass(std::string_view className) : OsHandle(OsBridge().FindClass(className)) {}

    template <typename R>
    R GetStatic(std::string_view field) const {
        return detail::FromAnswer<R>(OsBridge().GetStatic(Handle(), field), field);
    }
    template <typename R = void, typename... A>
    R CallStatic(std::string_view method, A&&... args) const {
        return detail::FromAnswer<R>(
            OsBridge().CallStatic(Handle(), method, {detail::ToArg(std::forward<A>(args))...}),
            method);
    }
};

}  // namespace engine

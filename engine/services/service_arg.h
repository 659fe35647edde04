#pragma once
// ServiceArg: one typed value crossing to an outside service: an argument of a
// call, the answer of a query, an event parameter. The kinds follow what the
// services tell apart: 32-bit Int and 64-bit Long are different kinds (the OS
// bridge matches a method by them), Object is a bridge handle (0 is null) and
// None is the answer of a call that returns nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class ArgKind : uint8_t { None, Bool, Int, Long, Float, Text, IntArray, LongArray, Object };

std::string_view ArgKindName(ArgKind kind);

class ServiceArg {
public:
    ServiceArg() = default;
    ServiceArg(bool v) : _v(v) {}
    ServiceArg(int32_t v) : _v(v) {}
    ServiceArg(int64_t v) : _v(v) {}
    ServiceArg(float v) : _v(static_cast<double>(v)) {}
    ServiceArg(double v) : _v(v) {}
    ServiceArg(const char* v) : _v(std::string(v)) {}
    ServiceArg(std::string v) : _v(std::move(v)) {}
    ServiceArg(std::string_view v) : _v(std::string(v)) {}
    ServiceArg(std::vector<int32_t> v) : _v(std::move(v)) {}
    ServiceArg(std::vector<int64_t> v) : _v(std::move(v)) {}
    // A bridge object handle; 0 is the null object.
    static ServiceArg Object(int64_t handle) { return ServiceArg(ObjectId{handle}); }

    ArgKind Kind() const { return static_cast<ArgKind>(_v.index()); }
    bool IsNone() const { return Kind() == ArgKind::None; }

    // Each accessor requires its kind (std::bad_variant_access otherwise).
    bool AsBool() const { return std::get<bool>(_v); }
    int32_t AsInt() const { return std::get<int32_t>(_v); }
    int64_t AsLong() const { return std::get<int64_t>(_v); }
    double AsFloat() const { return std::get<double>(_v); }
    const std::string& AsText() const { return std::get<std::string>(_v); }
    const std::vector<int32_t>& AsIntArray() const { return std::get<std::vector<int32_t>>(_v); }
    const std::vector<int64_t>& AsLongArray() const { return std::get<std::vector<int64_t>>(_v); }
    int64_t AsObject() const { return std::get<ObjectId>(_v).handle; }

    bool operator==(const ServiceArg& other) const = default;

    // Readable form: 5, 5L, 0.5, true, "text" (JSON-quoted), int[1, 2],
    // long[0, 30], @3 (object handle), null (null object), none.
    std::string Text() const;

private:
    struct ObjectId {
        int64_t handle = 0;
        bool operator==(const ObjectId&) const = default;
    };
    explicit ServiceArg(ObjectId v) : _v(v) {}

    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<int32_t>,
                 std::vector<int64_t>, ObjectId>
        _v;
};

// "a, b, c" of the arguments' texts.
std::string JoinArgs(const std::vector<ServiceArg>& args);

}  // namespace engine

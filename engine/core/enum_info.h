#pragma once
// Enumerations known to the reflection system: their values by name and back.
//
// In a header, next to the enum, in the enum's own namespace:
//     ENGINE_ENUM(GameModes)
// In one source file, inside the same namespace:
//     ENGINE_DEFINE_ENUM(GameModes, "GameModes", UnSet, Imposter, Crewmate)
// The listed names are the enumerators; their values come from the enum itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class EnumInfo {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };

    EnumInfo(std::string name, std::vector<Entry> entries);

    const std::string& Name() const { return _name; }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The first name declared with this value, if any.
    std::optional<std::string_view> NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
    bool Has(int64_t value) const { return NameOf(value).has_value(); }

private:
    std::string _name;
    std::vector<Entry> _entries;
};

class EnumRegistry {
public:
    static const EnumInfo* Find(std::string_view name);
    // Builds an EnumInfo from "A, B, C" and the matching values.
    static const EnumInfo& Define(std::string_view name, std::string_view commaSeparatedNames,
                                  const std::vector<int64_t>& values);
};

// True for enums declared with ENGINE_ENUM.
template <typename E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { EngineEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
const EnumInfo& EnumInfoOf() {
    return EngineEnumInfo(E{});
}

// The enumerator's name, or its number as text when it has none.
template <ReflectedEnum E>
std::string EnumName(E value) {
    auto raw = static_cast<int64_t>(value);
    auto name = EnumInfoOf<E>().NameOf(raw);
    return name ? std::string(*name) : std::to_string(raw);
}

template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    auto value = EnumInfoOf<E>().ValueOf(name);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

}  // namespace engine

#define ENGINE_ENUM(E) const ::engine::EnumInfo& EngineEnumInfo(E);

#define ENGINE_DEFINE_ENUM(E, NAME, ...)                                                        \
    const ::engine::EnumInfo& EngineEnumInfo(E) {                                               \
        static const ::engine::EnumInfo& info = []() -> const ::engine::EnumInfo& {             \
            using enum E;                                                                       \
            const E values[] = {__VA_ARGS__};                                                   \
            std::vector<int64_t> raw;                                                           \
            for (E v : values) raw.push_back(static_cast<int64_t>(v));                          \
            return ::engine::EnumRegistry::Define(NAME, #__VA_ARGS__, raw);                     \
        }();                                                                                    \
        return info;                                                                            \
    }                                                                                           \
    [[maybe_unused]] static const ::engine::EnumInfo& ENGINE_ENUM_CAT(engine_enum_, __LINE__) = \
        EngineEnumInfo(E{});

#define ENGINE_ENUM_CAT_INNER(a, b) a##b
#define ENGINE_ENUM_CAT(a, b) ENGINE_ENUM_CAT_INNER(a, b)

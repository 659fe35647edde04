#pragma once
// Composite formatting of texts such as "Level {0:D2}" or "{0:00}s": the
// pattern is read here (it never reaches fmt as a format string), so a text
// from content cannot inject formatting.
//
// Placeholders: {index}, {index,alignment}, {index:format},
// {index,alignment:format}; "{{" and "}}" are literal braces. Alignment pads
// with spaces to that width, on the left when positive, on the right when
// negative.
// Formats:
// - none: whole numbers in decimal; fractions in their shortest exact form
//   ("2.5", "0.1"); true/false as "True"/"False"; strings as they are.
// - Dn: a whole number with at least n digits ("{0:D2}" of 7 = "07", of -7 =
//   "-07"); fractions are refused.
// - Fn (n decimals, default 2) and Nn (the same with "," between thousands).
// - Custom digits: '0' (a digit always shown), '#' (shown when not a
//   trailing zero), one '.', and ',' among the whole digits for thousands:
//   "{0:00}" of 2.5 = "03", of -2.5 = "-03", of 7 = "07"; "{0:0.#}" of 2.25 =
//   "2.3".
// Rounding: a fraction is first taken to 15 significant digits, then rounded
// half away from zero. A result that rounds to zero has no minus sign.
//
// Problems never throw: a placeholder without an argument, an unknown format
// or a malformed placeholder is replaced by a bracketed note (for example
// "[no argument 1]") and logged as an error naming the pattern.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class FormatArg {
public:
    using Held = std::variant<bool, int64_t, uint64_t, float, double, std::string>;

    FormatArg(bool value) : _value(value) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            _value = static_cast<int64_t>(value);
        } else {
            _value = static_cast<uint64_t>(value);
        }
    }
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const std::string& value) : _value(value) {}

    const Held& Get() const { return _value; }

private:
    Held _value;
};

// Formats and returns the text; problems are described in `problems` (one
// line each) when given, else logged.
std::string FormatCompositeList(std::string_view pattern, std::span<const FormatArg> args,
                                std::string* problems = nullptr);

template <typename... Args>
std::string FormatComposite(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatCompositeList(pattern, list);
}

}  // namespace engine

/*
 * Fills patterns such as "{0,8:N2}", rounding numbers as decimal digits rather than in binary.
 * FormatCompositeList walks the pattern once; for each placeholder Apply turns the argument into
 * text and Align pads it. Within Apply, a number that has a format becomes a Decimal through
 * AsDecimal, and Render rounds it and lays it out. A faulty placeholder leaves a bracketed note in
 * the output and a line among the problems, and the walk goes on; only an unclosed '{' ends it
 * early.
 */
#include "engine/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine {
namespace {

// A number as decimal digits: value = 0.digits x 10^point (point digits
// before the decimal point), with its sign.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 has digits "125" and point 2; 0.05 has digits "5" and point -1. Trailing zeros in the
    // digits do not change the value.
    int point = 0;
};

// Few enough digits to drop the noise of binary fractions: 2.675, stored slightly lower, becomes
// 2.67500000000000 and so rounds to 2.68 at two decimals.
constexpr int kSignificantDigits = 15;

Decimal FromDouble(double value) {
    Decimal decimal;
    decimal.negative = std::signbit(value);
    const double magnitude = std::abs(value);
    if (magnitude == 0) {
        decimal.digits = "0";
        decimal.point = 1;
        return decimal;
    }
    // "d.dddddddddddddde+XX": the value to 15 significant digits.
    const std::string scientific = fmt::format("{:.{}e}", magnitude, kSignificantDigits - 1);
    const size_t e = scientific.find('e');
    decimal.digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    // Scientific form has one digit before its point and Decimal has none, hence the + 1: 12.5
    // prints with exponent +01 and gets point 2.
    decimal.point = std::stoi(scientific.substr(e + 1)) + 1;
    return decimal;
}

template <typename T>
Decimal FromInteger(T value) {
    Decimal decimal;
    if constexpr (std::is_signed_v<T>) decimal.negative = value < 0;
    const std::string text = fmt::format("{}", value);
    // The sign is cut from the text instead of negating the value, which would overflow for the
    // smallest int64_t.
    decimal.digits = decimal.negative ? text.substr(1) : text;
    decimal.point = static_cast<int>(decimal.digits.size());
    return decimal;
}

// Rounds half away from zero to `decimals` and renders with at least
// `minWhole` whole digits and `minDecimals` of the decimals (trailing zeros
// beyond them dropped), optionally with thousands separators.
std::string Render(const Decimal& number, int decimals, int minWhole, int minDecimals,
                   bool grouping) {
    // Positions outside the stored digits read as '0', so Render may ask for more decimals than
    // the number has.
    auto digitAt = [&number](int index) {
        return index >= 0 && index < static_cast<int>(number.digits.size())
                   ? number.digits[static_cast<size_t>(index)]
                   : '0';
    };
    std::string kept;
    // Collects the whole digits followed by exactly `decimals` fraction digits. A negative point
    // starts the loop below 0 and so supplies the zeros after the decimal point: 0.05 at two
    // decimals gives "05". At least `decimals` characters result, which the split below relies on.
    for (int i = std::min(0, number.point); i < number.point + decimals; ++i) {
        kept += digitAt(i);
    }
    // The first dropped digit alone decides, and as the sign is kept apart, halves move away from
    // zero. For 9.995 at two decimals, "999" is followed by 5: the nines turn to "000", a '1' goes
    // in front, and "1000" splits into "10" and "00". For 0.5 at no decimals `kept` is empty and
    // becomes "1".
    if (digitAt(number.point + decimals) >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i)
            kept[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    std::string whole = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    std::string fraction = kept.substr(kept.size() - static_cast<size_t>(decimals));
    // Leading zeros all go, and only minWhole brings some back: 0.5 is "0.5" with format "0.0" but
    // ".5" with "#.0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (static_cast<int>(whole.size()) < minWhole) {
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    }
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    // A value that rounds to nothing loses its sign: -0.004 with F2 gives "0.00".
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    if (grouping) {
        // Works from the right, so a comma already inserted does not shift the places still to
        // come: "1234567" gets one at 4, then at 1. Zeros added for minWhole are grouped as well.
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) {
            whole.insert(static_cast<size_t>(i), ",");
        }
    }
    std::string text = (number.negative && !zero ? "-" : "") + whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::optional<Decimal> AsDecimal(const FormatArg::Held& value) {
    if (const auto* v = std::get_if<int64_t>(&value)) return FromInteger(*v);
    if (const auto* v = std::get_if<uint64_t>(&value)) return FromInteger(*v);
    if (const auto* v = std::get_if<double>(&value)) return FromDouble(*v);
    if (const auto* v = std::get_if<float>(&value)) {
        // The float's shortest form, so 0.1f reads as 0.1.
        return FromDouble(std::stod(fmt::format("{}", *v)));
    }
    return std::nullopt;
}

// The text without a format. A double takes fmt's shortest form that reads back as the same value,
// not the 15 digits that Render works from.
std::string Plain(const FormatArg::Held& value) {
    if (const auto* v = std::get_if<bool>(&value)) return *v ? "True" : "False";
    if (const auto* v = std::get_if<std::string>(&value)) return *v;
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

// Reads the number after a format letter. No digits gives the fallback; trailing characters or a
// value outside 0 to 99 give nullopt, which also bounds the padding Render may add.
std::optional<int> Count(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 99) {
        return std::nullopt;
    }
    return value;
}

// The argument in `format`, or nullopt when the format does not apply.
std::optional<std::string> Apply(const FormatArg::Held& value, std::string_view format) {
    // Texts and bools ignore their format without a problem: "{0:N2}" with "abc" gives "abc".
    if (format.empty() || std::holds_alternative<std::string>(value) ||
        std::holds_alternative<bool>(value)) {
        return Plain(value);
    }
    const std::optional<Decimal> number = AsDecimal(value);
    const bool whole =
        std::holds_alternative<int64_t>(value) || std::holds_alternative<uint64_t>(value);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    // The letter works in either case. For D the count is the least number of digits, so D3 turns
    // 7 into "007", and a float or double is refused. For F and N it is the exact number of
    // decimals, 2 when left out: N turns 1234.5 into "1,234.50".
    if (kind == 'D' || kind == 'F' || kind == 'N') {
        const std::optional<int> count = Count(format.substr(1), kind == 'D' ? 1 : 2);
        if (!count || (kind == 'D' && !whole)) return std::nullopt;
        if (kind == 'D') return Render(*number, 0, *count, 0, false);
        return Render(*number, *count, 1, *count, kind == 'N');
    }
    // Any other format must be a mask made of these four characters with at most one point.
    if (format.find_first_not_of("0#.,") != std::string_view::npos ||
        std::count(format.begin(), format.end(), '.') > 1) {
        return std::nullopt;
    }
    const size_t dot = std::min(format.find('.'), format.size());
    const std::string_view wholePart = format.substr(0, dot);
    // The min keeps substr in range when the mask has no point; the fraction is then empty and the
    // number is rounded to a whole one.
    const std::string_view fractionPart = format.substr(std::min(dot + 1, format.size()));
    if (fractionPart.find(',') != std::string_view::npos) return std::nullopt;
    // Only the count of zeros matters, not their place. "#,##0.0#" means grouping, at least one
    // whole digit, and one to two decimals, so 1234.5 gives "1,234.5".
    const int minWhole = static_cast<int>(std::count(wholePart.begin(), wholePart.end(), '0'));
    const int minDecimals =
        static_cast<int>(std::count(fractionPart.begin(), fractionPart.end(), '0'));
    const int decimals = static_cast<int>(fractionPart.size());
    const bool grouping = wholePart.find(',') != std::string_view::npos;
    return Render(*number, decimals, minWhole, minDecimals, grouping);
}

// A positive alignment pads on the left and a negative one on the right: 42 with 5 gets three
// spaces in front. Longer text is not cut, and the width counts bytes.
std::string Align(std::string text, int alignment) {
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() >= width) return text;
    const std::string padding(width - text.size(), ' ');
    return alignment > 0 ? padding + text : text + padding;
}

}  // namespace

std::string FormatCompositeList(std::string_view pattern, std::span<const FormatArg> args,
                                std::string* problems) {
    std::string out;
    std::string found;
    auto problem = [&found](std::string line) {
        if (!found.empty()) found += '\n';
        found += line;
    };
    size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c == '}') {
            // Of a "}}" pair the first brace is skipped here and the second by the shared step
            // below, leaving one in the output. A lone '}' is reported but still copied.
            if (at + 1 < pattern.size() && pattern[at + 1] == '}') {
                ++at;
            } else {
                problem(fmt::format("a '}}' without its '{{' at {}", at));
            }
            out += '}';
            ++at;
            continue;
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        // Tested before looking for a closing brace, so "{{0}}" comes out as the literal "{0}".
        if (at + 1 < pattern.size() && pattern[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }
        // The first '}' closes the placeholder, so a format cannot contain one.
        const size_t close = pattern.find('}', at);
        if (close == std::string_view::npos) {
            problem(fmt::format("a '{{' without its '}}' at {}", at));
            out += "[unclosed '{']";
            out += pattern.substr(at + 1);
            break;
        }
        const std::string_view body = pattern.substr(at + 1, close - at - 1);
        const std::string_view placeholder = pattern.substr(at, close - at + 1);
        // Moves past the placeholder before it is checked, so each `continue` below resumes behind
        // it.
        at = close + 1;

        // The body is index, then optional ",alignment", then optional ":format". Splitting at the
        // colon first keeps a comma inside the format, as in "{0:#,##0}", from being read as the
        // start of an alignment.
        const size_t colon = std::min(body.find(':'), body.size());
        const std::string_view head = body.substr(0, colon);
        const std::string_view format = body.substr(std::min(colon + 1, body.size()));
        const size_t comma = std::min(head.find(','), head.size());
        std::string_view indexText = head.substr(0, comma);
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        int index = -1;
        int alignment = 0;
        const auto [indexEnd, indexError] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number must use up the whole text, so "{}", "{1x}" and "{-1}" are all refused.
        bool valid = !indexText.empty() && indexError == std::errc() &&
                     indexEnd == indexText.data() + indexText.size() && index >= 0;
        if (valid && comma < head.size()) {
            std::string_view alignText = head.substr(comma + 1);
            while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
            while (!alignText.empty() && alignText.back() == ' ') alignText.remove_suffix(1);
            const auto [end, error] =
                std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            valid = !alignText.empty() && error == std::errc() &&
                    end == alignText.data() + alignText.size();
        }
        if (!valid) {
            problem(fmt::format("'{}' is not a placeholder", placeholder));
            out += fmt::format("[bad placeholder {}]", placeholder);
            continue;
        }
        if (index >= static_cast<int>(args.size())) {
            problem(fmt::format("'{}' has no argument ({} given)", placeholder, args.size()));
            out += fmt::format("[no argument {}]", index);
            continue;
        }
        const std::optional<std::string> text =
            Apply(args[static_cast<size_t>(index)].Get(), format);
        if (!text) {
            problem(fmt::format("'{}': format '{}' does not apply to {}", placeholder, format,
                                Plain(args[static_cast<size_t>(index)].Get())));
            out += fmt::format("[bad format {}]", format);
            continue;
        }
        out += Align(*text, alignment);
    }
    if (!found.empty()) {
        // The caller's string is replaced only when something was found; one that is reused keeps
        // its old content after a clean pattern.
        if (problems) {
            *problems = found;
        } else {
            Log::Error("FormatComposite \"{}\": {}", pattern, found);
        }
    }
    return out;
}

}  // namespace engine

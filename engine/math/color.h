#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/mathf.h"

namespace engine {

// Linear RGBA colour with float channels, nominally in [0, 1]. == compares exactly.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    constexpr bool operator==(const Color&) const = default;
};

// All operators act on the four channels alike, alpha included.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}

constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return x + (y - x) * t;
}
constexpr Color Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Clamp01(t));
}

// "RRGGBB" / "RRGGBBAA", uppercase. Each channel is clamped to [0, 1], scaled by 255 and rounded
// to the nearest integer (halves up).
std::string ToHexRGB(Color c);
std::string ToHexRGBA(Color c);
// Parses "RRGGBB" or "RRGGBBAA" (alpha 1 when absent), case-insensitive, with an optional
// leading '#'. Anything else gives nullopt.
std::optional<Color> ColorFromHex(std::string_view text);

}  // namespace engine

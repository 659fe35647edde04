/*
 * Converts colours to and from hexadecimal text. Formatting appends two digits per float channel,
 * and the RGBA form extends the RGB string; parsing walks the digit pairs back into floats and
 * gives up at the first bad character.
 */
#include "engine/math/color.h"

#include <cmath>

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendChannel(std::string& out, float channel) {
    // NaN is caught first because every comparison with it is false, so Clamp01 would hand it on
    // to lround. For 0.5 the scaled 127.5 rounds to 128, written "80".
    const float clamped = std::isnan(channel) ? 0.0f : Clamp01(channel);
    const auto byte = static_cast<int>(std::lround(clamped * 255.0f));
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0xF]);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ToHexRGB(Color c) {
    std::string out;
    out.reserve(6);
    AppendChannel(out, c.r);
    AppendChannel(out, c.g);
    AppendChannel(out, c.b);
    return out;
}

std::string ToHexRGBA(Color c) {
    std::string out = ToHexRGB(c);
    AppendChannel(out, c.a);
    return out;
}

std::optional<Color> ColorFromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "80" reads back as 128 / 255, about 0.502, so a round trip quantises the channel.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine

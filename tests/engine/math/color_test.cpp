/*
 * Checks conversion between colors and hex text in both directions, then blending and arithmetic.
 * Hex output limits each channel to 0 to 1 and rounds it to a byte, while arithmetic leaves
 * results outside that range alone. Parsing returns an empty optional for text it can't read, so
 * the tests check for a value before using it.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(ColorTest, ToHexRoundsClampsAndIsUppercase) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    // Each channel is multiplied by 255 and rounded: 0.498 gives 126.99, so 7F, and 0.502 gives
    // 128.01, so 80. NaN is written as 00.
    const Case cases[] = {
        {Color::White(), "FFFFFF", "FFFFFFFF"},
        {Color::Black(), "000000", "000000FF"},
        {Color::Clear(), "000000", "00000000"},
        {Color{1, 0.5f, 0, 1}, "FF8000", "FF8000FF"},  // 127.5 rounds up
        {Color{0.2f, 0.4f, 0.6f, 0.8f}, "336699", "336699CC"},
        {Color{2, -1, 0.5f, 7}, "FF0080", "FF0080FF"},  // clamped
        {Color{171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1}, "ABCDEF", "ABCDEFFF"},
        {Color{0.498f, 0.502f, NAN, 1}, "7F8000", "7F8000FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHexRGB(c.color), c.rgb);
        EXPECT_EQ(ToHexRGBA(c.color), c.rgba);
    }
}

TEST(ColorTest, FromHexParsesBothLengthsAndRoundTrips) {
    struct Case {
        const char* text;
        Color expected;
        // The text written back after parsing: uppercase, without "#", and with alpha FF when the
        // input had six digits.
        const char* canonical;
    };
    const Case cases[] = {
        {"FF8000", {1, 128 / 255.0f, 0, 1}, "FF8000FF"},
        {"#ff8000", {1, 128 / 255.0f, 0, 1}, "FF8000FF"},
        {"aBcDeF", {171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1}, "ABCDEFFF"},
        {"#00000000", {0, 0, 0, 0}, "00000000"},
        {"12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}, "12345678"},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = ColorFromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_FLOAT_EQ(parsed->r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(parsed->g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(parsed->b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(parsed->a, c.expected.a) << c.text;
        EXPECT_EQ(ToHexRGBA(*parsed), c.canonical);
    }
    // Every byte value survives a round trip.
    for (int v = 0; v < 256; ++v) {
        const Color c{v / 255.0f, v / 255.0f, v / 255.0f, v / 255.0f};
        EXPECT_EQ(ColorFromHex(ToHexRGBA(c)), c) << v;
    }
}

TEST(ColorTest, FromHexRejectsMalformedText) {
    // Length alone isn't enough: "FF 800", "0xFF80" and "-F8000" have six characters but hold one
    // that isn't a hex digit. Just one leading "#" is dropped, so "##FF8000" fails.
    const char* cases[] = {"",       "#",        "FF80",   "FF800",  "FF8000C",  "FF8000CCDD",
                           "GG0000", "##FF8000", "FF 800", "0xFF80", "#FF8000#", "-F8000"};
    for (const char* text : cases) EXPECT_FALSE(ColorFromHex(text).has_value()) << text;
}

TEST(ColorTest, ArithmeticLerpAndAlpha) {
    const Color a{0.2f, 0.4f, 0.6f, 1.0f};
    const Color b{0.6f, 0.0f, 0.2f, 0.0f};
    const Color mid = Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.4f);
    EXPECT_FLOAT_EQ(mid.g, 0.2f);
    EXPECT_FLOAT_EQ(mid.b, 0.4f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // A factor of 3 is limited to 1. The result is compared with Lerp at 1 because rounding may
    // keep that from matching b exactly.
    EXPECT_EQ(Lerp(a, b, 3.0f), Lerp(a, b, 1.0f));
    EXPECT_FLOAT_EQ(Lerp(a, b, 3.0f).r, b.r);
    EXPECT_EQ(Lerp(a, b, -3.0f), a);
    // Without the limit the red channel runs on past b: 0.2 + (0.6 - 0.2) * 2 = 1.0.
    EXPECT_FLOAT_EQ(LerpUnclamped(a, b, 2.0f).r, 1.0f);
    EXPECT_EQ(Color::Red().WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
    // Alpha takes part in the sum as well, 1 + 1 = 2, and isn't limited.
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::White() - Color::Blue(), Color(1, 1, 0, 0));
    EXPECT_EQ(Color::Yellow() * Color::Magenta(), Color::Red());
    EXPECT_EQ(Color::Gray() * 2.0f, Color(1, 1, 1, 2));
    EXPECT_EQ(0.5f * Color::White(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NE(Color::Cyan(), Color::Blue());
    EXPECT_EQ(Color{}, Color::Black());
}

}  // namespace
}  // namespace engine

// Rich text: tags, characters, the fixed metric and per-character alpha.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/text/rich_text.h"
#include "engine/text/text.h"
#include "engine/text/text_metrics.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// The character count can differ from the length of the plain text: a sprite counts but leaves no
// text, and a line break leaves text but doesn't count.
struct StripCase {
    const char* text;
    const char* plain;
    int characters;
    int lines;
};

void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.text;
}

class Stripping : public ::testing::TestWithParam<StripCase> {};

// Stripping and parsing are separate calls that must agree on what is a tag, so both run on the
// same input.
TEST_P(Stripping, LeavesThePlainTextAndCountsCharacters) {
    const StripCase& c = GetParam();
    EXPECT_EQ(StripTags(c.text), c.plain) << c.text;
    const ParsedText parsed = ParseText(c.text, TextStyle{});
    EXPECT_EQ(static_cast<int>(parsed.characters.size()), c.characters) << c.text;
    EXPECT_EQ(static_cast<int>(parsed.lineSizes.size()), c.lines) << c.text;
}

// In "<sprite=0> +5" the sprite and three letters make 4 characters, though the plain text has 3.
// "a\n" has 1 character and 2 lines because a trailing break opens an empty line, while text
// without characters or breaks has no line at all. A malformed colour tag counts letter by letter:
// 15 for the tag and 1 for x make 16. Stray closing tags disappear.
INSTANTIATE_TEST_SUITE_P(
    RichText, Stripping,
    ::testing::Values(StripCase{"plain", "plain", 5, 1},
                      StripCase{"<color=#FF0000>red</color> and <b>bold</b>", "red and bold", 12,
                                1},
                      StripCase{"<color=red><i>x</i></color>", "x", 1, 1},
                      StripCase{"<size=50%>half</size><size=+4>up</size>", "halfup", 6, 1},
                      StripCase{"<sprite=0> +5", " +5", 4, 1},
                      StripCase{"<sprite name=\"gem\">x", "x", 2, 1},
                      StripCase{"a\nb<br>c", "a\nb\nc", 3, 3}, StripCase{"a\n", "a\n", 1, 2},
                      StripCase{"", "", 0, 0}, StripCase{"<b></b>", "", 0, 0},
                      // Unknown or malformed tags stay as text.
                      StripCase{"<unknown>x", "<unknown>x", 10, 1},
                      StripCase{"<color=#GG0000>x", "<color=#GG0000>x", 16, 1},
                      StripCase{"<color=nope>x", "<color=nope>x", 13, 1},
                      StripCase{"1 < 2", "1 < 2", 5, 1}, StripCase{"</color>x</b>", "x", 1, 1},
                      // UTF-8: one character per code point.
                      StripCase{"caf\xc3\xa9", "caf\xc3\xa9", 4, 1}));

TEST(RichText, CharactersCarryTheirStyle) {
    // The base style is white at half alpha and size 20; the characters below are measured against
    // it once their tags have closed.
    const ParsedText parsed = ParseText(
        "<color=#00FF0080>g<b>B</b></color><i>i</i><size=10>s</size><color=#F00>r</color>",
        TextStyle{Color{1, 1, 1, 0.5f}, 20});
    // ASSERT and not EXPECT, because the lines below index up to 4 and would read past the end of
    // a shorter list.
    ASSERT_EQ(parsed.characters.size(), 5u);
    const TextCharacter& g = parsed.characters[0];
    EXPECT_EQ(g.glyph, "g");
    EXPECT_FLOAT_EQ(g.color.g, 1);
    EXPECT_FLOAT_EQ(g.color.r, 0);
    // The tag's alpha (128/255) times the base alpha (0.5).
    EXPECT_NEAR(g.color.a, 128.0f / 255.0f * 0.5f, 1e-6);
    EXPECT_FALSE(g.bold);
    // The bold tag is nested inside the colour tag and must end with its own closing tag, so the
    // "i" after it is italic and not bold.
    EXPECT_TRUE(parsed.characters[1].bold);
    EXPECT_TRUE(parsed.characters[2].italic);
    EXPECT_FALSE(parsed.characters[2].bold);
    EXPECT_EQ(parsed.characters[3].size, 10);
    // The three-digit #F00 reads as full red. It gives no alpha of its own, which counts as 1, so
    // the base alpha of 0.5 remains.
    EXPECT_EQ(parsed.characters[4].color, (Color{1, 0, 0, 0.5f}));
    // Closing the size tag brings back the base size of 20 and not the 10 of the character before.
    EXPECT_EQ(parsed.characters[4].size, 20);
}

TEST(RichText, SpriteTagsAreOneCharacterEach) {
    const ParsedText parsed = ParseText("<sprite=2>x<sprite index=7><sprite name=coin>", {});
    ASSERT_EQ(parsed.characters.size(), 4u);
    EXPECT_TRUE(parsed.characters[0].IsSprite());
    EXPECT_EQ(parsed.characters[0].sprite, 2);
    EXPECT_FALSE(parsed.characters[1].IsSprite());
    EXPECT_EQ(parsed.characters[2].sprite, 7);
    // A sprite given by name has no index, so -1 marks it and the name is kept for a later lookup.
    // Code that uses the index has to check for this.
    EXPECT_EQ(parsed.characters[3].sprite, -1);
    EXPECT_EQ(parsed.characters[3].spriteName, "coin");
}

TEST(RichText, WithoutRichTextTagsAreLiteral) {
    const ParsedText parsed = ParseText("<b>x</b>", {}, false);
    // Three characters for the opening tag, one for x and four for the closing tag make 8.
    EXPECT_EQ(parsed.characters.size(), 8u);
}

struct MetricCase {
    const char* text;
    float size;
    float width;
    float height;
};

void PrintTo(const MetricCase& c, std::ostream* os) {
    *os << c.text;
}

class Metric : public ::testing::TestWithParam<MetricCase> {};

TEST_P(Metric, PreferredSizesFollowTheFixedMetric) {
    const ParsedText parsed =
        ParseText(GetParam().text, TextStyle{Color::White(), GetParam().size});
    EXPECT_FLOAT_EQ(PreferredWidth(parsed), GetParam().width) << GetParam().text;
    EXPECT_FLOAT_EQ(PreferredHeight(parsed), GetParam().height) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(RichText, Metric,
                         ::testing::Values(
                             // 0.5 x size per character, 1.2 x size per line.
                             MetricCase{"abcd", 10, 20, 12},
                             // Tags measure nothing.
                             MetricCase{"<b>ab</b><color=red>cd</color>", 10, 20, 12},
                             // A sprite is 1 x size wide.
                             MetricCase{"<sprite=0> +5", 20, 20 + 3 * 10, 24},
                             // The widest line; every line's height.
                             MetricCase{"ab\nabcdef\n", 10, 30, 36},
                             // A line is as tall as its largest character.
                             MetricCase{"a<size=20>b</size>\nc", 10, 5 + 10, 24 + 12},
                             MetricCase{"", 10, 0, 0}));

TEST(TextLabel, PerCharacterAlphaIsSettableAndResetByNewText) {
    TestWorld test;
    auto& label = test.Create("Label").AddComponent<Text>([](Text& t) {
        t.m_Text = "<color=#FF0000>hi</color> <sprite=0>";
        t.m_Color = Color{1, 1, 1, 0.5f};
    });
    // The four are h, i, the space and the sprite; the tags around them take no index.
    EXPECT_EQ(label.CharacterCount(), 4);
    EXPECT_THAT(label.CharacterAlphas(), ElementsAre(1, 1, 1, 1));
    label.SetAllCharacterAlphas(0);
    // Runs after the call that clears all alphas, so index 1, the "i", is the one character left
    // visible.
    label.SetCharacterAlpha(1, 0.25f);
    EXPECT_THAT(label.CharacterAlphas(), ElementsAre(0, 0.25f, 0, 0));
    // The character's alpha multiplies the label's: 0.25 x 0.5 = 0.125. The red comes from the tag
    // and not from the label's white.
    EXPECT_EQ(label.CharacterColor(1), (Color{1, 0, 0, 0.125f}));

    // A colour change keeps the alphas; a new text resets them.
    label.SetColor(Color::White());
    EXPECT_THAT(label.CharacterAlphas(), ElementsAre(0, 0.25f, 0, 0));
    label.SetText("abc");
    EXPECT_THAT(label.CharacterAlphas(), ElementsAre(1, 1, 1));

    // With three characters the valid indices are 0 to 2, so 3 is the first one out of range: the
    // write is refused with a warning.
    label.SetCharacterAlpha(3, 1);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "Text 'Label': no character 3 (it has 3)"));
    // Reading outside the range answers 0, so a caller can't tell a bad index from a fully
    // transparent character by the value alone.
    EXPECT_EQ(label.CharacterAlpha(-1), 0);
}

TEST(TextLabel, PreferredSizeAndPlainText) {
    TestWorld test;
    auto& label = test.Create("Label").AddComponent<Text>([](Text& t) {
        t.m_Text = "<b>12</b><sprite=0>";
        t.m_FontSize = 40;
    });
    // The sprite has no text to give, yet it does take part in the width checked next.
    EXPECT_EQ(label.PlainText(), "12");
    // At size 40 the two digits are 20 wide each and the sprite 40, which makes 80; the one line
    // is 1.2 x 40 = 48 high.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 2 * 20 + 40);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 48);
    label.SetRichText(false);
    EXPECT_EQ(label.PlainText(), "<b>12</b><sprite=0>");
    // With rich text off the tags become characters: 3 + 2 + 4 + 10 = 19.
    EXPECT_EQ(label.CharacterCount(), 19);
}

TEST(TextLabel, FieldsAreRegisteredForScenes) {
    const TypeInfo& type = Text::StaticType();
    // Fields are looked up by these strings, so renaming a registration breaks whatever refers to
    // the old name, and the compiler won't notice.
    for (const char* field :
         {"m_Text", "m_Color", "m_FontSize", "m_Alignment", "m_RichText", "m_RaycastTarget"}) {
        EXPECT_NE(type.FindField(field), nullptr) << field;
    }
    TestWorld test;
    auto& label = test.Create("Label").AddComponent<Text>();
    // The enum is set from its name as text, so the reflected setter must turn "MiddleCenter" into
    // the matching anchor.
    ASSERT_TRUE(type.Set(label, "m_Alignment", Value("MiddleCenter")));
    EXPECT_EQ(label.Alignment(), ui::TextAnchor::MiddleCenter);
    // Invoke finds the method by name as well, and its one argument travels as a Value that must
    // convert to the string SetText takes.
    ASSERT_TRUE(type.Invoke(label, "SetText", Value("wired")));
    EXPECT_EQ(label.GetText(), "wired");
}

}  // namespace
}  // namespace engine

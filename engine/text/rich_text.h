#pragma once
// Rich text: a label's text with markup tags, read into its visible
// characters.
//
// Tags (names case-insensitive; anything else between '<' and '>' stays as
// literal text, and a '<' without a '>' is literal too):
//   <b> </b>, <i> </i>             bold, italic (nestable)
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=#RGBA> <color=name>
//   </color>                       names: black, blue, cyan, gray, grey, green,
//                                  lightblue, magenta, orange, purple, red,
//                                  white, yellow
//   <size=n> <size=n%> <size=+n> <size=-n> </size>
//                                  absolute, relative to the size in force,
//                                  or added to it
//   <sprite=n> <sprite index=n> <sprite name="x">
//                                  an inline sprite: one character
//   <br>                           a line break, like "\n"
// A closing tag pops the innermost open one of its kind (none open: no
// effect). Values may be quoted.
//
// Characters: every code point of the text outside tags, and every sprite,
// except line breaks, which only start a new line. Spaces are characters.
// Text is UTF-8; a malformed byte counts as one character.
//
// Colour of a character: the innermost colour tag's colour, with its alpha
// times the base colour's alpha; the base colour without a tag.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct TextStyle {
    Color color = Color::White();
    float size = 36;
};

struct TextCharacter {
    std::string glyph;  // its UTF-8 bytes; empty for a sprite
    int sprite = -1;    // <sprite=n>: n; <sprite name=..>: -1 with spriteName set
    std::string spriteName;
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    int line = 0;

    bool IsSprite() const { return glyph.empty(); }
};

struct ParsedText {
    std::vector<TextCharacter> characters;
    // Per line, the size it is measured with: its largest character, or the
    // size in force at its end when it has none. Empty text has no lines.
    std::vector<float> lineSizes;
};

// With `richText` false every '<' is literal.
ParsedText ParseText(std::string_view text, const TextStyle& base, bool richText = true);
// The text without tags (sprites leave nothing; line breaks stay "\n").
std::string StripTags(std::string_view text);

}  // namespace engine

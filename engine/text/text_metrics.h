#pragma once
// The fixed metric texts are measured with (no fonts are loaded):
// - a character is 0.5 x its size wide, a sprite 1 x its size;
// - a line is 1.2 x its size tall (rich_text.h says which size);
// - preferred width = the widest line; preferred height = the lines' heights
//   added up. Empty text measures 0 x 0.
#include "engine/text/rich_text.h"

namespace engine {

inline constexpr float kCharacterWidthPerSize = 0.5f;
inline constexpr float kSpriteWidthPerSize = 1.0f;
inline constexpr float kLineHeightPerSize = 1.2f;

float PreferredWidth(const ParsedText& text);
float PreferredHeight(const ParsedText& text);

}  // namespace engine

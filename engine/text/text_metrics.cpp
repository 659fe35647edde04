/*
 * Measures parsed text from character and line sizes alone. Both functions need a finished
 * ParsedText, where each character's line has an entry in lineSizes. Two plain characters at size
 * 36 measure 36 wide and 43.2 tall.
 */
#include "engine/text/text_metrics.h"

#include <algorithm>

namespace engine {

float PreferredWidth(const ParsedText& text) {
    std::vector<float> widths(text.lineSizes.size(), 0.0f);
    for (const TextCharacter& character : text.characters) {
        const float perSize = character.IsSprite() ? kSpriteWidthPerSize : kCharacterWidthPerSize;
        widths[static_cast<size_t>(character.line)] += perSize * character.size;
    }
    return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
}

float PreferredHeight(const ParsedText& text) {
    float height = 0;
    for (float size : text.lineSizes) height += kLineHeightPerSize * size;
    return height;
}

}  // namespace engine

/*
 * Keeps a label's parsed characters and per-character alphas in step with its fields. Fields may
 * change at any time without notice; readers of parsed state go through ForceUpdate, which
 * compares them with the cached copy and parses again only on a difference. The cache, parse
 * result and alphas are mutable so that const readers can refresh them.
 */
#include "engine/text/text.h"

#include "engine/log/log.h"
#include "engine/text/text_metrics.h"

namespace engine {

void Text::ForceUpdate() const {
    const bool textChanged = !_cache.valid || _cache.text != m_Text || _cache.rich != m_RichText;
    if (!textChanged && _cache.color == m_Color && _cache.size == m_FontSize) return;
    _parsed = ParseText(m_Text, TextStyle{m_Color, m_FontSize}, m_RichText);
    // A new colour or size alone keeps the alphas, so a fade in progress survives it. The count
    // check keeps one alpha per character, which CharacterColor relies on.
    if (textChanged || _alphas.size() != _parsed.characters.size()) {
        _alphas.assign(_parsed.characters.size(), 1.0f);
    }
    _cache = Cache{m_Text, m_RichText, m_Color, m_FontSize, true};
}

std::string Text::PlainText() const {
    return m_RichText ? StripTags(m_Text) : m_Text;
}

const std::vector<TextCharacter>& Text::Characters() const {
    ForceUpdate();
    return _parsed.characters;
}

int Text::LineCount() const {
    ForceUpdate();
    return static_cast<int>(_parsed.lineSizes.size());
}

float Text::PreferredWidth() const {
    ForceUpdate();
    return engine::PreferredWidth(_parsed);
}

float Text::PreferredHeight() const {
    ForceUpdate();
    return engine::PreferredHeight(_parsed);
}

float Text::CharacterAlpha(int index) const {
    ForceUpdate();
    if (index < 0 || index >= static_cast<int>(_alphas.size())) return 0;
    return _alphas[static_cast<size_t>(index)];
}

void Text::SetCharacterAlpha(int index, float alpha) {
    // Refreshing first matters: a text change still pending would otherwise reset this alpha to 1
    // at the next read.
    ForceUpdate();
    if (index < 0 || index >= static_cast<int>(_alphas.size())) {
        Log::Warning("Text '{}': no character {} (it has {}); alpha not set", Name(), index,
                     _alphas.size());
        return;
    }
    _alphas[static_cast<size_t>(index)] = alpha;
}

void Text::SetAllCharacterAlphas(float alpha) {
    ForceUpdate();
    _alphas.assign(_alphas.size(), alpha);
}

const std::vector<float>& Text::CharacterAlphas() const {
    ForceUpdate();
    return _alphas;
}

Color Text::CharacterColor(int index) const {
    // Characters() refreshes the alphas too, so one range check covers both lists.
    const std::vector<TextCharacter>& characters = Characters();
    if (index < 0 || index >= static_cast<int>(characters.size())) return Color::Clear();
    const Color color = characters[static_cast<size_t>(index)].color;
    return color.WithAlpha(color.a * _alphas[static_cast<size_t>(index)]);
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Text, "Text") {
    using engine::Text;
    type.Field("m_Text", &Text::m_Text);
    type.Field("m_FontSize", &Text::m_FontSize);
    type.Field("m_Alignment", &Text::m_Alignment);
    type.Field("m_RichText", &Text::m_RichText);
    type.Method("SetText", &Text::SetText);
}

#pragma once
// Text: a label of the interface (under a canvas) or of the world (anywhere
// else): its text, colour, font size, alignment and whether tags are read
// (rich_text.h). Nothing is drawn; its characters, sizes and per-character
// alphas are state.
//
// Per-character alpha: one alpha per visible character (sprites included),
// 1 at first and again whenever the text or the rich-text flag changes. A
// character shows with its colour's alpha times its per-character alpha
// (CharacterColor).
//
// Preferred size by the fixed metric of text_metrics.h; a layout group reads
// it as the label's natural size. As a graphic it is a raycast target unless
// told otherwise.
#include <string>
#include <vector>

#include "engine/text/rich_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public ui::Graphic {
    ENGINE_TYPE(Text, ui::Graphic)
public:
    std::string m_Text;
    float m_FontSize = 36;
    ui::TextAnchor m_Alignment = ui::TextAnchor::UpperLeft;
    bool m_RichText = true;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    ui::TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(ui::TextAnchor alignment) { m_Alignment = alignment; }
    bool RichText() const { return m_RichText; }
    void SetRichText(bool rich) { m_RichText = rich; }

    // The text without tags (as it is when rich text is off).
    std::string PlainText() const;
    const std::vector<TextCharacter>& Characters() const;
    int CharacterCount() const { return static_cast<int>(Characters().size()); }
    int LineCount() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // An index out of range reads 0 and is refused (logged) when set.
    float CharacterAlpha(int index) const;
    void SetCharacterAlpha(int index, float alpha);
    void SetAllCharacterAlphas(float alpha);
    const std::vector<float>& CharacterAlphas() const;
    Color CharacterColor(int index) const;

    // Reads the current fields now (characters, sizes, alphas).
    void ForceUpdate() const;

private:
    struct Cache {
        std::string text;
        bool rich = true;
        Color color;
        float size = -1;
        bool valid = false;
    };

    mutable Cache _cache;
    mutable ParsedText _parsed;
    mutable std::vector<float> _alphas;
};

}  // namespace engine

/*
 * Turns marked-up text into styled characters and per-line sizes in one left-to-right pass.
 * ParseText walks the bytes and hands each piece to a Parser, which keeps the open tags as state:
 * counters for bold and italic, stacks for colour and size. A character copies the state in force
 * when it is added, so a tag affects only what follows it. Finish must come last, since it closes
 * the final line and moves the result out. StripTags runs the same parse and rebuilds plain text
 * from the line numbers.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    // The length check keeps a lone quote mark from counting as both ends of a pair. Spaces inside
    // the quotes are kept.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

template <typename T>
std::optional<T> Number(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a leading minus but not a plus, so "+4" would be refused without
    // this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12px" stops at 'p' and gives no number.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", Color::Black()},
        {"blue", Color::Blue()},
        {"cyan", Color::Cyan()},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"green", Color::Green()},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
        {"magenta", Color::Magenta()},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"red", Color::Red()},
        {"white", Color::White()},
        {"yellow", Color::Yellow()},
    };
    for (const Named& named : kNames) {
        if (named.name == name) return named.color;
    }
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    // The names in the table are lower case and compared exactly, so the value is lowered first.
    if (value.front() != '#') return NamedColor(Lower(value));
    std::string hex(value.substr(1));
    if (hex.size() == 3 || hex.size() == 4) {
        std::string doubled;
        // Short forms repeat each digit: "F80" becomes "FF8800".
        for (char c : hex) doubled += {c, c};
        hex = doubled;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    return ColorFromHex(hex);
}

// Bytes of the UTF-8 sequence starting at text[at]; 1 for a malformed one.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // A sequence cut off by the end of the text, or with a wrong continuation byte, counts as one
    // byte. After 0xE2 followed by 'a', the 'a' is still read as its own character.
    if (at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

class Parser {
public:
    explicit Parser(const TextStyle& base) : _base(base) {}

    // Applies a recognised tag; false leaves it to be read as text.
    bool Tag(std::string_view tag) {
        const std::string lowered = Lower(Trim(tag));
        if (lowered == "b" || lowered == "/b") {
            // Stopping at 0 keeps a stray closing tag from cancelling a later opening one.
            _bold = std::max(0, _bold + (lowered == "b" ? 1 : -1));
            return true;
        }
        if (lowered == "i" || lowered == "/i") {
            _italic = std::max(0, _italic + (lowered == "i" ? 1 : -1));
            return true;
        }
        if (lowered == "br") {
            LineBreak();
            return true;
        }
        if (lowered == "/color" || lowered == "/size") {
            if (lowered == "/color") Pop(_colors);
            if (lowered == "/size") Pop(_sizes);
            return true;
        }
        // Values are cut from the tag in its original case, so sprite names keep their capitals.
        // Lowering works byte by byte, so offsets found in the lowered copy fit here too.
        const std::string_view trimmed = Trim(tag);
        if (lowered.starts_with("color=")) {
            const std::optional<Color> color = ParseColor(trimmed.substr(6));
            if (!color) return false;
            _colors.push_back(*color);
            return true;
        }
        if (lowered.starts_with("size=")) return Size(Unquote(trimmed.substr(5)));
        if (lowered.starts_with("sprite")) return Sprite(trimmed.substr(6));
        return false;
    }

    void Character(std::string glyph) { Add(std::move(glyph), -1, {}); }

    void LineBreak() {
        // The line's size is stored before the number moves on, so lineSizes[n] belongs to the
        // characters whose line is n.
        EndLine();
        ++_line;
    }

    ParsedText Finish() {
        // Text that yields no characters and no breaks, such as "<b></b>", gets no line. "a"
        // followed by a break gets two, the second one empty.
        if (!_out.characters.empty() || _line > 0) EndLine();
        return std::move(_out);
    }

private:
    template <typename T>
    static void Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    float CurrentSize() const { return _sizes.empty() ? _base.size : _sizes.back(); }

    // Pushes the resulting size, not the change, so nested tags build on each other: from 36,
    // "50%" gives 18 and a second "50%" inside it gives 9. A refused value leaves the stack alone.
    bool Size(std::string_view value) {
        if (value.ends_with('%')) {
            const std::optional<float> percent = Number<float>(value.substr(0, value.size() - 1));
            if (!percent) return false;
            _sizes.push_back(CurrentSize() * *percent / 100);
            return true;
        }
        const std::optional<float> number = Number<float>(value);
        if (!number) return false;
        // The sign decides the meaning: at size 36, "+4" gives 40 and "4" gives 4. A result below
        // zero becomes 0.
        const bool relative = value.front() == '+' || value.front() == '-';
        _sizes.push_back(std::max(0.0f, relative ? CurrentSize() + *number : *number));
        return true;
    }

    bool Sprite(std::string_view rest) {
        rest = Trim(rest);
        const std::string lowered = Lower(rest);
        if (lowered.starts_with("=") || lowered.starts_with("index=")) {
            // Both "=3" and "index=3" are read from after the first equals sign.
            const std::optional<int> index = Number<int>(Unquote(rest.substr(rest.find('=') + 1)));
            if (!index || *index < 0) return false;
            Add({}, *index, {});
            return true;
        }
        if (lowered.starts_with("name=")) {
            const std::string_view name = Unquote(rest.substr(5));
            if (name.empty()) return false;
            Add({}, -1, std::string(name));
            return true;
        }
        return false;
    }

    void Add(std::string glyph, int sprite, std::string spriteName) {
        TextCharacter character;
        character.glyph = std::move(glyph);
        character.sprite = sprite;
        character.spriteName = std::move(spriteName);
        character.color = _base.color;
        // Only alpha combines with the base: a tag alpha of 0.5 over a base alpha of 0.5 gives
        // 0.25, while red, green and blue come from the tag.
        if (!_colors.empty())
            character.color = _colors.back().WithAlpha(_colors.back().a * _base.color.a);
        character.size = CurrentSize();
        character.bold = _bold > 0;
        character.italic = _italic > 0;
        character.line = _line;
        _lineSize = std::max(_lineSize, character.size);
        _out.characters.push_back(std::move(character));
    }

    void EndLine() {
        // -1 marks a line without characters, which takes the size in force here. A line whose
        // characters have size 0 keeps 0.
        _out.lineSizes.push_back(_lineSize >= 0 ? _lineSize : CurrentSize());
        _lineSize = -1;
    }

    TextStyle _base;
    ParsedText _out;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    int _italic = 0;
    int _line = 0;
    float _lineSize = -1;
};

}  // namespace

ParsedText ParseText(std::string_view text, const TextStyle& base, bool richText) {
    Parser parser(base);
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            parser.LineBreak();
            ++at;
            continue;
        }
        if (c == '<' && richText) {
            const size_t close = text.find('>', at + 1);
            // When the tag is refused, only the '<' is taken as text and reading resumes right
            // after it. In "<x <b>" the first try sees "x <b" and fails, yet the later "<b>" still
            // works.
            if (close != std::string_view::npos &&
                parser.Tag(text.substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
        }
        const size_t length = SequenceLength(text, at);
        parser.Character(std::string(text.substr(at, length)));
        at += length;
    }
    return parser.Finish();
}

std::string StripTags(std::string_view text) {
    const ParsedText parsed = ParseText(text, TextStyle{});
    std::string plain;
    int line = 0;
    for (const TextCharacter& character : parsed.characters) {
        for (; line < character.line; ++line) plain += '\n';
        plain += character.glyph;
    }
    // Writes the breaks after the last character: one character and two lines leave one to add.
    for (; line + 1 < static_cast<int>(parsed.lineSizes.size()); ++line) plain += '\n';
    return plain;
}

}  // namespace engine

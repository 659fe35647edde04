/*
 * Reduces both texts to their visible characters, then compares them byte by byte; letters are
 * folded only in the comparison, so the stripped text keeps its case.
 */
#include "core/localization/text_match.h"

namespace Corvale::Managers::Localization {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string StripTagsAndSpace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                // The loop's ++i then steps past the ">". "a<b>c" gives "ac", while "a < b" has no
                // ">" and gives "a<b".
                i = close;
                continue;
            }
        }
        if (!IsSpace(c)) result.push_back(c);
    }
    return result;
}

bool SameTextIgnoringMarkup(std::string_view a, std::string_view b) {
    const std::string left = StripTagsAndSpace(a);
    const std::string right = StripTagsAndSpace(b);
    // Equal sizes let one index run over both strings.
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
        if (Lower(left[i]) != Lower(right[i])) return false;
    }
    return true;
}

}  // namespace Corvale::Managers::Localization

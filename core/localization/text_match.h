#pragma once
// Whether two texts say the same once markup, spacing and letter case are set
// aside: every markup tag (the shortest run from "<" to the next ">"; a "<"
// with no ">" after it is kept as a character) and every white-space
// character are removed from both, and the rest is compared without regard to
// ASCII letter case. A plain scan, no pattern matching.
#include <string>
#include <string_view>

namespace Corvale::Managers::Localization {

// The text without tags and white space.
std::string StripTagsAndSpace(std::string_view text);

bool SameTextIgnoringMarkup(std::string_view a, std::string_view b);

}  // namespace Corvale::Managers::Localization

// Helper: display rounding, layer masks, names and object paths.
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

int64_t Helper::RoundUpNumbers(int64_t number) {
    const int64_t unit = number < NUMBER_1000_THOUSAND  ? NUMBER_1000_ONE
                         : number < NUMBER_1000_MILLION ? NUMBER_1000_THOUSAND
                                                        : NUMBER_1000_MILLION;
    // Division truncates toward zero, so a negative number has a remainder of 0 or less, adds
    // nothing and moves toward zero: -1500 gives q = -1, r = -500 and the result -1000.
    const int64_t q = number / unit;
    const int64_t r = number - q * unit;
    const auto unitF = static_cast<float>(unit);
    const auto rF = static_cast<float>(r);
    float add = 0;
    if (rF >= 0.8f * unitF) {
        add = 1;
    } else if (rF >= 0.3f * unitF) {
        add = 0.5f;
    }
    // The result can be below the input: 1,299 has r = 299 and gives 1,000, while 1,350 gives
    // 1,500 and 12,850 gives 13,000.
    return static_cast<int64_t>(add * unitF + static_cast<float>(q * unit));
}

bool Helper::IsInLayerMask(int layer, engine::LayerMask layerMask) {
    return layerMask.Contains(layer);
}

std::string Helper::GetSentenceFromCamelCase(std::string_view camel) {
    // The matches of "([A-Z])([a-z])" cannot overlap (a match ends on a small
    // letter, which starts none), so one pass over the text finds them all.
    const auto isCapital = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isSmall = [](char c) { return c >= 'a' && c <= 'z'; };
    std::string sentence;
    sentence.reserve(camel.size() * 2);
    for (size_t i = 0; i < camel.size(); ++i) {
        // The bound is tested first so that the last character never reads past the end. A run of
        // capitals stays together: "OpenURLNow" becomes " OpenURL Now".
        if (i + 1 < camel.size() && isCapital(camel[i]) && isSmall(camel[i + 1])) sentence += ' ';
        sentence += camel[i];
    }
    return sentence;
}

std::string Helper::FullObjectPath(const engine::GameObject& go) {
    std::vector<const engine::Transform*> chain;
    // Parents are reached from the object upwards, so the chain is collected first and then walked
    // backwards to put the root's name in front.
    for (const engine::Transform* t = &go.transform(); t; t = t->Parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject().Name();
    }
    return path;
}

}  // namespace Pellbrook::Utilities

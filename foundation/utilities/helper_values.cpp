// Helper: display rounding, layer masks, names and object paths.
#include <regex>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

int64_t Helper::RoundUpNumbers(int64_t number) {
    const int64_t unit = number < NUMBER_1000_THOUSAND  ? NUMBER_1000_ONE
                         : number < NUMBER_1000_MILLION ? NUMBER_1000_THOUSAND
                                                        : NUMBER_1000_MILLION;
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
    return static_cast<int64_t>(add * unitF + static_cast<float>(q * unit));
}

bool Helper::IsInLayerMask(int layer, engine::LayerMask layerMask) {
    return layerMask.Contains(layer);
}

std::string Helper::GetSentenceFromCamelCase(std::string_view camel) {
    static const std::regex kWordStart("([A-Z])([a-z])");
    return std::regex_replace(std::string(camel), kWordStart, " $1$2");
}

std::string Helper::FullObjectPath(const engine::GameObject& go) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = &go.transform(); t; t = t->Parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject().Name();
    }
    return path;
}

}  // namespace Pellbrook::Utilities

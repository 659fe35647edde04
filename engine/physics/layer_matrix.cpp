/*
 * Keeps the layer pairs as one 32-bit row per layer, where bit b of row a says whether a and b
 * collide. SetCollide writes both directions, so Collide and CollidingWith need to read just one
 * row. Loading starts from the all-colliding default and clears the listed pairs.
 */
#include "engine/physics/layer_matrix.h"

#include "engine/log/log.h"

namespace engine {

bool LayerMatrix::Collide(int a, int b) const {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return false;
    return ((_rows[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

void LayerMatrix::SetCollide(int a, int b, bool collide) {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return;
    // Ignoring 8 and 12 clears bit 12 of row 8 and bit 8 of row 12; for 12 with itself both calls
    // touch the same bit.
    auto set = [collide](uint32_t& row, int bit) {
        row = collide ? (row | (1u << bit)) : (row & ~(1u << bit));
    };
    set(_rows[static_cast<size_t>(a)], b);
    set(_rows[static_cast<size_t>(b)], a);
}

LayerMask LayerMatrix::CollidingWith(int layer) const {
    if (!LayerMask::IsValidLayer(layer)) return LayerMask::Nothing();
    return {_rows[static_cast<size_t>(layer)]};
}

LayerMatrix LayerMatrix::Load(std::string_view relativePath) {
    if (!Content::Exists(relativePath)) return {};
    std::optional<Json> json = Content::ReadJson(relativePath);
    if (!json) return {};
    return FromJson(*json, relativePath);
}

LayerMatrix LayerMatrix::FromJson(const Json& json, std::string_view origin) {
    LayerMatrix matrix;
    if (!json.is_object() || !json.contains("ignoredPairs") || !json["ignoredPairs"].is_array()) {
        Log::Error("{}: expected an object with an \"ignoredPairs\" list", origin);
        return matrix;
    }
    const Json& pairs = json["ignoredPairs"];
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Json& pair = pairs[i];
        auto layerAt = [&pair](size_t index) {
            const Json& value = pair[index];
            // Reading 64 bits lets the range check below reject large numbers before they are
            // narrowed to int; non-integers become -1 and fail it as well.
            return value.is_number_integer() ? value.get<int64_t>() : int64_t{-1};
        };
        const bool shaped = pair.is_array() && pair.size() == 2;
        // The shape is tested first so that layerAt indexes nothing but a two-element array.
        const int64_t a = shaped ? layerAt(0) : -1;
        const int64_t b = shaped ? layerAt(1) : -1;
        if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
            Log::Error("{}: ignoredPairs[{}] is not a pair of layers 0-31: {}", origin, i,
                       pair.dump());
            // One bad entry does not stop the entries after it from being applied.
            continue;
        }
        matrix.SetCollide(static_cast<int>(a), static_cast<int>(b), false);
    }
    return matrix;
}

}  // namespace engine

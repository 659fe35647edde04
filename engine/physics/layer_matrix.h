#pragma once
// LayerMatrix: which pairs of layers (0-31) collide. By default every pair
// does. The matrix filters contacts and triggers, never queries (those take a
// LayerMask).
//
// Content file (content/physics/layers.json):
//     { "ignoredPairs": [[8, 12], [12, 12]] }
// Each entry names two layers whose colliders pass through each other. A
// missing file leaves every pair colliding; a malformed file or entry gives an
// error line naming the file (and the entry) and is skipped.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/content/content.h"
#include "engine/math/layer_mask.h"

namespace engine {

class LayerMatrix {
public:
    static constexpr std::string_view kContentPath = "physics/layers.json";

    bool Collide(int a, int b) const;
    // Layers outside 0-31 are ignored.
    void SetCollide(int a, int b, bool collide);
    // Every layer that collides with `layer`.
    LayerMask CollidingWith(int layer) const;

    // The matrix a content file describes (see above).
    static LayerMatrix Load(std::string_view relativePath = kContentPath);
    static LayerMatrix FromJson(const Json& json, std::string_view origin);

    bool operator==(const LayerMatrix&) const = default;

private:
    std::array<uint32_t, LayerMask::kLayerCount> _rows = Filled();

    static std::array<uint32_t, LayerMask::kLayerCount> Filled() {
        std::array<uint32_t, LayerMask::kLayerCount> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

}  // namespace engine

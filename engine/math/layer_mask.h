/*
 * Represents a set of layers as a small value type over one 32-bit word. Adding or removing a
 * layer yields a changed copy and leaves the original alone, so results must be assigned, as
 * FromLayers does in its loop.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// Set of layers 0..31, one bit per layer. Layer numbers outside that range are never members
// and are ignored when building masks.
struct LayerMask {
    uint32_t value = 0;

    static constexpr int kLayerCount = 32;
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so the per-layer
    // methods test this before shifting.
    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask FromLayers(std::initializer_list<int> layers) {
        LayerMask mask;
        // Layers {1, 3, 40} give 2 | 8 = 10; 40 leaves the mask as it was.
        for (int layer : layers) mask = mask.With(layer);
        return mask;
    }

    constexpr bool Contains(int layer) const {
        return IsValidLayer(layer) && ((value >> layer) & 1u) != 0;
    }
    constexpr LayerMask With(int layer) const {
        return IsValidLayer(layer) ? LayerMask{value | (1u << layer)} : *this;
    }
    constexpr LayerMask Without(int layer) const {
        return IsValidLayer(layer) ? LayerMask{value & ~(1u << layer)} : *this;
    }

    constexpr bool operator==(const LayerMask&) const = default;
};

constexpr LayerMask operator|(LayerMask a, LayerMask b) {
    return {a.value | b.value};
}
constexpr LayerMask operator&(LayerMask a, LayerMask b) {
    return {a.value & b.value};
}
constexpr LayerMask operator~(LayerMask a) {
    return {~a.value};
}

}  // namespace engine

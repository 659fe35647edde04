/*
 * Turns a 32-bit seed into a repeatable stream of words and derives bounded integers and floats
 * from it. Seed fills the four state words and NextU32 steps them. Below reduces the raw words to
 * a bound, and both Range overloads and Value draw through it. Since Below may reject words, one
 * draw can advance the stream by more than one step.
 */
#include "engine/random/generator.h"

#include <algorithm>

namespace engine {

RandomGenerator::~RandomGenerator() = default;

float MapUnitToRange(float t, float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    if (t >= 1.0f) return hi;
    // The negated test also sends a NaN t to the lower bound.
    if (!(t > 0.0f)) return lo;
    // Rounding in the interpolation can step just past a bound, so the result is clamped.
    return std::clamp(lo + (hi - lo) * t, lo, hi);
}

namespace {

// Advances the caller's state, so repeated calls on one variable give successive words.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31; at 0 the right shift would be by 32, which is undefined.
constexpr uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

DefaultRandomGenerator::DefaultRandomGenerator(uint32_t seed) {
    Seed(seed);
}

void DefaultRandomGenerator::Seed(uint32_t seed) {
    uint64_t sm = seed;
    const uint64_t a = SplitMix64(sm);
    const uint64_t b = SplitMix64(sm);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
    // The all-zero state is a fixed point of xoshiro.
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

uint32_t DefaultRandomGenerator::NextU32() {
    // The output comes from the state before the step. The updates below must keep their order,
    // since later ones read words already changed.
    const uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

uint32_t DefaultRandomGenerator::Below(uint32_t bound) {
    // Lemire: the high word of x * bound is uniform in [0, bound) once the few low words that
    // would bias it are rejected.
    uint64_t product = uint64_t{NextU32()} * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        // Unsigned wrap makes this 2^32 mod bound. For bound 6 it is 4, so low words 0 to 3 are
        // redrawn. It is less than bound, so the division can wait until low < bound.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = uint64_t{NextU32()} * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int DefaultRandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of any non-empty int range fits in uint32_t.
    const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    // The sum is formed in 64 bits because the offset may not fit in an int.
    return static_cast<int>(int64_t{minInclusive} + Below(span));
}

float DefaultRandomGenerator::Range(float minInclusive, float maxInclusive) {
    return MapUnitToRange(Value(), minInclusive, maxInclusive);
}

float DefaultRandomGenerator::Value() {
    constexpr uint32_t kSteps = 1u << 24;
    return static_cast<float>(Below(kSteps + 1u)) * (1.0f / static_cast<float>(kSteps));
}

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// Source of pseudo-random numbers. The engine shares one through the Random facade
// (engine/random/random.h); tests swap in a ScriptedRandomGenerator.
//
// Every implementation follows the same range rules:
//  - Range(int min, int max) returns a value in [min, max); when max <= min it returns min.
//  - Range(float a, float b) returns a value in [a, b], both ends possible; when b < a the bounds
//    are swapped, so the result is in [b, a].
//  - Value() returns a value in [0, 1], both ends possible.
class RandomGenerator {
public:
    virtual ~RandomGenerator();

    virtual void Seed(uint32_t seed) = 0;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    virtual float Value() = 0;
};

// Maps t in [0, 1] onto [min(a, b), max(a, b)]: exactly the lower bound at t <= 0 and exactly the
// upper bound at t >= 1, never outside the bounds in between. All generators use it for
// Range(float).
float MapUnitToRange(float t, float a, float b);

// xoshiro128** seeded through splitmix64. The stream depends only on the seed.
// Integer ranges are unbiased (Lemire's multiply-and-reject); Value() is k / 2^24 for a uniform
// integer k in [0, 2^24], so 0 and 1 are both possible and every value is exactly representable.
// Range(int) with an empty range (max <= min) does not advance the stream.
class DefaultRandomGenerator final : public RandomGenerator {
public:
    explicit DefaultRandomGenerator(uint32_t seed = 0);

    void Seed(uint32_t seed) override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

    // The next 32 raw bits of the stream.
    uint32_t NextU32();

private:
    // Uniform integer in [0, bound); bound must be > 0.
    uint32_t Below(uint32_t bound);

    uint32_t _state[4] = {};
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/random/generator.h"

namespace engine {

// The process-wide random source. All calls go to one installed RandomGenerator; at start-up that
// is a DefaultRandomGenerator seeded with kDefaultSeed, so runs are reproducible until someone
// reseeds. Not thread-safe: use it from the simulation thread.
class Random {
public:
    static constexpr uint32_t kDefaultSeed = 0x5EED2024u;

    Random() = delete;

    static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Generator().Value(); }
    static void Seed(uint32_t seed) { Generator().Seed(seed); }

    // Uniform point in the closed unit disc. Draws Value() twice: radius, then angle.
    static Vec2 InsideUnitCircle();
    // Uniform point on the unit sphere. Draws Value() twice: z (as 2 * v - 1), then the angle
    // about the z axis.
    static Vec3 OnUnitSphere();
    // Uniform point in the closed unit ball. Draws Value() three times: the two OnUnitSphere
    // draws, then the radius.
    static Vec3 InsideUnitSphere();

    static RandomGenerator& Generator();
    // Installs generator and returns the previous one. nullptr installs a fresh
    // DefaultRandomGenerator seeded with kDefaultSeed.
    static std::unique_ptr<RandomGenerator> SetGenerator(
        std::unique_ptr<RandomGenerator> generator);
};

// Installs a generator for the lifetime of the scope and puts the previous one back afterwards.
class ScopedRandomGenerator {
public:
    explicit ScopedRandomGenerator(std::unique_ptr<RandomGenerator> generator);
    // Installs a DefaultRandomGenerator with the given seed.
    explicit ScopedRandomGenerator(uint32_t seed);
    ~ScopedRandomGenerator();

    ScopedRandomGenerator(const ScopedRandomGenerator&) = delete;
    ScopedRandomGenerator& operator=(const ScopedRandomGenerator&) = delete;

    // The generator this scope installed.
    RandomGenerator& Installed() const { return *_installed; }

private:
    RandomGenerator* _installed = nullptr;
    std::unique_ptr<RandomGenerator> _previous;
};

}  // namespace engine

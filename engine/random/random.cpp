/*
 * Owns the generator that the whole process draws from and shapes its unit values into points in
 * discs and balls. SetGenerator swaps the slot's content and hands the old generator to the
 * caller. ScopedRandomGenerator builds on that swap, so nested scopes must end in reverse order of
 * creation.
 */
#include "engine/random/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The local static is built on the first call, so the slot is ready whenever it is first used.
std::unique_ptr<RandomGenerator>& Slot() {
    static std::unique_ptr<RandomGenerator> generator =
        std::make_unique<DefaultRandomGenerator>(Random::kDefaultSeed);
    return generator;
}

}  // namespace

RandomGenerator& Random::Generator() {
    return *Slot();
}

std::unique_ptr<RandomGenerator> Random::SetGenerator(std::unique_ptr<RandomGenerator> generator) {
    if (!generator) generator = std::make_unique<DefaultRandomGenerator>(kDefaultSeed);
    return std::exchange(Slot(), std::move(generator));
}

Vec2 Random::InsideUnitCircle() {
    // sqrt makes the density uniform in area rather than in radius.
    const float radius = std::sqrt(Value());
    const float angle = Value() * 2.0f * kPi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Random::OnUnitSphere() {
    // Archimedes: z uniform in [-1, 1] with a uniform angle is uniform on the sphere.
    const float z = 2.0f * Value() - 1.0f;
    const float angle = Value() * 2.0f * kPi;
    // Radius of the circle at height z: z = 0.6 gives 0.8. The max keeps the root's argument from
    // going negative.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
    // A separate statement fixes the draw order: direction first, then radius.
    const Vec3 direction = OnUnitSphere();
    // cbrt makes the density uniform in volume.
    return direction * std::cbrt(Value());
}

ScopedRandomGenerator::ScopedRandomGenerator(std::unique_ptr<RandomGenerator> generator) {
    // Null is replaced here, before the raw pointer is taken, so _installed is never null.
    if (!generator) generator = std::make_unique<DefaultRandomGenerator>(Random::kDefaultSeed);
    _installed = generator.get();
    _previous = Random::SetGenerator(std::move(generator));
}

ScopedRandomGenerator::ScopedRandomGenerator(uint32_t seed)
    : ScopedRandomGenerator(std::make_unique<DefaultRandomGenerator>(seed)) {}

ScopedRandomGenerator::~ScopedRandomGenerator() {
    // The returned generator is destroyed here, so references from Installed() end with the scope.
    Random::SetGenerator(std::move(_previous));
}

}  // namespace engine

#pragma once
// RandomNumber: chance rolls and random picks over the engine's one shared
// generator (engine::Random). Nothing here holds state or reseeds it.
//
// - Integer ranges exclude the upper bound; float ranges include both ends.
// - CheckProbability(p) draws r, a uniform integer 0..99, and passes when
//   p >= r / 100: so 0 still passes one time in a hundred and 0.99 or more
//   always passes; 0.5 passes for 51 of the 100 draws.
// - GetRandomElement hands out a pointer to a uniformly chosen element; an
//   empty list gives nullptr and draws nothing.
#include <cstddef>
#include <memory>
#include <ranges>
#include <string_view>

#include "engine/math/vec2.h"

namespace Pellbrook::Utilities {

class RandomNumber {
public:
    RandomNumber() = delete;

    static bool CheckProbability(float val);
    // r / 100 for a uniform integer r in 0..99.
    static float GetProbability();
    // +1 when a uniform float in [0, 1] is at least 0.5, else -1.
    static int GetRandomPositiveNegative();

    // Uniform integer in [0, max) and [min, max).
    static int GetNextRandomNumber(int max);
    static int GetNextRandomNumber(int min, int max);
    // Uniform float in [0, max] and [min, max].
    static float GetNextRandomNumber(float max);
    static float GetNextRandomNumber(float min, float max);
    // Uniform float in [range.x, range.y].
    static float GetNextRandomNumber(engine::Vec2 range);

    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static auto GetRandomElement(R& list) -> decltype(std::addressof(*std::ranges::begin(list))) {
        const auto count = std::ranges::size(list);
        if (count == 0) return nullptr;
        const auto index = GetNextRandomNumber(static_cast<int>(count));
        return std::addressof(std::ranges::begin(list)[index]);
    }

    // Leaves the shared generator as it is: seeding belongs to the engine, and
    // outcomes that must repeat use a SeededRandom of their own.
    static void SetSeed(std::string_view seed);
};

}  // namespace Pellbrook::Utilities

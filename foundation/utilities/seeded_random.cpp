/*
 * Produces a repeatable number sequence from a table of 55 unsigned words. The constructor fills
 * and mixes the table from the seed; each raw draw then subtracts two entries and writes the
 * result back, so it changes what later draws return. Sample and the ranged Next each use up one
 * raw draw.
 */
#include "foundation/utilities/seeded_random.h"

namespace Pellbrook::Utilities {

namespace {

constexpr uint32_t kMod = static_cast<uint32_t>(SeededRandom::kM);

// a - b wrapped at 32 bits, plus M when the result reads negative.
uint32_t SubtractWrapped(uint32_t a, uint32_t b) {
    uint32_t result = a - b;
    // For 3 - 5 the wrapped result reads as -2, and adding M gives 2147483645.
    if (static_cast<int32_t>(result) < 0) result += kMod;
    return result;
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // Negating INT32_MIN would overflow, so it takes M, which gives it the same table as
    // INT32_MAX. Seeds s and -s also share a table.
    const uint32_t t = seed == INT32_MIN ? kMod : static_cast<uint32_t>(seed < 0 ? -seed : seed);
    uint32_t mj = static_cast<uint32_t>(kSeed) - t;
    _table[kTableSize] = mj;
    uint32_t mk = 1;
    for (int i = 1; i < kTableSize; ++i) {
        // 21 and 55 have no common factor, so k reaches each of 1..54 once: 21, 42, 8 and so on.
        const int k = (21 * i) % kTableSize;
        _table[k] = mk;
        mk = SubtractWrapped(mj, mk);
        mj = _table[k];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i <= kTableSize; ++i) {
            _table[i] = SubtractWrapped(_table[i], _table[1 + (i + 30) % kTableSize]);
        }
    }
}

int32_t SeededRandom::Next() {
    if (++_a > kTableSize) _a = 1;
    if (++_b > kTableSize) _b = 1;
    uint32_t r = _table[_a] - _table[_b];
    // Keeps the draw below M, so that Sample stays below 1 and the ranged Next stays below hi when
    // lo < hi.
    if (r == kMod) --r;
    if (static_cast<int32_t>(r) < 0) r += kMod;
    _table[_a] = r;
    return static_cast<int32_t>(r);
}

double SeededRandom::Sample() {
    return Next() * (1.0 / kM);
}

int SeededRandom::Next(int lo, int hi) {
    // Subtracting as doubles avoids the int overflow that a range such as INT32_MIN to INT32_MAX
    // would cause.
    const double span = static_cast<double>(hi) - static_cast<double>(lo);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(Sample() * span));
}

}  // namespace Pellbrook::Utilities

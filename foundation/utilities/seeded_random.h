#pragma once
// SeededRandom: the seeded subtractive generator for outcomes that must
// repeat (the same seed gives the same draws on every run and device).
// M = 2147483647 (INT32_MAX).
//
// Seeding with s: t = M for the smallest 32-bit integer, else |s|;
// mj = 161803398 - t; table[55] = mj; mk = 1; for i = 1..54: k = 21 i mod 55,
// table[k] = mk, mk = mj - mk (plus M if negative), mj = table[k]. Then four
// passes of: for i = 1..55, table[i] -= table[1 + (i + 30) mod 55] (plus M if
// negative). The indices start at a = 0, b = 21.
//
// A draw: a and b step on, each wrapping from 56 to 1; r = table[a] -
// table[b]; r - 1 when r = M; plus M if negative; table[a] = r. Sample() is
// r / M in double precision, in [0, 1); Next(lo, hi) = lo + the integer part
// of Sample() x (hi - lo).
//
// The table arithmetic wraps at 32 bits (done on unsigned integers), as the
// generator's definition requires: the seeding subtractions leave the 32-bit
// range for large seeds.
#include <array>
#include <cstdint>

namespace Pellbrook::Utilities {

class SeededRandom {
public:
    static constexpr int32_t kSeed = 161803398;
    static constexpr int32_t kM = INT32_MAX;

    explicit SeededRandom(int32_t seed);

    // The next raw draw, in [0, M).
    int32_t Next();
    double Sample();
    int Next(int lo, int hi);

private:
    static constexpr int kTableSize = 55;

    std::array<uint32_t, kTableSize + 1> _table{};  // entries 1..55
    int _a = 0;
    int _b = 21;
};

}  // namespace Pellbrook::Utilities

#pragma once

#include <deque>
#include <initializer_list>

#include "engine/random/generator.h"

namespace engine {

// Generator for tests: every call returns the next scripted value of its kind. There are three
// independent queues, one per call kind: Range(int), Range(float) and Value().
//
// - Each call consumes one scripted value of its kind, even a Range(int) call with an empty
//   range (which still returns min).
// - A scripted value outside the call's range is clamped into it: Range(int) into [min, max - 1],
//   Range(float) into [min(a, b), max(a, b)], Value() into [0, 1].
// - When a queue is empty the call falls back to an inner DefaultRandomGenerator seeded with 0
//   (Seed() reseeds it), or throws std::logic_error when the generator is strict.
// - Counters report how many calls of each kind were made, scripted or not.
class ScriptedRandomGenerator final : public RandomGenerator {
public:
    explicit ScriptedRandomGenerator(bool strict = false);

    void PushInts(std::initializer_list<int> values);
    void PushFloats(std::initializer_list<float> values);
    void PushValues(std::initializer_list<float> values);

    // Reseeds the fallback generator; scripted queues are kept.
    void Seed(uint32_t seed) override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

    int IntDraws() const { return _intDraws; }
    int FloatDraws() const { return _floatDraws; }
    int ValueDraws() const { return _valueDraws; }

    // Scripted values not yet consumed.
    int PendingInts() const { return static_cast<int>(_ints.size()); }
    int PendingFloats() const { return static_cast<int>(_floats.size()); }
    int PendingValues() const { return static_cast<int>(_values.size()); }

private:
    bool _strict;
    DefaultRandomGenerator _fallback{0};
    std::deque<int> _ints;
    std::deque<float> _floats;
    std::deque<float> _values;
    int _intDraws = 0;
    int _floatDraws = 0;
    int _valueDraws = 0;
};

}  // namespace engine

/*
 * Plays back queued numbers in place of random ones, so the caller decides what each draw gives. A
 * draw raises its counter, takes the front of its queue through Pop and fits the number to the
 * requested range. If Pop finds nothing, the fallback generator answers.
 */
#include "engine/random/scripted_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// On an empty queue out stays untouched and the result is false, unless strict makes it throw.
template <typename T>
bool Pop(std::deque<T>& queue, bool strict, const char* kind, T& out) {
    if (queue.empty()) {
        if (strict) {
            throw std::logic_error(std::string("ScriptedRandomGenerator: no scripted ") + kind +
                                   " left");
        }
        return false;
    }
    out = queue.front();
    queue.pop_front();
    return true;
}

}  // namespace

ScriptedRandomGenerator::ScriptedRandomGenerator(bool strict) : _strict(strict) {}

void ScriptedRandomGenerator::PushInts(std::initializer_list<int> values) {
    _ints.insert(_ints.end(), values);
}

void ScriptedRandomGenerator::PushFloats(std::initializer_list<float> values) {
    _floats.insert(_floats.end(), values);
}

void ScriptedRandomGenerator::PushValues(std::initializer_list<float> values) {
    _values.insert(_values.end(), values);
}

void ScriptedRandomGenerator::Seed(uint32_t seed) {
    _fallback.Seed(seed);
}

int ScriptedRandomGenerator::Range(int minInclusive, int maxExclusive) {
    // Counted before Pop, so a strict draw that throws still counts.
    ++_intDraws;
    int scripted = 0;
    if (!Pop(_ints, _strict, "int", scripted)) return _fallback.Range(minInclusive, maxExclusive);
    // Tested after Pop, so an empty range still uses up a number. It also keeps the clamp bounds
    // in order below: a scripted 7 for Range(0, 3) gives 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::clamp(scripted, minInclusive, maxExclusive - 1);
}

float ScriptedRandomGenerator::Range(float minInclusive, float maxInclusive) {
    ++_floatDraws;
    float scripted = 0.0f;
    if (!Pop(_floats, _strict, "float", scripted)) {
        return _fallback.Range(minInclusive, maxInclusive);
    }
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    // NaN compares false with both bounds and would pass through the clamp.
    if (std::isnan(scripted)) return lo;
    return std::clamp(scripted, lo, hi);
}

float ScriptedRandomGenerator::Value() {
    ++_valueDraws;
    float scripted = 0.0f;
    if (!Pop(_values, _strict, "value", scripted)) return _fallback.Value();
    if (std::isnan(scripted)) return 0.0f;
    return std::clamp(scripted, 0.0f, 1.0f);
}

}  // namespace engine

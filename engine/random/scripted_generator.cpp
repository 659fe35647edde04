#include "engine/random/scripted_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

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

ScriptedRandomGenerator::ScriptedRandomGenerator(bool strict) : strict_(strict) {}

void ScriptedRandomGenerator::PushInts(std::initializer_list<int> values) {
    ints_.insert(ints_.end(), values);
}

void ScriptedRandomGenerator::PushFloats(std::initializer_list<float> values) {
    floats_.insert(floats_.end(), values);
}

void ScriptedRandomGenerator::PushValues(std::initializer_list<float> values) {
    values_.insert(values_.end(), values);
}

void ScriptedRandomGenerator::Seed(uint32_t seed) {
    fallback_.Seed(seed);
}

int ScriptedRandomGenerator::Range(int minInclusive, int maxExclusive) {
    ++intDraws_;
    int scripted = 0;
    if (!Pop(ints_, strict_, "int", scripted)) return fallback_.Range(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::clamp(scripted, minInclusive, maxExclusive - 1);
}

float ScriptedRandomGenerator::Range(float minInclusive, float maxInclusive) {
    ++floatDraws_;
    float scripted = 0.0f;
    if (!Pop(floats_, strict_, "float", scripted)) {
        return fallback_.Range(minInclusive, maxInclusive);
    }
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    if (std::isnan(scripted)) return lo;
    return std::clamp(scripted, lo, hi);
}

float ScriptedRandomGenerator::Value() {
    ++valueDraws_;
    float scripted = 0.0f;
    if (!Pop(values_, strict_, "value", scripted)) return fallback_.Value();
    if (std::isnan(scripted)) return 0.0f;
    return std::clamp(scripted, 0.0f, 1.0f);
}

}  // namespace engine

/*
 * Stores keyframes and samples the curve through them. The constructor's sort and AddKey both
 * leave _keys ordered by time, and Evaluate depends on that order for its binary search. The
 * factories pass two keys to the constructor, so end points given in reverse are sorted too.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

std::size_t Curve::AddKey(Keyframe key) {
    // upper_bound lands past equal times: adding time 1 to keys at 0, 1, 1, 2 returns index 3.
    const auto index = std::upper_bound(_keys.begin(), _keys.end(), key, ByTime) - _keys.begin();
    _keys.insert(_keys.begin() + index, key);
    return static_cast<std::size_t>(index);
}

void Curve::RemoveKey(std::size_t index) {
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN would fail both range checks below, and the search would then return end().
    if (std::isnan(time)) return time;
    // Together with the front check this leaves a key on each side of time, so both dereferences
    // below are valid.
    if (time >= _keys.back().time) return _keys.back().value;
    if (time < _keys.front().time) return _keys.front().value;

    // First key strictly after time; its predecessor is at or before it, so dt > 0.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time}, ByTime);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor dt.
    // EaseInOut(0, 0, 2, 10) at 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

}  // namespace engine

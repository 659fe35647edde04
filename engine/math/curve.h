#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One authored point of a Curve. Tangents are slopes (value units per time unit). An infinite
// tangent (either sign) on either side of a segment makes that segment a step: it holds the left
// key's value until the right key's time.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr bool operator==(const Keyframe&) const = default;
};

// Scalar curve through keyframes kept sorted by time. Between two neighbouring keys it is the
// cubic Hermite segment with the left key's outTangent and the right key's inTangent. Outside the
// key range it holds the first / last value. No keys evaluate to 0, a single key to its value.
// Keys may share a time, which makes a jump: at that time the later-added key wins.
class Curve {
public:
    Curve() = default;
    // Sorts the keys by time (stable, so keys at equal times keep their order).
    explicit Curve(std::vector<Keyframe> keys);

    // Inserts after any keys at the same time; returns the index of the new key.
    std::size_t AddKey(Keyframe key);
    std::size_t AddKey(float time, float value) {
        return AddKey(Keyframe{time, value, 0.0f, 0.0f});
    }
    void RemoveKey(std::size_t index);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Number of keys.
    std::size_t Length() const { return _keys.size(); }

    float Evaluate(float time) const;

    // Straight line through (t0, v0) and (t1, v1); tangents equal the slope.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Flat at value between t0 and t1.
    static Curve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1) with zero tangents: starts and ends at rest.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine

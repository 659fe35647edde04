#pragma once
// TweenPath: a path through points, walked by arc length, so that equal steps
// of progress cover equal distances whatever the lengths of the segments.
// - Linear: straight segments between the points.
// - CatmullRom: a uniform Catmull-Rom curve through every point; the ends are
//   extended by mirroring the neighbouring point, so the curve leaves the first
//   point towards the second and arrives at the last from the one before.
// The curved length is measured on kSamplesPerSegment chords per segment.
// Zero-length segments are skipped. Fewer than two points: At() answers the
// only point (or zero).
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    static constexpr int kSamplesPerSegment = 64;

    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathType type);

    // The point at `fraction` (0..1) of the whole length; clamped.
    Vec3 At(float fraction) const;
    float Length() const { return _length; }
    const std::vector<Vec3>& Points() const { return _points; }

private:
    Vec3 CurvePoint(int segment, float u) const;
    Vec3 OnSegment(int segment, float u) const;

    std::vector<Vec3> _points;
    PathType _type = PathType::Linear;
    // Sampled (segment, parameter) stations and the distance along the path at
    // each, increasing.
    struct Station {
        int segment;
        float u;
        float distance;
    };
    std::vector<Station> _stations;
    float _length = 0;
};

}  // namespace engine

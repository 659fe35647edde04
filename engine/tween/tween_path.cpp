/*
 * Measures a path once, when it is built, and then answers positions by distance. The constructor
 * drops coinciding points and walks the segments, recording stations with the length covered so
 * far. At() turns a fraction into a distance, finds the stations around it and interpolates the
 * segment parameter between them, so the stations must stay sorted by distance.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kSamePoint = 1e-6f;
}  // namespace

TweenPath::TweenPath(std::vector<Vec3> points, PathType type) : _type(type) {
    for (const Vec3& point : points) {
        // Compared with the last point kept, not the last one given, so a run of tiny steps counts
        // once it adds up to more than kSamePoint.
        if (_points.empty() || Distance(_points.back(), point) > kSamePoint) {
            _points.push_back(point);
        }
    }
    const int segments = static_cast<int>(_points.size()) - 1;
    const int samples = _type == PathType::Linear ? 1 : kSamplesPerSegment;
    for (int segment = 0; segment < segments; ++segment) {
        Vec3 previous = OnSegment(segment, 0.0f);
        // Each segment opens with its own station at u = 0, at the distance where the previous one
        // ended, so u is not interpolated across a joint.
        _stations.push_back({segment, 0.0f, _length});
        for (int i = 1; i <= samples; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(samples);
            const Vec3 point = OnSegment(segment, u);
            _length += Distance(previous, point);
            previous = point;
            _stations.push_back({segment, u, _length});
        }
    }
}

Vec3 TweenPath::At(float fraction) const {
    if (_stations.empty()) return _points.empty() ? Vec3{} : _points.front();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * _length;
    // Finds the first station strictly beyond the distance. Linear points at x = 0, 4, 10 give
    // stations at 0, 4, 4, 10; fraction 0.7 is distance 7, between the last two, so along is 0.5
    // and the result x = 7.
    auto after = std::upper_bound(_stations.begin(), _stations.end(), distance,
                                  [](float d, const Station& s) { return d < s.distance; });
    if (after == _stations.end()) return _points.back();
    if (after == _stations.begin()) return _points.front();
    const Station& a = *(after - 1);
    const Station& b = *after;
    if (a.segment != b.segment || b.distance <= a.distance) return OnSegment(b.segment, b.u);
    const float along = (distance - a.distance) / (b.distance - a.distance);
    return OnSegment(a.segment, a.u + (b.u - a.u) * along);
}

Vec3 TweenPath::OnSegment(int segment, float u) const {
    if (_type == PathType::Linear) {
        return LerpUnclamped(_points[segment], _points[segment + 1], u);
    }
    return CurvePoint(segment, u);
}

Vec3 TweenPath::CurvePoint(int segment, float u) const {
    const int last = static_cast<int>(_points.size()) - 1;
    const Vec3 p1 = _points[segment];
    const Vec3 p2 = _points[segment + 1];
    // With no neighbour before p1, the mirrored point makes the slope at u = 0, (p2 - p0) / 2,
    // equal to p2 - p1.
    const Vec3 p0 = segment > 0 ? _points[segment - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = segment + 2 <= last ? _points[segment + 2] : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace engine

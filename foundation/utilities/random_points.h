#pragma once
// RandomPoints: spaced random points in a partial disk of the plane z = 0,
// one generator per use.
//
// GetNext draws up to maxIteration candidates and hands out the first that
// lies farther than 2 x pointRadius from every point handed out before
// (strictly; so a radius of 0 only refuses a point that coincides with an
// earlier one). When every try fails it counts a bad point and hands out the
// last candidate; with maxIteration <= 0 it counts a bad point and hands out
// the zero point. Every point handed out is kept in GeneratedPointsCache.
//
// A candidate: angle a uniform in [minAngle, maxAngle] degrees, magnitude m
// uniform in [minMagnitude, maxMagnitude], side s = directionOverride or +1 /
// -1 at random when it is None (drawn in that order). The point is (s, 0, 0)
// turned by a x s degrees about the forward axis, times m: a degrees above
// the horizontal on the right for s = +1, mirrored to the left for s = -1.
#include <vector>

#include "engine/math/vec3.h"

namespace Pellbrook::Utilities {

class RandomPoints {
public:
    enum class DirectionOverride { Negative = -1, None = 0, Positive = 1 };

    RandomPoints(float minAngle, float maxAngle, float minMagnitude, float maxMagnitude,
                 float pointRadius, int maxIteration);

    DirectionOverride directionOverride = DirectionOverride::None;
    // Points handed out without meeting the spacing rule.
    int BadPointsCount = 0;

    engine::Vec3 GetNext();

    const std::vector<engine::Vec3>& GeneratedPointsCache() const { return _generatedPointsCache; }
    int TotalPointsGenerated() const { return static_cast<int>(_generatedPointsCache.size()); }

private:
    engine::Vec3 Candidate() const;
    bool IsSpaced(engine::Vec3 point) const;
    engine::Vec3 HandOut(engine::Vec3 point);

    float _minAngle;
    float _maxAngle;
    float _minMagnitude;
    float _maxMagnitude;
    float _pointRadius;
    int _maxIteration;
    std::vector<engine::Vec3> _generatedPointsCache;
};

}  // namespace Pellbrook::Utilities

/*
 * Spaces points by rejection: GetNext tests fresh candidates against the cache and passes its
 * result through HandOut, which records it. Bad points are recorded too, so they also push later
 * candidates away. The cache only grows, so a call costs more as points accumulate, up to the
 * number of tries times the cached points.
 */
#include "foundation/utilities/random_points.h"

#include "engine/math/quat.h"
#include "foundation/utilities/random_number.h"

namespace Pellbrook::Utilities {

RandomPoints::RandomPoints(float minAngle, float maxAngle, float minMagnitude, float maxMagnitude,
                           float pointRadius, int maxIteration)
    : _minAngle(minAngle),
      _maxAngle(maxAngle),
      _minMagnitude(minMagnitude),
      _maxMagnitude(maxMagnitude),
      _pointRadius(pointRadius),
      _maxIteration(maxIteration) {}

engine::Vec3 RandomPoints::GetNext() {
    if (_maxIteration <= 0) {
        ++BadPointsCount;
        return HandOut(engine::Vec3::Zero());
    }
    engine::Vec3 candidate;
    for (int attempt = 0; attempt < _maxIteration; ++attempt) {
        candidate = Candidate();
        if (IsSpaced(candidate)) return HandOut(candidate);
    }
    ++BadPointsCount;
    return HandOut(candidate);
}

engine::Vec3 RandomPoints::Candidate() const {
    const float angle = RandomNumber::GetNextRandomNumber(_minAngle, _maxAngle);
    const float magnitude = RandomNumber::GetNextRandomNumber(_minMagnitude, _maxMagnitude);
    // The enum's values serve directly as the sign. A fixed direction skips one draw, so it also
    // changes which random numbers later candidates receive.
    const auto side = static_cast<float>(directionOverride == DirectionOverride::None
                                             ? RandomNumber::GetRandomPositiveNegative()
                                             : static_cast<int>(directionOverride));
    const engine::Vec3 direction =
        engine::Quat::AngleAxis(angle * side, engine::Vec3::Forward()) * engine::Vec3{side, 0, 0};
    return direction.Normalized() * magnitude;
}

bool RandomPoints::IsSpaced(engine::Vec3 point) const {
    for (const engine::Vec3& earlier : _generatedPointsCache) {
        // With radius 0.5 a distance of exactly 1 is refused. The negated form also refuses a
        // distance that is not a number.
        if (!(engine::Distance(point, earlier) > 2 * _pointRadius)) return false;
    }
    return true;
}

engine::Vec3 RandomPoints::HandOut(engine::Vec3 point) {
    _generatedPointsCache.push_back(point);
    return point;
}

}  // namespace Pellbrook::Utilities

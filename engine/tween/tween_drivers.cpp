/*
 * Turns eased progress into rotations, path positions and punch offsets. Each Capture stores a
 * start, and the Apply methods work from it instead of from the last value written, so Capture has
 * to run first and rounding does not build up over frames.
 */
#include "engine/tween/tween_drivers.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void TurnDriver::Capture(bool relative) {
    _start = _get();
    _end = _endFor(_start);
    if (relative) _end = _start * _end;
}

void TurnDriver::Apply(float eased, int increments) {
    const float progress = eased + static_cast<float>(increments);
    _set(progress == 1.0f ? _end : Quat::SlerpUnclamped(_start, _end, progress));
}

void TurnByDriver::Capture(bool /*relative: always relative*/) {
    _start = _space == Space::Self ? _transform.LocalRotation() : _transform.Rotation();
}

void TurnByDriver::Apply(float eased, int increments) {
    // Scaling the angles before building the quaternion keeps whole turns: 360 degrees at eased
    // 0.5 gives 180, whereas a slerp towards 360 would see no turn.
    const Quat turn = Quat::Euler(_degrees * (eased + static_cast<float>(increments)));
    if (_space == Space::Self) {
        _transform.SetLocalRotation(_start * turn);
    } else {
        _transform.SetRotation(turn * _start);
    }
}

void PathDriver::Capture(bool relative) {
    const Vec3 start = _get();
    std::vector<Vec3> points{start};
    for (const Vec3& waypoint : _waypoints)
        points.push_back(relative ? start + waypoint : waypoint);
    _path = TweenPath(std::move(points), _type);
}

void PathDriver::Apply(float eased, int increments) {
    const std::vector<Vec3>& points = _path.Points();
    // Each whole loop shifts the path by its end minus its start: for a path from x = 0 to 10, two
    // increments add 20.
    const Vec3 shift =
        points.empty() ? Vec3{} : (points.back() - points.front()) * static_cast<float>(increments);
    _set(_path.At(eased) + shift);
}

PunchDriver::PunchDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                         int swings, float elasticity)
    : _get(std::move(get)),
      _set(std::move(set)),
      _punch(punch),
      _swings(std::max(1, swings)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchDriver::Capture(bool /*relative: a punch is always about the start*/) {
    _start = _get();
}

void PunchDriver::Apply(float eased, int /*increments*/) {
    _set(_start + _punch * Wave(eased, _swings, _elasticity));
}

float PunchDriver::Wave(float p, int swings, float elasticity) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (p == 1.0f) return 0.0f;
    // Each swing is half a sine wave. With 2 swings and elasticity 0.5, p = 0.25 gives 1 * 0.75 =
    // 0.75, and p = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
    float wave = std::sin(kPi * static_cast<float>(swings) * p);
    if (wave < 0.0f) wave *= elasticity;
    return wave * (1.0f - p);
}

}  // namespace engine::detail

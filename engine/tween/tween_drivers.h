#pragma once
// The drivers behind the Tweens shortcuts (engine use): each reads its start
// value when the tween starts and writes the value at a progress.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_path.h"

namespace engine::detail {

// Straight interpolation of a value that adds and scales (float, Vec2, Vec3,
// Color) through a getter and a setter. With `from` the start is fixed and the
// getter is not read.
template <typename T>
class LerpDriver final : public TweenDriver {
public:
    LerpDriver(std::function<T()> get, std::function<void(T)> set, T end,
               std::optional<T> from = std::nullopt)
        : _get(std::move(get)), _set(std::move(set)), _end(end), _from(from) {}

    void Capture(bool relative) override {
        _start = _from ? *_from : _get();
        if (relative) _end = _start + _end;
    }
    void Apply(float eased, int increments) override {
        const T step = _end - _start;
        const T base = _start + step * static_cast<float>(increments);
        // Exact ends: no rounding drift at 0 and 1.
        if (eased == 0.0f) {
            _set(base);
        } else if (eased == 1.0f) {
            _set(increments == 0 ? _end : base + step);
        } else {
            _set(base + step * eased);
        }
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _end;
    std::optional<T> _from;
    T _start{};
};

// The shortest turn from the start rotation to an end rotation worked out when
// the tween starts (`end` receives the start rotation).
class TurnDriver final : public TweenDriver {
public:
    TurnDriver(std::function<Quat()> get, std::function<void(Quat)> set,
               std::function<Quat(Quat start)> end)
        : _get(std::move(get)), _set(std::move(set)), _endFor(std::move(end)) {}

    void Capture(bool relative) override;
    void Apply(float eased, int increments) override;

private:
    std::function<Quat()> _get;
    std::function<void(Quat)> _set;
    std::function<Quat(Quat)> _endFor;
    Quat _start;
    Quat _end;
};

// Turns by Euler angles added on top of the start rotation, about the
// object's own axes (Space::Self) or the world's: 360 is a full turn.
class TurnByDriver final : public TweenDriver {
public:
    TurnByDriver(Transform& transform, Vec3 degrees, Space space)
        : _transform(transform), _degrees(degrees), _space(space) {}

    void Capture(bool relative) override;
    void Apply(float eased, int increments) override;

private:
    Transform& _transform;
    Vec3 _degrees;
    Space _space;
    Quat _start;
};

// Along a path from the start position through the waypoints.
class PathDriver final : public TweenDriver {
public:
    PathDriver(std::function<Vec3()> get, std::function<void(Vec3)> set,
               std::vector<Vec3> waypoints, PathType type)
        : _get(std::move(get)),
          _set(std::move(set)),
          _waypoints(std::move(waypoints)),
          _type(type) {}

    void Capture(bool relative) override;
    void Apply(float eased, int increments) override;

private:
    std::function<Vec3()> _get;
    std::function<void(Vec3)> _set;
    std::vector<Vec3> _waypoints;
    PathType _type;
    TweenPath _path;
};

// A punch: the value swings `swings` times about its start, towards `punch`
// first, the swings fading linearly to nothing at the end, where it is back at
// the start. Swings to the far side reach `elasticity` (0..1) of the near ones.
class PunchDriver final : public TweenDriver {
public:
    PunchDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int swings,
                float elasticity);

    void Capture(bool relative) override;
    void Apply(float eased, int increments) override;
    // The offset, in units of the punch, at progress p.
    static float Wave(float p, int swings, float elasticity);

private:
    std::function<Vec3()> _get;
    std::function<void(Vec3)> _set;
    Vec3 _punch;
    int _swings;
    float _elasticity;
    Vec3 _start;
};

}  // namespace engine::detail

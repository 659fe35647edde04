#pragma once
// Tweens: the shortcuts that make tweens (rules in tween.h). Transform
// shortcuts run in the transform's world and take the transform as target;
// the others run in the current world. Without a world they log an error and
// return a handle that does nothing.
//
// - Move / LocalMove (and the X, Y, Z forms): world or local position.
// - Path / LocalPath: from the position at the start through `waypoints`, at
//   constant speed along the length (tween_path.h); SetRelative makes the
//   waypoints offsets from the start.
// - Rotate / LocalRotate to a rotation: the shortest way. With Euler angles
//   and RotateMode::FullTurns the angles themselves are interpolated from the
//   start's, so (0, 360, 0) from identity is a whole turn.
// - RotateBy: adds Euler angles on top of the start rotation, about the
//   object's own axes (Space::Self, local add) or the world's; 360 is a full
//   turn and Incremental loops keep turning.
// - LookAt: the shortest way to face `point` from the position at the start,
//   with `up` as the up direction; with an AxisLock only the Euler angle about
//   that world axis changes (AxisLock::Y: heading only).
// - Scale: local scale. PunchScale / PunchPosition (local position): swings
//   about the start value, `vibrato` swings fading out, far-side swings
//   reaching `elasticity` (0..1) of the near ones; they end on the start value
//   and default to Linear.
// - To: any float, Vec2, Vec3 or Color through a getter and a setter. Give it
//   a target (SetTarget) when the value belongs to an object: kill-by-target
//   finds it and the getter and setter are not called once the object is gone.
// - Float: from a fixed value to another, handing each value to `onValue`.
// - TimeScale: the world's time scale (give it SetTimeBase(TimeBase::Real)
//   to go on running as the scale falls).
// - DelayedCall: an empty tween of `delay` whose OnComplete is `call`.
#include <functional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_path.h"

namespace engine {

class Object;
class TweenSystem;

enum class RotateMode { Shortest, FullTurns };
enum class AxisLock { None, X, Y, Z };

class Tweens {
public:
    // The current world's tween system, or nullptr.
    static TweenSystem* Current();

    static Tween Move(Transform& transform, Vec3 end, double duration);
    static Tween MoveX(Transform& transform, float end, double duration);
    static Tween MoveY(Transform& transform, float end, double duration);
    static Tween MoveZ(Transform& transform, float end, double duration);
    static Tween LocalMove(Transform& transform, Vec3 end, double duration);
    static Tween LocalMoveX(Transform& transform, float end, double duration);
    static Tween LocalMoveY(Transform& transform, float end, double duration);
    static Tween LocalMoveZ(Transform& transform, float end, double duration);
    static Tween Path(Transform& transform, std::vector<Vec3> waypoints, double duration,
                      PathType type = PathType::Linear);
    static Tween LocalPath(Transform& transform, std::vector<Vec3> waypoints, double duration,
                           PathType type = PathType::Linear);

    static Tween Rotate(Transform& transform, Quat end, double duration);
    static Tween Rotate(Transform& transform, Vec3 eulerEnd, double duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, Quat end, double duration);
    static Tween LocalRotate(Transform& transform, Vec3 eulerEnd, double duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween RotateBy(Transform& transform, Vec3 eulerDegrees, double duration,
                          Space space = Space::Self);
    static Tween LookAt(Transform& transform, Vec3 point, double duration, Vec3 up = Vec3::Up(),
                        AxisLock lock = AxisLock::None);

    static Tween Scale(Transform& transform, Vec3 end, double duration);
    static Tween Scale(Transform& transform, float end, double duration);
    static Tween PunchScale(Transform& transform, Vec3 punch, double duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& transform, Vec3 punch, double duration, int vibrato = 10,
                               float elasticity = 1.0f);

    static Tween To(std::function<float()> get, std::function<void(float)> set, float end,
                    double duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    double duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    double duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                    double duration);
    static Tween Float(float from, float to, double duration, std::function<void(float)> onValue);
    static Tween TimeScale(float end, double duration);
    static Tween DelayedCall(double delay, std::function<void()> call,
                             TimeBase time = TimeBase::Scaled);
    static engine::Sequence Sequence();

    // On the current world's tweens (see TweenSystem).
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
};

}  // namespace engine

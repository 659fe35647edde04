/*
 * Builds each tween from callbacks, an end value and a duration, wraps them in a driver and hands
 * that to a tween system, which runs it later. Transform shortcuts take the system of the
 * transform's own world and name the transform as target; the value shortcuts use the current
 * world's system and set no target. Tweens with a single driver, and the driverless delayed call,
 * are built in Make, which turns a null system into an empty handle. The callbacks hold transforms
 * and the clock by plain pointer, so for transforms the target link matters: without it they could
 * be called after the object is gone.
 */
#include "engine/tween/tweens.h"

#include <memory>
#include <optional>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_drivers.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

TweenSystem& SystemOf(Transform& transform) {
    return transform.world().System<TweenSystem>();
}

// Logs once for the failed request and passes the null on, so Make can return an empty handle
// without logging again. Kill, KillAll and IsTweening use Current instead: without a world there
// is nothing to kill or find, which is no error.
TweenSystem* CurrentOrLog() {
    TweenSystem* system = Tweens::Current();
    if (!system) Log::Error("Tweens: there is no current world; no tween was made");
    return system;
}

// A null `target` leaves the tween without one, and a null `driver` makes an empty tween that only
// takes up time. When `system` is null the driver is destroyed here, along with the callbacks it
// holds.
Tween Make(TweenSystem* system, const Object* target, double duration,
           std::unique_ptr<detail::TweenDriver> driver) {
    if (!system) return Tween();
    Tween tween = system->Create(duration, std::move(driver));
    if (target) tween.SetTarget(*target);
    return tween;
}

// With `from` empty the start value has to come from `get`. Float does the reverse, giving `from`
// and a null getter, so a caller must supply one of the two. T is spelled out at the calls because
// it cannot be deduced from a lambda or from nullptr.
template <typename T>
Tween Lerp(TweenSystem* system, const Object* target, std::function<T()> get,
           std::function<void(T)> set, T end, double duration,
           std::optional<T> from = std::nullopt) {
    return Make(system, target, duration,
                std::make_unique<detail::LerpDriver<T>>(std::move(get), std::move(set), end, from));
}

// A transform's vector property, read and written. The transform is the
// tween's target, so neither is called once it is gone.
struct Access {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
};

// Choosing the space once for both callbacks keeps them in step. Reading a local position and
// writing it back as a world one would make the object jump whenever its parent is not at the
// origin.
Access PositionOf(Transform& t, bool local) {
    Transform* transform = &t;
    if (local) {
        return {[transform] { return transform->LocalPosition(); },
                [transform](Vec3 p) { transform->SetLocalPosition(p); }};
    }
    return {[transform] { return transform->Position(); },
            [transform](Vec3 p) { transform->SetPosition(p); }};
}

Access ScaleOf(Transform& t) {
    Transform* transform = &t;
    return {[transform] { return transform->LocalScale(); },
            [transform](Vec3 s) { transform->SetLocalScale(s); }};
}

Tween LerpOf(Transform& t, const Access& access, Vec3 end, double duration) {
    return Lerp<Vec3>(&SystemOf(t), &t, access.get, access.set, end, duration);
}

// One axis (0 x, 1 y, 2 z) of the position.
Tween MoveAxis(Transform& t, bool local, int axis, float end, double duration) {
    const Access position = PositionOf(t, local);
    // Returns a reference into the vector it is given, so the same lambda reads an axis and
    // assigns to it. Any axis other than 0 or 1 means z.
    const auto component = [axis](Vec3& v) -> float& {
        return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    };
    return Lerp<float>(
        &SystemOf(t), &t,
        [position, component] {
            Vec3 p = position.get();
            return component(p);
        },
        [position, component](float value) {
            // Reads the position afresh for each write and replaces one component, so tweens on
            // different axes of one transform can run together. At (3, 7, 0), an x tween writing 4
            // gives (4, 7, 0) and keeps the y that another tween has just set.
            Vec3 p = position.get();
            component(p) = value;
            position.set(p);
        },
        end, duration);
}

Tween Punch(Transform& t, const Access& access, Vec3 punch, double duration, int vibrato,
            float elasticity) {
    // The Linear set below replaces the system's default ease, so the swings are not bent by a
    // curve meant for moving from one value to another.
    return Make(&SystemOf(t), &t, duration,
                std::make_unique<detail::PunchDriver>(access.get, access.set, punch, vibrato,
                                                      elasticity))
        .SetEase(Ease::Linear);
}

// `end` is a function of the start rotation, not a value, so a goal that depends on where the
// object is, as in LookAt, can be worked out when the driver asks for it. TurnTo ignores the
// argument and returns its fixed rotation.
Tween Turn(Transform& t, bool local, std::function<Quat(Quat)> end, double duration) {
    Transform* transform = &t;
    auto get = [transform, local] {
        return local ? transform->LocalRotation() : transform->Rotation();
    };
    auto set = [transform, local](Quat q) {
        local ? transform->SetLocalRotation(q) : transform->SetRotation(q);
    };
    return Make(&SystemOf(t), &t, duration,
                std::make_unique<detail::TurnDriver>(get, set, std::move(end)));
}

Tween TurnTo(Transform& t, bool local, Quat end, double duration) {
    return Turn(
        t, local, [end](Quat) { return end; }, duration);
}

Tween TurnEuler(Transform& t, bool local, Vec3 eulerEnd, double duration, RotateMode mode) {
    // A quaternion holds an orientation and no count of turns: from identity, (0, 360, 0) is where
    // the object already is, so this mode would not move it. The lerp below treats the angles as
    // plain numbers instead, so y runs from 0 through 180 at half progress to 360.
    if (mode == RotateMode::Shortest) return TurnTo(t, local, Quat::Euler(eulerEnd), duration);
    Transform* transform = &t;
    return Lerp<Vec3>(
        &SystemOf(t), &t,
        [transform, local] {
            return local ? transform->LocalEulerAngles() : transform->EulerAngles();
        },
        [transform, local](Vec3 angles) {
            local ? transform->SetLocalEulerAngles(angles) : transform->SetEulerAngles(angles);
        },
        eulerEnd, duration);
}

Tween PathOf(Transform& t, bool local, std::vector<Vec3> waypoints, double duration,
             PathType type) {
    const Access position = PositionOf(t, local);
    return Make(&SystemOf(t), &t, duration,
                std::make_unique<detail::PathDriver>(position.get, position.set,
                                                     std::move(waypoints), type));
}

}  // namespace

// System returns a reference, so a null result here means just one thing: there is no current
// world.
TweenSystem* Tweens::Current() {
    World* world = World::Current();
    return world ? &world->System<TweenSystem>() : nullptr;
}

Tween Tweens::Move(Transform& t, Vec3 end, double duration) {
    return LerpOf(t, PositionOf(t, false), end, duration);
}
// In these one-axis shortcuts the bool chooses local space and the number the axis, so MoveAxis(t,
// true, 2, ...) moves z relative to the parent.
Tween Tweens::MoveX(Transform& t, float end, double duration) {
    return MoveAxis(t, false, 0, end, duration);
}
Tween Tweens::MoveY(Transform& t, float end, double duration) {
    return MoveAxis(t, false, 1, end, duration);
}
Tween Tweens::MoveZ(Transform& t, float end, double duration) {
    return MoveAxis(t, false, 2, end, duration);
}
Tween Tweens::LocalMove(Transform& t, Vec3 end, double duration) {
    return LerpOf(t, PositionOf(t, true), end, duration);
}
Tween Tweens::LocalMoveX(Transform& t, float end, double duration) {
    return MoveAxis(t, true, 0, end, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float end, double duration) {
    return MoveAxis(t, true, 1, end, duration);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, double duration) {
    return MoveAxis(t, true, 2, end, duration);
}

Tween Tweens::Path(Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
    return PathOf(t, false, std::move(waypoints), duration, type);
}

Tween Tweens::LocalPath(Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
    return PathOf(t, true, std::move(waypoints), duration, type);
}

Tween Tweens::Rotate(Transform& t, Quat end, double duration) {
    return TurnTo(t, false, end, duration);
}

Tween Tweens::Rotate(Transform& t, Vec3 eulerEnd, double duration, RotateMode mode) {
    return TurnEuler(t, false, eulerEnd, duration, mode);
}

Tween Tweens::LocalRotate(Transform& t, Quat end, double duration) {
    return TurnTo(t, true, end, duration);
}

Tween Tweens::LocalRotate(Transform& t, Vec3 eulerEnd, double duration, RotateMode mode) {
    return TurnEuler(t, true, eulerEnd, duration, mode);
}

// This driver is given the transform itself and the space, where the other transform shortcuts
// pass a getter and a setter.
Tween Tweens::RotateBy(Transform& t, Vec3 eulerDegrees, double duration, Space space) {
    return Make(&SystemOf(t), &t, duration,
                std::make_unique<detail::TurnByDriver>(t, eulerDegrees, space));
}

Tween Tweens::LookAt(Transform& t, Vec3 point, double duration, Vec3 up, AxisLock lock) {
    Transform* transform = &t;
    return Turn(
        t, false,
        [transform, point, up, lock](Quat start) {
            // Runs when the driver asks for the end rotation, so the direction starts from where
            // the object stands then, not where it stood when LookAt was called. `point` is a copy
            // and is not followed if the thing it was taken from moves.
            const Quat look = Quat::LookRotation(point - transform->Position(), up);
            if (lock == AxisLock::None) return look;
            const Vec3 from = start.EulerAngles();
            const Vec3 to = look.EulerAngles();
            // Keeps the start's angles and replaces the locked one. From (10, 20, 0) with a look
            // rotation of (30, 90, 0), AxisLock::Y ends at (10, 90, 0): the heading turns and the
            // pitch stays.
            Vec3 angles = from;
            if (lock == AxisLock::X) angles.x = to.x;
            if (lock == AxisLock::Y) angles.y = to.y;
            if (lock == AxisLock::Z) angles.z = to.z;
            return Quat::Euler(angles);
        },
        duration);
}

Tween Tweens::Scale(Transform& t, Vec3 end, double duration) {
    return LerpOf(t, ScaleOf(t), end, duration);
}

Tween Tweens::Scale(Transform& t, float end, double duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

Tween Tweens::PunchScale(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
    return Punch(t, ScaleOf(t), punch, duration, vibrato, elasticity);
}

// Works on the local position, so a parent that moves during the punch carries the object along.
// The punch vector is therefore measured along the parent's axes, not the world's.
Tween Tweens::PunchPosition(Transform& t, Vec3 punch, double duration, int vibrato,
                            float elasticity) {
    return Punch(t, PositionOf(t, true), punch, duration, vibrato, elasticity);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                 double duration) {
    return Lerp<float>(CurrentOrLog(), nullptr, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                 double duration) {
    return Lerp<Vec2>(CurrentOrLog(), nullptr, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                 double duration) {
    return Lerp<Vec3>(CurrentOrLog(), nullptr, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                 double duration) {
    return Lerp<Color>(CurrentOrLog(), nullptr, std::move(get), std::move(set), end, duration);
}

Tween Tweens::Float(float from, float to, double duration, std::function<void(float)> onValue) {
    return Lerp<float>(CurrentOrLog(), nullptr, nullptr, std::move(onValue), to, duration, from);
}

Tween Tweens::TimeScale(float end, double duration) {
    // The system is needed here to reach the clock, before Make could test it, so the null case
    // has to return first. The clock is that of the system's own world, so the tween changes the
    // time scale of the world that runs it.
    TweenSystem* system = CurrentOrLog();
    if (!system) return Tween();
    Clock* clock = &system->world().clock();
    return Lerp<float>(
        system, nullptr, [clock] { return clock->TimeScale(); },
        [clock](float scale) { clock->SetTimeScale(scale); }, end, duration);
}

// Without a world the chained setters act on an empty handle, and `call` is never made.
Tween Tweens::DelayedCall(double delay, std::function<void()> call, TimeBase time) {
    return Make(CurrentOrLog(), nullptr, delay, nullptr)
        .SetEase(Ease::Linear)
        .SetTimeBase(time)
        .OnComplete(std::move(call));
}

engine::Sequence Tweens::Sequence() {
    TweenSystem* system = CurrentOrLog();
    // Inside this member the plain name Sequence means the function itself, so the handle type is
    // written engine::Sequence.
    return system ? system->CreateSequence() : engine::Sequence();
}

int Tweens::Kill(const Object& target, bool complete) {
    TweenSystem* system = Current();
    return system ? system->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = Current();
    return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
    TweenSystem* system = Current();
    return system && system->IsTweening(target);
}

}  // namespace engine

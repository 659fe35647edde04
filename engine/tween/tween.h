#pragma once
// Tween handles. Tweens are made by the Tweens facade (tweens.h) and run by the
// world's TweenSystem; a handle is weak: once its tween is killed (or has
// completed and auto-killed) controls do nothing and queries answer "inactive".
//
//     Tweens::Move(transform, end, 0.5).SetEase(Ease::OutBack).SetDelay(0.2)
//         .OnComplete([] { ... });
//
// Timeline: the delay (once), then the loops, each `duration` long. Elapsed
// and GoTo count from the start of the first loop, the delay excluded.
// - Start values are read when the tween starts (after its delay), and only
//   then; with SetRelative the end is an offset from them.
// - A tween made in a frame's updates starts in that frame's timer phase with
//   no time elapsed; one made while tweens update (a callback) starts in the
//   next frame. Elapsed time is the time of its base since it was made, less
//   the time it spent paused.
// - Each runs on scaled time (default; holds at time scale 0) or real time.
// - Loops: a count or endless (-1); Restart, Yoyo or Incremental (see
//   tween_options.h). StopAfterCurrentLoop ends the tween at the end of the
//   loop it runs.
// - Callbacks, in the order they fire in one update: OnStart (once, when the
//   tween first starts, whatever starts it), OnUpdate (every update that
//   moved it), OnStepComplete (each loop that ends), OnComplete, then OnKill
//   (whenever it is killed, completed or not). A callback that throws is
//   logged; the tween goes on. Setting a callback replaces the previous one.
// - GoTo(t) jumps to t (clamped; into the right loop and direction), firing
//   no OnUpdate or OnStepComplete; landing on the end completes the tween
//   (OnComplete). It leaves playing or paused as it was.
// - Complete jumps to the end (an endless tween: the end of its current loop)
//   and fires OnComplete. Kill(true) completes first, Kill() leaves the value
//   where it is; both fire OnKill.
// - Restart goes back to the start values, waits the delay again and plays.
// - A completed tween is killed unless SetAutoKill(false): then it stays,
//   complete, until killed, and can be restarted or moved with GoTo.
// - Target (SetTarget; transform shortcuts set it): kill-by-target finds the
//   tween. Link (SetLink): an object whose lifetime bounds the tween's. When
//   the target or the linked object is destroyed (or its destruction is
//   pending) the tween stops silently: no more values written, no callbacks.
// - A tween whose getter or setter throws is logged and stops silently.
// - Tweens update in creation order, so of two tweens on one value the later
//   made wins. A tween nested in a sequence updates at its sequence's place.
// - Nested tweens belong to their sequence: their own controls are refused
//   (logged); their callbacks fire as the sequence runs them, and their OnKill
//   when the sequence is killed.
// - SetSurvivesKillAll is for the engine's own tweens (audio fades): KillAll,
//   and so a scene change, spares them.
#include <functional>
#include <memory>

#include "engine/math/curve.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"

namespace engine {

class Object;

namespace detail {
class TweenCore;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // Queries.
    bool IsActive() const;
    // Active, not paused and not complete (true during the delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    double Elapsed() const;
    // One loop; TotalDuration is every loop (infinite when endless).
    double Duration() const;
    double TotalDuration() const;
    int CompletedLoops() const;
    int CurrentLoop() const;
    // A Yoyo tween running one of its backward loops.
    bool IsGoingBack() const;

    // Controls.
    void Kill(bool complete = false);
    void Complete();
    void GoTo(double time);
    void Pause();
    void Play();
    void Restart();
    void StopAfterCurrentLoop();

    // Handles of the same tween are equal.
    bool operator==(const TweenHandle& other) const {
        return !_core.owner_before(other._core) && !other._core.owner_before(_core);
    }

    // Engine use: the tween itself, if it still exists.
    std::shared_ptr<detail::TweenCore> Core() const { return _core.lock(); }

protected:
    void ApplyEase(EaseSetting ease);
    void ApplyDelay(double delay);
    void ApplyLoops(int count, LoopType type);
    void ApplyTimeBase(TimeBase base);
    void ApplyRelative(bool relative);
    void ApplyAutoKill(bool autoKill);
    void ApplyTarget(const Object& target);
    void ApplyLink(const Object& object, LinkMode mode);
    void ApplySurvivesKillAll(bool survives);
    enum class CallbackSlot { Start, Update, StepComplete, Complete, Kill };
    void ApplyCallback(CallbackSlot slot, std::function<void()> callback);

    std::weak_ptr<detail::TweenCore> _core;
};

// The fluent set-up shared by tweens and sequences; each returns the handle.
template <typename Self>
class TweenSetup : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease) {
        ApplyEase(EaseSetting::Of(ease));
        return Me();
    }
    // overshoot: back overshoot, elastic amplitude or flash swings; period:
    // elastic period or flash damping (see ease.h).
    Self& SetEase(Ease ease, float overshoot) {
        ApplyEase(EaseSetting::Of(ease, overshoot, DefaultEasePeriod(ease)));
        return Me();
    }
    Self& SetEase(Ease ease, float overshoot, float period) {
        ApplyEase(EaseSetting::Of(ease, overshoot, period));
        return Me();
    }
    // An authored curve over time 0..1.
    Self& SetEase(Curve curve) {
        ApplyEase(EaseSetting::Of(std::move(curve)));
        return Me();
    }
    // Ignored once the tween has started.
    Self& SetDelay(double seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return Me();
    }
    Self& SetTimeBase(TimeBase base) {
        ApplyTimeBase(base);
        return Me();
    }
    Self& SetRelative(bool relative = true) {
        ApplyRelative(relative);
        return Me();
    }
    Self& SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return Me();
    }
    Self& SetTarget(const Object& target) {
        ApplyTarget(target);
        return Me();
    }
    Self& SetLink(const Object& object, LinkMode mode = LinkMode::KillOnDestroy) {
        ApplyLink(object, mode);
        return Me();
    }
    Self& SetSurvivesKillAll(bool survives = true) {
        ApplySurvivesKillAll(survives);
        return Me();
    }

    Self& OnStart(std::function<void()> callback) { return On(CallbackSlot::Start, callback); }
    Self& OnUpdate(std::function<void()> callback) { return On(CallbackSlot::Update, callback); }
    Self& OnStepComplete(std::function<void()> callback) {
        return On(CallbackSlot::StepComplete, callback);
    }
    Self& OnComplete(std::function<void()> callback) {
        return On(CallbackSlot::Complete, callback);
    }
    Self& OnKill(std::function<void()> callback) { return On(CallbackSlot::Kill, callback); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& On(CallbackSlot slot, std::function<void()>& callback) {
        ApplyCallback(slot, std::move(callback));
        return Me();
    }
};

class Tween final : public TweenSetup<Tween> {
public:
    using TweenSetup::TweenSetup;
};

// A sequence lays tweens and callbacks out on one timeline and runs them as a
// single tween (its ease, default Linear, maps the whole timeline). Nested
// tweens start (read their start values) when the sequence first reaches
// them. Running forwards, items run by start time, then in the order they were
// added; running backwards, by end time, latest first. Callbacks fire as
// the sequence passes their time, in either direction (a Yoyo sequence runs
// them again on the way back), but not on jumps (GoTo, Complete). The layout
// is fixed once the sequence starts (later additions are refused, logged); a
// tween that has started, is nested already, or is endless (it runs one loop)
// cannot be added as such. Incremental loops of a sequence run as Restart.
class Sequence final : public TweenSetup<Sequence> {
public:
    using TweenSetup::TweenSetup;

    // At the end of the sequence so far.
    Sequence& Append(const TweenHandle& tween);
    // At the start time of the item added last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(double at, const TweenHandle& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);
};

}  // namespace engine

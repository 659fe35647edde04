#pragma once
// The state machine behind every tween and sequence (engine use; game code
// uses the handles of tween.h). The timeline of a tween is its delay, then its
// loops of one duration each; positions (GoTo, Elapsed) count from the start
// of the first loop. A sequence is a tween whose one loop drives the nested
// tweens and callbacks laid out on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"

namespace engine {

class Clock;
class Component;
class GameObject;

namespace detail {

// Reads and writes the tweened value.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // The tween starts: read the start values; with `relative` the end given
    // is an offset from the start.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress `eased`, `increments` whole loops on
    // from the start (incremental loops; 0 otherwise).
    virtual void Apply(float eased, int increments) = 0;
};

// An object whose destruction (or pending destruction) ends a tween.
class WatchedObject {
public:
    void Set(const Object& object);
    bool Gone() const;
    bool InactiveInHierarchy() const;
    bool Is(const Object& object) const;

private:
    Ref<Object> _ref;
    const Component* _component = nullptr;
    const GameObject* _gameObject = nullptr;
    bool _set = false;
};

struct TweenCallbacks {
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    enum class Kind { Value, Sequence };

    TweenCore(const Clock& clock, Kind kind, double duration, EaseSetting ease,
              std::unique_ptr<TweenDriver> driver);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings ------------------------------------------------------------
    void SetEase(EaseSetting ease) { _ease = std::move(ease); }
    void SetDelay(double delay);
    void SetLoops(int count, LoopType type);
    void SetTimeBase(TimeBase base);
    void SetRelative(bool relative) { _relative = relative; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    void SetTarget(const Object& target) { _target.Set(target); }
    void SetLink(const Object& object, LinkMode mode);
    void SetSurvivesKillAll(bool survives) { _survives = survives; }
    TweenCallbacks& Callbacks() { return _callbacks; }

    // Sequence layout (refused, logged, once the sequence has started) -----
    void Insert(double at, const std::shared_ptr<TweenCore>& child);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double interval);
    double SequenceEnd() const { return _duration; }
    double LastInsertAt() const { return _lastInsertAt; }

    // Frame update of a top-level tween.
    void Tick();

    // Controls -------------------------------------------------------------
    void GoTo(double time);
    void Complete();
    void Kill(bool complete);
    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    void Restart();
    void StopAfterCurrentLoop();

    // Queries --------------------------------------------------------------
    // Not killed, its target and link not gone (and its sequence active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return !_parent.expired(); }
    bool SurvivesKillAll() const { return _survives; }
    double Elapsed() const { return _elapsed; }
    double Duration() const { return _duration; }
    double TotalDuration() const;
    int CompletedLoops() const { return _completedLoops; }
    int CurrentLoop() const { return _loop; }
    bool IsGoingBack() const { return _loopType == LoopType::Yoyo && _loop % 2 == 1; }
    // The tween, or one nested in it, has `target` as its target.
    bool Involves(const Object& target) const;

private:
    struct Item {
        double at = 0;  // sequence time of the item's start (a nested tween's delay included)
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    double Now() const;
    bool Alive() const { return !_killed && !_dead; }
    bool Start();
    // Moves to `time` (clamped to the timeline). Returns true when this move
    // completed the tween; false too when a callback interrupted it.
    bool MoveTo(double time, bool callbacks);
    int LoopAt(double time) const;
    void Render(int loop, double timeInLoop, bool callbacks);
    void RenderItems(double to, bool callbacks);
    void RenderItem(const Item& item, double from, double to, bool callbacks);
    void Rewind();
    void Die() { _dead = true; }
    void KillNested();
    void Fire(const std::function<void()>& callback, std::string_view what);
    // Runs a step that reads or writes the value; a fault is logged and the
    // tween stops silently.
    template <typename Step>
    void Guarded(std::string_view what, Step step);
    bool RefuseWhenNested(std::string_view what) const;

    const Clock& _clock;
    Kind _kind;
    double _duration;
    EaseSetting _ease;
    std::unique_ptr<TweenDriver> _driver;
    TweenCallbacks _callbacks;

    double _delay = 0;
    int _loops = 1;  // -1: endless
    LoopType _loopType = LoopType::Restart;
    TimeBase _timeBase = TimeBase::Scaled;
    bool _relative = false;
    bool _autoKill = true;
    bool _survives = false;
    WatchedObject _target;
    WatchedObject _link;
    LinkMode _linkMode = LinkMode::KillOnDestroy;

    double _lastTime = 0;
    double _delayElapsed = 0;
    double _elapsed = 0;
    int _loop = 0;
    int _completedLoops = 0;
    bool _delayDone = true;
    bool _started = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    bool _dead = false;  // silently gone: target or link destroyed, or a fault
    // Bumped by every jump (GoTo, Restart) so a move in progress can tell that
    // a callback moved the tween under it.
    uint64_t _generation = 0;

    // At most this many loop ends fire OnStepComplete in one update; the
    // loops beyond are skipped.
    static constexpr int kMaxStepsPerMove = 1000;
    // Sequence time last rendered; before the first render every item lies
    // ahead, so callbacks at time 0 fire.
    static constexpr double kNotRendered = -1;

    std::weak_ptr<TweenCore> _parent;
    std::vector<Item> _items;  // by start time, then the order they were added
    // Item indices in the order a backward run reaches them: by end time,
    // latest first (fixed when the sequence starts).
    std::vector<std::size_t> _backwardOrder;
    double _lastInsertAt = 0;
    double _sequenceTime = kNotRendered;
};

}  // namespace detail
}  // namespace engine

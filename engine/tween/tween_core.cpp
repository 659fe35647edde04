/*
 * Runs one tween or a whole sequence through delay, loops, callbacks and death. Tick turns clock
 * time into a move, Start captures the start values, and MoveTo walks the loops and calls Render,
 * which eases the time and passes it to the driver or, for a sequence, to RenderItems and each
 * child's own MoveTo. Jumps take the same path with callbacks off. User callbacks may kill, jump
 * or restart the tween midway, so MoveTo and RenderItems recheck IsActive and _generation and give
 * up on a change.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine::detail {

namespace {

// Durations, delays and times from callers: anything but a finite positive
// number counts as 0.
double Seconds(double value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

}  // namespace

// WatchedObject -------------------------------------------------------------

void WatchedObject::Set(const Object& object) {
    Object& mutableObject = const_cast<Object&>(object);
    _ref = Ref<Object>(&mutableObject);
    _component = dynamic_cast<const Component*>(&object);
    // For a component its game object is watched too, so a pending destruction of either one
    // counts as gone.
    _gameObject = _component ? &_component->gameObject() : dynamic_cast<const GameObject*>(&object);
    _set = true;
}

bool WatchedObject::Gone() const {
    if (!_set) return false;
    // This test must come first: the raw pointers below may be followed only while _ref still
    // finds its object.
    if (_ref.IsNone()) return true;
    if (_component && _component->IsDestroyPending()) return true;
    return _gameObject && _gameObject->IsDestroyPending();
}

bool WatchedObject::InactiveInHierarchy() const {
    return _set && !_ref.IsNone() && _gameObject && !_gameObject->ActiveInHierarchy();
}

bool WatchedObject::Is(const Object& object) const {
    return _set && _ref.Life() == object.Life();
}

// TweenCore -----------------------------------------------------------------

TweenCore::TweenCore(const Clock& clock, Kind kind, double duration, EaseSetting ease,
                     std::unique_ptr<TweenDriver> driver)
    : _clock(clock),
      _kind(kind),
      _duration(Seconds(duration)),
      _ease(std::move(ease)),
      _driver(std::move(driver)) {
    // The first Tick measures from this reading, so time before the tween was made is not counted.
    _lastTime = Now();
}

double TweenCore::Now() const {
    return _timeBase == TimeBase::Scaled ? _clock.Time() : _clock.UnscaledTime();
}

// Runs a step that may throw, for instance from a driver. Nested children are moved without a
// guard of their own, so a throw in a child's driver surfaces here in the outermost sequence and
// stops all of it.
template <typename Step>
void TweenCore::Guarded(std::string_view what, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error("Tween stopped: {} failed: {}", what, error.what());
        Die();
    } catch (...) {
        Log::Error("Tween stopped: {} failed: unknown exception", what);
        Die();
    }
}

void TweenCore::Fire(const std::function<void()>& callback, std::string_view what) {
    if (!callback) return;
    // A copy: the callback may replace itself or free the tween's last handle.
    const std::function<void()> call = callback;
    // Exceptions end here and do not reach Guarded, which would stop the tween.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("Tween {} callback failed: {}", what, error.what());
    } catch (...) {
        Log::Error("Tween {} callback failed: unknown exception", what);
    }
}

bool TweenCore::RefuseWhenNested(std::string_view what) const {
    if (!IsNested()) return false;
    Log::Warning("Tween: {} refused: the tween is part of a sequence; control the sequence", what);
    return true;
}

// Settings ------------------------------------------------------------------

void TweenCore::SetDelay(double delay) {
    if (RefuseWhenNested("SetDelay") || _started) return;
    _delay = Seconds(delay);
    _delayDone = _delay <= 0;
}

void TweenCore::SetLoops(int count, LoopType type) {
    if (RefuseWhenNested("SetLoops")) return;
    // Leaves _loops at -1 for endless or at least 1; a count of 0 becomes 1.
    _loops = count < 0 ? -1 : std::max(1, count);
    _loopType = type;
}

void TweenCore::SetTimeBase(TimeBase base) {
    _timeBase = base;
    // The two clocks show different times. Without a fresh reading the next Tick would take the
    // gap between them for elapsed time.
    _lastTime = Now();
}

void TweenCore::SetLink(const Object& object, LinkMode mode) {
    _link.Set(object);
    _linkMode = mode;
}

// Sequence layout -----------------------------------------------------------

void TweenCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    // The layout must hold still from here on: Start stores item indices in _backwardOrder, and a
    // parent has already counted this sequence's length into its own.
    if (_started || IsNested()) {
        Log::Error("Sequence: cannot add a tween once the sequence has started or is nested");
        return;
    }
    if (!child || !child->IsActive()) {
        Log::Warning("Sequence: the tween to add is not active");
        return;
    }
    if (child.get() == this || child->IsNested()) {
        Log::Error("Sequence: the tween to add is already part of a sequence");
        return;
    }
    if (child->_started) {
        Log::Error("Sequence: cannot add a tween that has already started");
        return;
    }
    // An endless child would make the length of the sequence infinite.
    if (child->_loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence runs one loop");
        child->_loops = 1;
    }
    at = Seconds(at);
    child->_parent = weak_from_this();
    // The sequence serves the child's delay by placing its item later, so the child's own
    // countdown is switched off. A 1-second child with a delay of 0.5, inserted at 2, gets item
    // time 2.5 and the sequence lasts at least 3.5.
    child->_delayDone = true;
    child->_delayElapsed = 0;
    Item item{at + child->_delay, child, {}};
    // upper_bound lands after items with an equal time, which keeps them in the order they were
    // added.
    const auto place = std::upper_bound(_items.begin(), _items.end(), item.at,
                                        [](double time, const Item& i) { return time < i.at; });
    _items.insert(place, std::move(item));
    _lastInsertAt = at;
    // Nested tweens refuse SetDelay and SetLoops, so the length counted here stays right.
    _duration = std::max(_duration, at + child->_delay + child->TotalDuration());
}

void TweenCore::InsertCallback(double at, std::function<void()> callback) {
    if (_started || IsNested()) {
        Log::Error("Sequence: cannot add a callback once the sequence has started or is nested");
        return;
    }
    at = Seconds(at);
    const auto place = std::upper_bound(_items.begin(), _items.end(), at,
                                        [](double time, const Item& i) { return time < i.at; });
    _items.insert(place, Item{at, nullptr, std::move(callback)});
    _lastInsertAt = at;
    _duration = std::max(_duration, at);
}

void TweenCore::AppendInterval(double interval) {
    if (_started || IsNested()) {
        Log::Error("Sequence: cannot add an interval once the sequence has started or is nested");
        return;
    }
    // An interval makes no item, only length; a Join after it starts where the interval begins.
    _lastInsertAt = _duration;
    _duration += Seconds(interval);
}

// Update --------------------------------------------------------------------

void TweenCore::Tick() {
    const double now = Now();
    double delta = now - _lastTime;
    // Stored before the early returns below, so time spent paused or inactive is dropped, not made
    // up in one leap on resuming.
    _lastTime = now;
    if (!IsActive()) {
        if (!_killed) Die();  // its target or link is gone
        return;
    }
    if (!_playing || _complete) return;
    if (_linkMode == LinkMode::PauseWhileInactive && _link.InactiveInHierarchy()) return;
    // A step of no time is let through before the start, so a tween without delay still starts
    // when its clock stands still.
    if (delta <= 0 && _started) return;
    if (!_delayDone) {
        _delayElapsed += delta;
        if (_delayElapsed < _delay) return;
        // Only the time beyond the delay goes into the first loop: a delay of 0.2 with 0.25 waited
        // moves the tween by 0.05.
        delta = _delayElapsed - _delay;
        _delayDone = true;
    }
    Guarded("an update", [&] {
        if (!_started && !Start()) return;
        // True only if this move completed the tween undisturbed, so one that is restarted from
        // its OnComplete is not killed below.
        const bool completed = MoveTo(_elapsed + delta, true);
        if (completed && _autoKill && IsActive()) Kill(false);
    });
}

bool TweenCore::Start() {
    // Set before OnStart fires, so a GoTo or Restart made from that callback does not start the
    // tween a second time.
    _started = true;
    _delayDone = true;
    if (_loops < 0 && _duration <= 0) {
        Log::Warning("Tween: an endless tween of no duration runs one loop");
        _loops = 1;
    }
    if (_kind == Kind::Sequence) {
        const auto end = [this](std::size_t i) {
            const Item& item = _items[i];
            return item.tween ? item.at + item.tween->TotalDuration() : item.at;
        };
        // Indices go in last to first and the sort is stable, so items with equal end times run
        // latest added first. An item from 0 to 3 comes before one from 1 to 2.
        _backwardOrder.clear();
        for (std::size_t i = _items.size(); i-- > 0;) _backwardOrder.push_back(i);
        std::stable_sort(_backwardOrder.begin(), _backwardOrder.end(),
                         [&](std::size_t a, std::size_t b) { return end(a) > end(b); });
    }
    if (_driver) {
        if (_target.Gone()) {
            Die();
            return false;
        }
        // Comes before OnStart, so values changed by that callback are not taken as start values.
        _driver->Capture(_relative);
    }
    Fire(_callbacks.onStart, "OnStart");
    return IsActive();
}

double TweenCore::TotalDuration() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _duration * _loops;
}

// Loops count from 0 and the exact end belongs to the last one: with 3 loops of 2 seconds, time 6
// gives loop 2, not 3.
int TweenCore::LoopAt(double time) const {
    if (_duration <= 0) return std::max(0, _loops - 1);
    // Converting a double too large for int is undefined, so the count is capped first, with room
    // left for _loop + 1.
    constexpr double kLastLoop = std::numeric_limits<int>::max() - 1;
    int loop = static_cast<int>(std::min(std::floor(time / _duration), kLastLoop));
    if (_loops >= 0) loop = std::min(loop, _loops - 1);
    return std::max(0, loop);
}

// Moves to a time counted over all loops and returns true only if this call completed the tween.
// With callbacks on, loops that end on the way are rendered at their end and reported one by one;
// a move backwards lands directly in its loop.
bool TweenCore::MoveTo(double time, bool callbacks) {
    const uint64_t generation = _generation;
    // A callback that jumps or restarts the tween has already put newer state in place, which
    // going on would overwrite.
    const auto interrupted = [&] { return !IsActive() || generation != _generation; };
    const double total = TotalDuration();
    // Positive infinity means the end if there is one; NaN and the other cases stay at the present
    // time.
    if (!std::isfinite(time)) time = time > 0 && _loops >= 0 ? total : _elapsed;
    time = std::clamp(time, 0.0, total);
    if (_duration <= 0) {
        _loop = LoopAt(time);
        Render(_loop, 0, callbacks);
    } else if (time >= _elapsed) {
        int crossings = 0;
        while (_loops < 0 || _loop + 1 < _loops) {
            // With 2-second loops, a move from 1.5 to 4.5 ends loops 0 and 1 here, then the render
            // after the loop shows loop 2 at 0.5.
            if (time < (_loop + 1) * _duration) break;
            if (!callbacks || ++crossings > kMaxStepsPerMove) {
                // Jumps, and runaway counts of tiny loops, skip the loops between.
                Render(_loop, _duration, false);
                // Always at least one further, since rounding in the division could put time back
                // in the loop just ended.
                _loop = std::max(_loop + 1, LoopAt(time));
                _completedLoops = _loop;
                if (_loopType != LoopType::Yoyo) Rewind();
                break;
            }
            Render(_loop, _duration, callbacks);
            if (interrupted()) return false;
            ++_loop;
            _completedLoops = _loop;
            if (callbacks) {
                Fire(_callbacks.onStepComplete, "OnStepComplete");
                if (interrupted()) return false;
            }
            // A Yoyo loop sets off from where the last one ended, so its children must not be
            // taken back.
            if (_loopType != LoopType::Yoyo) Rewind();
        }
        Render(_loop, time - _loop * _duration, callbacks);
    } else {
        _loop = LoopAt(time);
        _completedLoops = _loop;
        Render(_loop, time - _loop * _duration, callbacks);
    }
    if (interrupted()) return false;
    _elapsed = time;
    if (callbacks) {
        Fire(_callbacks.onUpdate, "OnUpdate");
        if (interrupted()) return false;
    }
    const bool atEnd = _loops >= 0 && time >= total;
    // A tween already complete does not complete twice. Moving it away from the end clears the
    // flag, so it can complete again.
    if (!atEnd || _complete) {
        _complete = atEnd;
        return false;
    }
    _complete = true;
    _completedLoops = _loops;
    // On a jump the caller deals with completion: GoTo fires OnComplete itself.
    if (!callbacks) return true;
    Fire(_callbacks.onStepComplete, "OnStepComplete");
    if (interrupted()) return false;
    Fire(_callbacks.onComplete, "OnComplete");
    return !interrupted();
}

void TweenCore::Render(int loop, double timeInLoop, bool callbacks) {
    double fraction = _duration > 0 ? std::clamp(timeInLoop / _duration, 0.0, 1.0) : 1.0;
    // Odd Yoyo loops run from end to start: a quarter into loop 1 renders fraction 0.75.
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
    const float eased = _ease.Evaluate(static_cast<float>(fraction));
    if (_kind == Kind::Sequence) {
        // An ease may overshoot or turn back, so this time can leave the range of the sequence or
        // fall while the clock rises.
        RenderItems(static_cast<double>(eased) * _duration, callbacks);
        return;
    }
    if (!_driver) return;
    // A callback earlier in the same move may have destroyed the target, so it is checked right
    // before the write.
    if (_target.Gone()) {
        Die();
        return;
    }
    _driver->Apply(eased, _loopType == LoopType::Incremental ? loop : 0);
}

void TweenCore::RenderItems(double to, bool callbacks) {
    const double from = _sequenceTime;
    // Stored before any item runs, so a callback that jumps the sequence works from the new time
    // and its result is not overwritten afterwards.
    _sequenceTime = to;
    const uint64_t generation = _generation;
    const auto interrupted = [&] { return !IsActive() || generation != _generation; };
    if (to >= from) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            RenderItem(_items[i], from, to, callbacks);
            if (interrupted()) return;
        }
    } else {
        for (std::size_t i : _backwardOrder) {
            RenderItem(_items[i], from, to, callbacks);
            if (interrupted()) return;
        }
    }
}

void TweenCore::RenderItem(const Item& item, double from, double to, bool callbacks) {
    if (item.callback) {
        // The time left is excluded and the time reached included, so a callback on the border
        // fires once: at 2 it fires in the move from 1 to 2, not in the one from 2 to 3.
        const bool crossed =
            to >= from ? (item.at > from && item.at <= to) : (item.at < from && item.at >= to);
        if (callbacks && crossed) Fire(item.callback, "sequence");
        return;
    }
    // Held here: a callback of the child may not free it under us.
    const std::shared_ptr<TweenCore> child = item.tween;
    if (!child->Alive()) return;
    if (child->_target.Gone() || child->_link.Gone()) {
        // Only this child ends; the sequence goes on without it.
        child->Die();
        return;
    }
    double local = to - item.at;
    if (local < 0) {
        if (!child->_started) return;  // not reached yet: its start values wait
        // The sequence has gone back past the child's beginning, so a started child returns to its
        // own start.
        local = 0;
    }
    local = std::min(local, child->TotalDuration());
    // Finished children stop here on later frames instead of firing OnUpdate again.
    if (child->_started && local == child->_elapsed) return;
    if (!child->_started && !child->Start()) return;
    // The result is ignored: a completed child is not auto-killed, because a later loop or
    // backward pass may need it.
    child->MoveTo(local, callbacks);
}

// Takes the children back to their start silently before the next loop. A single tween needs none
// of this, as its next Render writes the value anyway.
void TweenCore::Rewind() {
    if (_kind != Kind::Sequence) return;
    RenderItems(0, false);
    // RenderItems has left the time at 0, from which a callback at 0 would not count as crossed,
    // so the marker replaces it.
    _sequenceTime = kNotRendered;
}

// Controls ------------------------------------------------------------------

void TweenCore::GoTo(double time) {
    if (!IsActive() || RefuseWhenNested("GoTo")) return;
    // Makes a MoveTo already under way give up if this call came from one of its callbacks.
    ++_generation;
    Guarded("a jump", [&] {
        if (!_started && !Start()) return;
        if (!MoveTo(time, false)) return;
        // Read after the move, so only a jump or restart made by OnComplete itself spares the
        // tween from the auto-kill.
        const uint64_t generation = _generation;
        Fire(_callbacks.onComplete, "OnComplete");
        if (_autoKill && IsActive() && generation == _generation) Kill(false);
    });
}

void TweenCore::Complete() {
    if (!IsActive() || _complete || RefuseWhenNested("Complete")) return;
    // Making the current loop the last gives a finite end to jump to: in loop 2 of 1.5 seconds
    // each, that is 4.5.
    if (_loops < 0) _loops = _loop + 1;
    GoTo(TotalDuration());
}

void TweenCore::Kill(bool complete) {
    if (!IsActive() || RefuseWhenNested("Kill")) return;
    if (complete && !_complete) {
        Complete();
        // Auto-kill or a callback may have ended the tween in Complete, and OnKill must not fire
        // twice.
        if (!IsActive()) return;
    }
    _killed = true;
    Fire(_callbacks.onKill, "OnKill");
    for (const Item& item : _items) {
        if (item.tween) item.tween->KillNested();
    }
}

// The way a sequence ends its children. It tests Alive because IsActive is false once the parent
// is killed, and it skips the refusal that Kill gives nested tweens.
void TweenCore::KillNested() {
    if (!Alive()) return;
    _killed = true;
    Fire(_callbacks.onKill, "OnKill");
    for (const Item& item : _items) {
        if (item.tween) item.tween->KillNested();
    }
}

void TweenCore::Restart() {
    if (!IsActive() || RefuseWhenNested("Restart")) return;
    ++_generation;
    _delayElapsed = 0;
    _delayDone = _delay <= 0;
    _playing = true;
    _lastTime = Now();
    // Before the start there are no captured values to go back to. After it _started stays set, so
    // Restart reuses those values and OnStart does not fire again.
    if (!_started) return;
    Guarded("a restart", [&] {
        MoveTo(0, false);
        _completedLoops = 0;
        _sequenceTime = kNotRendered;
    });
}

void TweenCore::StopAfterCurrentLoop() {
    if (!IsActive() || _complete || RefuseWhenNested("StopAfterCurrentLoop")) return;
    // MoveTo now finds its end where the running loop ends and completes there.
    _loops = _loop + 1;
}

// Queries -------------------------------------------------------------------

bool TweenCore::IsActive() const {
    if (!Alive() || _target.Gone() || _link.Gone()) return false;
    const std::shared_ptr<TweenCore> parent = _parent.lock();
    // The question climbs through every enclosing sequence, so a child is active only while all of
    // them are.
    return !parent || parent->IsActive();
}

bool TweenCore::IsPlaying() const {
    if (!IsActive() || _complete) return false;
    const std::shared_ptr<TweenCore> parent = _parent.lock();
    return parent ? parent->IsPlaying() : _playing;
}

// A sequence is found through the target of any tween inside it, at any depth.
bool TweenCore::Involves(const Object& target) const {
    if (_target.Is(target)) return true;
    return std::any_of(_items.begin(), _items.end(), [&](const Item& item) {
        return item.tween && item.tween->Involves(target);
    });
}

}  // namespace engine::detail

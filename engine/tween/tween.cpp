/*
 * Carries out handle calls on the tween behind the handle. Each call locks the weak pointer for
 * its own length: queries go through Query, which supplies a neutral answer once the tween is
 * freed, while controls and settings then do nothing. Sequence methods go through SequenceCore,
 * which also demands an active sequence and logs when there is none. Rules about time, nesting and
 * state are left to TweenCore.
 */
#include "engine/tween/tween.h"

#include "engine/log/log.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace {

// The lock held here keeps the reference given to read valid until it returns. Only a freed tween
// yields none; one that is killed but still owned elsewhere is asked as usual.
template <typename Answer, typename Read>
Answer Query(const std::weak_ptr<detail::TweenCore>& weak, Answer none, Read read) {
    const std::shared_ptr<detail::TweenCore> core = weak.lock();
    return core ? read(*core) : none;
}

}  // namespace

bool TweenHandle::IsActive() const {
    return Query(_core, false, [](const detail::TweenCore& c) { return c.IsActive(); });
}
bool TweenHandle::IsPlaying() const {
    return Query(_core, false, [](const detail::TweenCore& c) { return c.IsPlaying(); });
}
bool TweenHandle::IsComplete() const {
    return Query(_core, false, [](const detail::TweenCore& c) { return c.IsComplete(); });
}
double TweenHandle::Elapsed() const {
    return Query(_core, 0.0, [](const detail::TweenCore& c) { return c.Elapsed(); });
}
double TweenHandle::Duration() const {
    return Query(_core, 0.0, [](const detail::TweenCore& c) { return c.Duration(); });
}
double TweenHandle::TotalDuration() const {
    return Query(_core, 0.0, [](const detail::TweenCore& c) { return c.TotalDuration(); });
}
int TweenHandle::CompletedLoops() const {
    return Query(_core, 0, [](const detail::TweenCore& c) { return c.CompletedLoops(); });
}
int TweenHandle::CurrentLoop() const {
    return Query(_core, 0, [](const detail::TweenCore& c) { return c.CurrentLoop(); });
}
bool TweenHandle::IsGoingBack() const {
    return Query(_core, false, [](const detail::TweenCore& c) { return c.IsGoingBack(); });
}

void TweenHandle::Kill(bool complete) {
    // The local shared pointer keeps the tween in memory through the call, even if an OnKill
    // callback makes its owner let go of it. The other controls rely on the same hold.
    if (auto core = _core.lock()) core->Kill(complete);
}
void TweenHandle::Complete() {
    if (auto core = _core.lock()) core->Complete();
}
void TweenHandle::GoTo(double time) {
    if (auto core = _core.lock()) core->GoTo(time);
}
void TweenHandle::Pause() {
    if (auto core = _core.lock()) core->Pause();
}
void TweenHandle::Play() {
    if (auto core = _core.lock()) core->Play();
}
void TweenHandle::Restart() {
    if (auto core = _core.lock()) core->Restart();
}
void TweenHandle::StopAfterCurrentLoop() {
    if (auto core = _core.lock()) core->StopAfterCurrentLoop();
}

void TweenHandle::ApplyEase(EaseSetting ease) {
    if (auto core = _core.lock()) core->SetEase(std::move(ease));
}
void TweenHandle::ApplyDelay(double delay) {
    if (auto core = _core.lock()) core->SetDelay(delay);
}
void TweenHandle::ApplyLoops(int count, LoopType type) {
    if (auto core = _core.lock()) core->SetLoops(count, type);
}
void TweenHandle::ApplyTimeBase(TimeBase base) {
    if (auto core = _core.lock()) core->SetTimeBase(base);
}
void TweenHandle::ApplyRelative(bool relative) {
    if (auto core = _core.lock()) core->SetRelative(relative);
}
void TweenHandle::ApplyAutoKill(bool autoKill) {
    if (auto core = _core.lock()) core->SetAutoKill(autoKill);
}
void TweenHandle::ApplyTarget(const Object& target) {
    if (auto core = _core.lock()) core->SetTarget(target);
}
void TweenHandle::ApplyLink(const Object& object, LinkMode mode) {
    if (auto core = _core.lock()) core->SetLink(object, mode);
}
void TweenHandle::ApplySurvivesKillAll(bool survives) {
    if (auto core = _core.lock()) core->SetSurvivesKillAll(survives);
}

// An empty function clears its slot, since TweenCore::Fire skips empty callbacks.
void TweenHandle::ApplyCallback(CallbackSlot slot, std::function<void()> callback) {
    const std::shared_ptr<detail::TweenCore> core = _core.lock();
    if (!core) return;
    detail::TweenCallbacks& callbacks = core->Callbacks();
    switch (slot) {
        case CallbackSlot::Start:
            callbacks.onStart = std::move(callback);
            break;
        case CallbackSlot::Update:
            callbacks.onUpdate = std::move(callback);
            break;
        case CallbackSlot::StepComplete:
            callbacks.onStepComplete = std::move(callback);
            break;
        case CallbackSlot::Complete:
            callbacks.onComplete = std::move(callback);
            break;
        case CallbackSlot::Kill:
            callbacks.onKill = std::move(callback);
            break;
    }
}

// Sequence ------------------------------------------------------------------

namespace {

// Returns null after a warning when the sequence is freed or inactive. The Sequence methods still
// return themselves then, so a chain of calls on a dead sequence runs through, logging once per
// call.
std::shared_ptr<detail::TweenCore> SequenceCore(const std::weak_ptr<detail::TweenCore>& weak) {
    std::shared_ptr<detail::TweenCore> core = weak.lock();
    if (!core || !core->IsActive()) {
        Log::Warning("Sequence: the sequence is no longer active");
        return nullptr;
    }
    return core;
}

}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The end is read before the insert moves it. A tween that is gone arrives as a null pointer,
    // which TweenCore::Insert logs and refuses, leaving the layout as it was.
    if (auto core = SequenceCore(_core)) core->Insert(core->SequenceEnd(), tween.Core());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // This is the time asked for in the last insert, without that tween's own delay. If a tween
    // with a delay of 0.5 was appended at 2, the joined one is placed at 2, not 2.5.
    if (auto core = SequenceCore(_core)) core->Insert(core->LastInsertAt(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(double at, const TweenHandle& tween) {
    if (auto core = SequenceCore(_core)) core->Insert(at, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (auto core = SequenceCore(_core)) core->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto core = SequenceCore(_core)) {
        // A callback takes no time, so the end stays put. A tween appended next gets the same
        // start time but runs after the callback going forwards, because equal times keep the
        // order of adding.
        core->InsertCallback(core->SequenceEnd(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    // A time beyond the present end lengthens the sequence to reach it.
    if (auto core = SequenceCore(_core)) core->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine

/*
 * Moves a playback time through a sequence and fires the events it passes. The animation system
 * drives it between activation and deactivation: an update first collects event indices and
 * settles the new time, then delivers the events, and at last stops the player if it reached an
 * end that does not hold or loop. Since events run arbitrary operations, delivery rechecks the
 * player before each one.
 */
#include "engine/anim/sequence_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

ENGINE_DEFINE_ENUM(SequenceWrap, "SequenceWrap", None, Hold, Loop)
ENGINE_DEFINE_ENUM(SequenceState, "SequenceState", Stopped, Playing, Paused)

ENGINE_DEFINE_TYPE(SequencePlayer, "SequencePlayer") {
    type.Field("m_Sequence", &SequencePlayer::m_Sequence);
    type.Field("m_PlayOnAwake", &SequencePlayer::m_PlayOnAwake);
    type.Field("m_UnscaledTime", &SequencePlayer::m_UnscaledTime);
    type.Field("m_Wrap", &SequencePlayer::m_Wrap);
    type.Property("time", &SequencePlayer::Time);
    type.Property("length", &SequencePlayer::Length);
    type.Method("Play", &SequencePlayer::Play);
    type.Method("Pause", &SequencePlayer::Pause);
    type.Method("Stop", &SequencePlayer::Stop);
}

bool SequencePlayer::SetSequence(std::string_view name) {
    auto sequence = world().System<AnimationSystem>().Sequence(name);
    if (!sequence) {
        Log::Error("SequencePlayer on '{}': sequence '{}' could not be loaded", Name(), name);
    }
    // Also reached with null after a failed load, so the old sequence is stopped and dropped
    // either way.
    SetSequence(sequence);
    return _sequence != nullptr;
}

void SequencePlayer::SetSequence(std::shared_ptr<const AnimSequence> sequence) {
    // Stopping comes first, so Stopped handlers still see the old sequence.
    Stop();
    _sequence = std::move(sequence);
    // Holds event indices, which mean nothing in another sequence.
    _reportedEvents.clear();
}

void SequencePlayer::Play() {
    if (!_sequence) {
        Log::Warning("SequencePlayer on '{}': Play without a sequence", Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("SequencePlayer on '{}': Play while inactive is ignored", Name());
        return;
    }
    // The time is left alone, which is what resumes a pause. A player holding at its end is still
    // Playing, so it needs Stop or SetTime before it moves again.
    _state = SequenceState::Playing;
}

void SequencePlayer::Pause() {
    if (_state == SequenceState::Playing) _state = SequenceState::Paused;
}

void SequencePlayer::Stop() {
    if (_state == SequenceState::Stopped) return;
    _state = SequenceState::Stopped;
    _time = 0;
    _holding = false;
    // Raised last, so handlers see the state and time already reset.
    Stopped.Raise(*this);
}

void SequencePlayer::SetTime(double time) {
    _time = std::clamp(time, 0.0, Length());
    // A player held at its end can advance again from the new time.
    _holding = false;
}

void SequencePlayer::OnCreate() {
    // A sequence already set from code wins over the authored name.
    if (!_sequence && !m_Sequence.empty()) SetSequence(m_Sequence);
}

void SequencePlayer::OnActivate() {
    world().System<AnimationSystem>().Add(*this);
    if (m_PlayOnAwake && _sequence) Play();
}

void SequencePlayer::OnDeactivate() {
    if (auto* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
    Stop();
}

void SequencePlayer::Advance(double seconds) {
    if (_state != SequenceState::Playing || _holding || !(seconds > 0)) return;
    const double length = Length();
    std::vector<size_t> fired;
    const auto collect = [&fired](size_t event) { fired.push_back(event); };
    double remaining = seconds;
    bool ended = false;
    for (int cycles = 0;; ++cycles) {
        // Caps the events of one huge step. The rest of the time is still applied, but without
        // events; only a loop with a length above 0 comes round to here, so fmod never divides by
        // 0.
        if (cycles == kMaxEventCyclesPerUpdate) {
            _time = std::fmod(_time + remaining, length);
            break;
        }
        const double room = length - _time;
        // Example, looping with length 2, time 1.5 and a step of 1: room is 0.5, so events from
        // 1.5 through 2 are collected, 0.5 s remains, and the second pass collects those in [0,
        // 0.5) and ends at 0.5.
        if (remaining < room) {
            ForEventsBetween(_sequence->Events(), _time, _time + remaining, false, collect);
            _time += remaining;
            break;
        }
        ForEventsBetween(_sequence->Events(), _time, length, true, collect);
        remaining -= room;
        _time = length;
        if (m_Wrap == SequenceWrap::Loop && length > 0) {
            _time = 0;
            // Landing exactly on the end leaves the time at 0; events at 0 then fire in the next
            // advance.
            if (remaining > 0) continue;
        } else if (m_Wrap == SequenceWrap::None) {
            ended = true;
        } else {
            _holding = true;  // Hold, or a loop of zero length
        }
        break;
    }
    Deliver(fired);
    if (ended && _state == SequenceState::Playing) Stop();
}

void SequencePlayer::Deliver(const std::vector<size_t>& events) {
    const Ref<SequencePlayer> self(this);
    // Keeps the events alive while they run, even if one of them replaces the player's sequence.
    const auto sequence = _sequence;
    for (size_t index : events) {
        // The remaining indices are dropped once the player is gone, inactive or has another
        // sequence, because they belong to the sequence they were collected from.
        if (!self || _sequence != sequence || !IsActiveAndEnabled()) return;
        const AnimEvent& event = sequence->Events()[index];
        auto problem = DeliverAnimEvent(gameObject(), event);
        if (problem && self && _reportedEvents.insert(index).second) {
            Log::Error("SequencePlayer on '{}' ({}): event '{}' at {} s: {}", Name(),
                       sequence->Origin(), event.function, event.time, *problem);
        }
    }
}

}  // namespace engine

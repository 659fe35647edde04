#pragma once
// SequencePlayer: plays one AnimSequence (sequence.h) on its object.
//
// - Play starts from time 0 when stopped, resumes when paused, and does
//   nothing while playing. Pause keeps the time. Stop sets the time to 0 and
//   raises Stopped when the player was playing or paused.
// - The AnimationSystem advances playing players in the frame's timer phase
//   by the frame's scaled delta, or its real delta with m_UnscaledTime (a
//   sequence that runs while the game is frozen at time scale 0).
// - Events fire when the time passes them: those in [previous, new), and those
//   at exactly the length when playback reaches the end. A missing operation
//   is an error line once per event and sequence given.
// - At the end, by m_Wrap: None stops (time 0, Stopped raised); Hold keeps
//   playing at the length; Loop wraps to 0 and fires events again (a loop of
//   zero length holds).
// - SetSequence stops what is playing and starts nothing.
// - Deactivating the object or disabling the player stops it. With
//   m_PlayOnAwake, activation plays the sequence given.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/sequence.h"
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/event.h"

namespace engine {

enum class SequenceWrap { None, Hold, Loop };
ENGINE_ENUM(SequenceWrap)

enum class SequenceState { Stopped, Playing, Paused };
ENGINE_ENUM(SequenceState)

class SequencePlayer final : public Behaviour {
    ENGINE_TYPE(SequencePlayer, Behaviour)
public:
    // Authored: the sequence's name; the file is content/sequences/<name>.json.
    std::string m_Sequence;
    bool m_PlayOnAwake = false;
    bool m_UnscaledTime = false;
    SequenceWrap m_Wrap = SequenceWrap::None;

    // Raised by Stop and by reaching the end with SequenceWrap::None.
    Event<SequencePlayer&> Stopped;

    // Loads content/sequences/<name>.json (once per world); false (and error
    // lines) when it cannot be read, leaving no sequence.
    bool SetSequence(std::string_view name);
    void SetSequence(std::shared_ptr<const AnimSequence> sequence);
    const AnimSequence* Sequence() const { return _sequence.get(); }

    // Play does nothing (a warning) without a sequence or while inactive.
    void Play();
    void Pause();
    void Stop();

    SequenceState State() const { return _state; }
    bool IsPlaying() const { return _state == SequenceState::Playing; }
    double Time() const { return _time; }
    // Jumps within [0, Length()] without firing events.
    void SetTime(double time);
    // 0 without a sequence.
    double Length() const { return _sequence ? _sequence->Length() : 0; }

    // Advances a playing player by `seconds` (the system calls it).
    void Advance(double seconds);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Deliver(const std::vector<size_t>& events);

    std::shared_ptr<const AnimSequence> _sequence;
    SequenceState _state = SequenceState::Stopped;
    double _time = 0;
    bool _holding = false;  // reached the end with nothing more to play
    std::set<size_t> _reportedEvents;
};

}  // namespace engine

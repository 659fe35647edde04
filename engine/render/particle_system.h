#pragma once
// ParticleSystem: the state of a particle effect (what a drawer needs to know
// to show it), on scaled time unless m_UseUnscaledTime.
//
// Rules:
// - Play starts emission for m_Duration seconds; a looping system emits until
//   stopped. Play on a paused system resumes it; on a playing one it changes
//   nothing. A system whose object is not active in the hierarchy ignores
//   Play. PlayCount() counts the Play calls that were not ignored.
// - When emission ends (duration over or Stop) the particles already emitted
//   live on for m_StartLifetime seconds: IsAlive() stays true meanwhile.
//   Stop with StopEmittingAndClear, or Clear, removes them at once (Clear
//   leaves emission running).
// - Pause freezes the system where it is; IsPlaying() is false while paused.
// - Becoming active and enabled plays the system when m_PlayOnAwake;
//   deactivation stops it and removes its particles.
// - The operations with `withChildren` also act on the particle systems of
//   the active children, depth first, this one first.
// State is brought up to date from the clock whenever it is read, so it never
// lags a frame.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
ENGINE_ENUM(ParticleStopBehavior)

class ParticleSystem : public Behaviour {
    ENGINE_TYPE(ParticleSystem, Behaviour)
public:
    float m_Duration = 5.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    float m_StartLifetime = 5.0f;
    bool m_UseUnscaledTime = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsStopped() const { return !IsPlaying() && !IsPaused(); }
    // Emitting, paused, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle (0 when stopped).
    float Time() const;

    int PlayCount() const { return _playCount; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    enum class State { Stopped, Playing, Paused };

    double Now() const;
    // Ends emission whose duration has run out.
    void Settle() const;
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void PauseSelf();
    void ClearSelf();
    bool IsAliveSelf() const;
    template <typename F>
    void ForEach(bool withChildren, F&& action);

    mutable State _state = State::Stopped;
    double _startTime = 0;  // start of emission, shifted by pauses
    double _pausedAt = 0;
    mutable double _particlesUntil = 0;  // while stopped: when the last particle dies
    int _playCount = 0;
};

}  // namespace engine

/*
 * Tracks a particle effect as a small state machine driven by stored clock times rather than a
 * per-frame update. Public operations fan out through ForEach to the per-system ...Self methods,
 * which call Settle before they look at the state. Settle turns a finished run into Stopped, and
 * because reads call it too, the state it changes is mutable.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Clock times are sums of frame deltas; moments this close count as reached.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

ENGINE_DEFINE_ENUM(ParticleStopBehavior, "ParticleStopBehavior", StopEmitting, StopEmittingAndClear)

double ParticleSystem::Now() const {
    const Clock& clock = world().clock();
    return m_UseUnscaledTime ? clock.UnscaledTime() : clock.Time();
}

// Looping and paused systems are left alone, so a pause also holds back the end of the duration.
void ParticleSystem::Settle() const {
    if (_state != State::Playing || m_Looping) return;
    const double end = _startTime + m_Duration;
    // Ten steps of 0.1 add up to slightly less than 1.0; the tolerance still counts that as
    // reaching 1.0.
    if (Now() + kTimeEpsilon < end) return;
    _state = State::Stopped;
    // Counted from the end of emission, not from this read: started at 10 with duration 5 and
    // lifetime 5, a system first read at 18 still dies out at 20.
    _particlesUntil = end + m_StartLifetime;
}

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PauseSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    if (!gameObject().ActiveInHierarchy()) return;
    Settle();
    ++_playCount;
    if (_state == State::Paused) {
        // Shifts the start by the length of the pause: started at 10, paused at 12, resumed at 20
        // gives a start of 18, so Time() continues from 2.
        _startTime += Now() - _pausedAt;
        _state = State::Playing;
    } else if (_state == State::Stopped) {
        _startTime = Now();
        _state = State::Playing;
    }
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    Settle();
    // A system that has already stopped keeps its earlier end time, so repeated stops don't
    // prolong its particles.
    if (_state != State::Stopped) {
        _state = State::Stopped;
        _particlesUntil = Now() + m_StartLifetime;
    }
    // Must follow the block above, which would otherwise overwrite the cleared end time.
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::PauseSelf() {
    Settle();
    if (_state != State::Playing) return;
    _state = State::Paused;
    _pausedAt = Now();
}

// The end time matters only while stopped; during play or pause the system counts as alive
// regardless.
void ParticleSystem::ClearSelf() {
    Settle();
    _particlesUntil = Now();
}

bool ParticleSystem::IsPlaying() const {
    Settle();
    return _state == State::Playing;
}

bool ParticleSystem::IsPaused() const {
    Settle();
    return _state == State::Paused;
}

bool ParticleSystem::IsAliveSelf() const {
    Settle();
    return _state != State::Stopped || Now() + kTimeEpsilon < _particlesUntil;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return IsAliveSelf();
    for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) {
        if (system->IsAliveSelf()) return true;
    }
    return false;
}

float ParticleSystem::Time() const {
    Settle();
    if (_state == State::Stopped) return 0.0f;
    // While paused, time is measured to the moment of the pause, which freezes the result.
    const double elapsed = (_state == State::Paused ? _pausedAt : Now()) - _startTime;
    // Wraps into the current cycle: 12 seconds at duration 5 gives 2. The check on m_Duration
    // avoids a NaN from fmod by zero.
    if (m_Looping && m_Duration > 0) return static_cast<float>(std::fmod(elapsed, m_Duration));
    return static_cast<float>(elapsed);
}

void ParticleSystem::OnActivate() {
    if (m_PlayOnAwake) PlaySelf();
}

// StopSelf, unlike PlaySelf, has no test for an active object, so it works during deactivation.
void ParticleSystem::OnDeactivate() {
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::ParticleSystem, "ParticleSystem") {
    using engine::ParticleSystem;
    type.Field("m_Duration", &ParticleSystem::m_Duration);
    type.Field("m_Looping", &ParticleSystem::m_Looping);
    type.Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake);
    type.Field("m_StartLifetime", &ParticleSystem::m_StartLifetime);
    type.Field("m_UseUnscaledTime", &ParticleSystem::m_UseUnscaledTime);
}

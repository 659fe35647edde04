#pragma once
// Camera impulses: short shakes that sources fire and brains apply.
//
// An impulse with velocity v fired at scaled time t0 for d seconds offsets
// every brain's camera (that applies impulses) by v x (1 - (t - t0) / d) while
// 0 <= t - t0 < d: a push along v that dies away linearly. Offsets of
// overlapping impulses add up. Where the impulse was fired does not weaken it.
//
// Every impulse is also recorded (the latest kHistoryLimit), so tests and
// tools can read what was fired.
#include <deque>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world_system.h"
#include "engine/math/vec3.h"

namespace engine {

class ImpulseSource;

struct ImpulseRecord {
    Ref<ImpulseSource> source;
    Vec3 position;
    Vec3 velocity;
    double time = 0;  // scaled time it was fired
    float duration = 0;
};

class ImpulseSystem final : public WorldSystem {
public:
    static constexpr size_t kHistoryLimit = 1000;

    explicit ImpulseSystem(World& world) : WorldSystem(world) {}

    void Fire(ImpulseRecord impulse);
    // The summed offset at the current scaled time.
    Vec3 Offset();

    const std::deque<ImpulseRecord>& History() const { return _history; }
    void ClearHistory() { _history.clear(); }

private:
    std::vector<ImpulseRecord> _running;
    std::deque<ImpulseRecord> _history;
};

// ImpulseSource: fires impulses for its object (a character's screen shake).
// The velocity fired is the given one (or m_DefaultVelocity x force) times
// m_Gain; a duration of 0 or less fires nothing that moves the camera, but it
// is still recorded.
class ImpulseSource : public Behaviour {
    ENGINE_TYPE(ImpulseSource, Behaviour)
public:
    Vec3 m_DefaultVelocity{0.0f, -1.0f, 0.0f};
    float m_Duration = 0.2f;
    float m_Gain = 1.0f;

    void GenerateImpulse() { GenerateImpulse(1.0f); }
    void GenerateImpulse(float force) { GenerateImpulse(m_DefaultVelocity * force); }
    void GenerateImpulse(Vec3 velocity);
    void GenerateImpulseAt(Vec3 position, Vec3 velocity);
};

}  // namespace engine

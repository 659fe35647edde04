/*
 * Turns fired impulses into one decaying camera offset. A source scales the velocity by its gain,
 * stamps the scaled clock time and hands the record to the world's ImpulseSystem. The system keeps
 * two lists: running impulses, which feed the offset, and a capped history. Expired entries leave
 * the running list only when Offset is read.
 */
#include "engine/vcam/impulse.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

void ImpulseSystem::Fire(ImpulseRecord impulse) {
    if (impulse.duration > 0) _running.push_back(impulse);
    _history.push_back(std::move(impulse));
    if (_history.size() > kHistoryLimit) _history.pop_front();
}

Vec3 ImpulseSystem::Offset() {
    const double now = world().clock().Time();
    std::erase_if(_running, [now](const ImpulseRecord& impulse) {
        return now - impulse.time >= impulse.duration;
    });
    Vec3 offset;
    for (const ImpulseRecord& impulse : _running) {
        const double age = now - impulse.time;
        if (age < 0) continue;
        // Fire admits only durations above 0 to _running, so this never divides by zero. At age
        // 0.05 of 0.2 the factor is 0.75.
        offset += impulse.velocity * static_cast<float>(1.0 - age / impulse.duration);
    }
    return offset;
}

void ImpulseSource::GenerateImpulse(Vec3 velocity) {
    GenerateImpulseAt(transform().Position(), velocity);
}

void ImpulseSource::GenerateImpulseAt(Vec3 position, Vec3 velocity) {
    world().System<ImpulseSystem>().Fire({Ref<ImpulseSource>(this), position, velocity * m_Gain,
                                          world().clock().Time(), m_Duration});
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::ImpulseSource, "ImpulseSource") {
    using engine::ImpulseSource;
    type.Field("m_DefaultVelocity", &ImpulseSource::m_DefaultVelocity);
    type.Field("m_Duration", &ImpulseSource::m_Duration);
    type.Field("m_Gain", &ImpulseSource::m_Gain);
}

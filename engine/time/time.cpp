/*
 * Forwards each static call to the clock of whichever world is current at that moment, so nothing
 * is cached between calls. With no current world, reads fall back to a default-constructed idle
 * clock and the two setters do nothing.
 */
#include "engine/time/time.h"

#include "engine/core/world.h"

namespace engine {
namespace {

const Clock& Read() {
    // Const and shared by every read made without a world, so the setters have no way to reach it.
    static const Clock idle;
    World* world = World::Current();
    return world ? world->clock() : idle;
}

}  // namespace

float Time::Now() {
    return static_cast<float>(Read().Time());
}
double Time::NowPrecise() {
    return Read().Time();
}
float Time::UnscaledTime() {
    return static_cast<float>(Read().UnscaledTime());
}
double Time::UnscaledTimePrecise() {
    return Read().UnscaledTime();
}
float Time::DeltaTime() {
    return Read().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Read().UnscaledDeltaTime();
}
float Time::TimeScale() {
    return Read().TimeScale();
}
void Time::SetTimeScale(float scale) {
    if (World* world = World::Current()) world->clock().SetTimeScale(scale);
}
float Time::FixedDeltaTime() {
    return Read().FixedDeltaTime();
}
void Time::SetFixedDeltaTime(float step) {
    if (World* world = World::Current()) world->clock().SetFixedDeltaTime(step);
}
int64_t Time::FrameCount() {
    return Read().FrameCount();
}

}  // namespace engine

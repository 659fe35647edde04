/*
 * Feeds the world's unscaled time to the current services as per-frame differences.
 */
#include "engine/services/services_driver.h"

#include "engine/core/world.h"
#include "engine/services/services.h"

namespace engine::services {

// Starts at the world's present time, so time from before the driver was added is not passed on.
ServicesDriver::ServicesDriver(World& world)
    : WorldSystem(world), _lastRealTime(world.clock().UnscaledTime()) {}

void ServicesDriver::OnFrameInput() {
    const double now = world().clock().UnscaledTime();
    Services::Current().Advance(now - _lastRealTime);
    _lastRealTime = now;
}

}  // namespace engine::services

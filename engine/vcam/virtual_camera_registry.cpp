/*
 * Tracks active virtual cameras by reference and picks the winner with a linear scan on each call,
 * so priority changes take effect without re-registering.
 */
#include "engine/vcam/virtual_camera_registry.h"

#include <algorithm>

#include "engine/vcam/virtual_camera.h"

namespace engine {

uint64_t VirtualCameraRegistry::Activated(VirtualCamera& camera) {
    // Dropping an earlier entry first keeps each camera listed once; the same pass sweeps out
    // empty references.
    Deactivated(camera);
    _active.emplace_back(&camera);
    // Pre-increment makes the first serial 1, leaving 0 for never activated.
    return ++_nextSerial;
}

void VirtualCameraRegistry::Deactivated(VirtualCamera& camera) {
    std::erase_if(_active, [&camera](const Ref<VirtualCamera>& entry) {
        return entry.IsNone() || entry.Get() == &camera;
    });
}

VirtualCamera* VirtualCameraRegistry::Best() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& entry : _active) {
        VirtualCamera* camera = entry.Get();
        if (!camera) continue;
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() &&
             camera->ActivationSerial() > best->ActivationSerial())) {
            best = camera;
        }
    }
    return best;
}

}  // namespace engine

#pragma once
// VirtualCameraRegistry: the virtual cameras of a world that are active and
// enabled, with the order in which they were activated. Virtual cameras add
// and remove themselves; the brain asks it for the camera to make live.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace engine {

class VirtualCamera;

class VirtualCameraRegistry final : public WorldSystem {
public:
    explicit VirtualCameraRegistry(World& world) : WorldSystem(world) {}

    // Adds the camera and returns its activation serial (1 for the first).
    uint64_t Activated(VirtualCamera& camera);
    void Deactivated(VirtualCamera& camera);

    // Highest priority; on a tie the most recently activated; nullptr when
    // no virtual camera is active and enabled.
    VirtualCamera* Best() const;
    const std::vector<Ref<VirtualCamera>>& Active() const { return _active; }

private:
    std::vector<Ref<VirtualCamera>> _active;
    uint64_t _nextSerial = 0;
};

}  // namespace engine

#pragma once
// BillboardFacing: keeps its object turned as the main camera is. It finds
// the main camera when it starts, and after every frame looks for it again
// while it has none; when it has one it copies the camera's world rotation
// onto its own object.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace Pellbrook::Utilities {

class BillboardFacing : public engine::Behaviour {
    ENGINE_TYPE(BillboardFacing, engine::Behaviour)
protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace Pellbrook::Utilities

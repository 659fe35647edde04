/*
 * Turns the object parallel to the camera's view plane by copying its rotation, not by aiming at
 * its position, so an object near the screen edge does not tilt.
 */
#include "foundation/utilities/billboard_facing.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace Pellbrook::Utilities {

ENGINE_DEFINE_TYPE(BillboardFacing, "BillboardFacing") {}

void BillboardFacing::OnStart() {
    _mainCamera = engine::Camera::Main(world());
}

void BillboardFacing::OnLateUpdate() {
    if (!_mainCamera) _mainCamera = engine::Camera::Main(world());
    if (engine::Camera* camera = _mainCamera.Get()) {
        transform().SetRotation(camera->transform().Rotation());
    }
}

}  // namespace Pellbrook::Utilities

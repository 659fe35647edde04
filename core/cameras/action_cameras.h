#pragma once
// The action cameras that follow the player as the base does; the director
// tells them apart by class:
// - LevelStartCamera: the level's start, and the power-up picker closing while
//   only missions are simplified.
// - PowerUpPickingCamera: while the power-up picker is offered.
// - FollowCamera: from the level's start, after a kill, a catch, a chase.
// - VentCamera: while the player is inside a vent.
// - BonusRescueCamera, BonusShopCamera: the end of a bonus level.
// - DefaultCamera, ScreenShotCamera, SkinChangeCamera: nothing switches to
//   them; scenes may carry them.
#include "core/cameras/action_camera.h"

namespace Corvale::Cameras {

class LevelStartCamera final : public ActionCamera {
    ENGINE_TYPE(LevelStartCamera, ActionCamera)
};

class PowerUpPickingCamera final : public ActionCamera {
    ENGINE_TYPE(PowerUpPickingCamera, ActionCamera)
};

class FollowCamera final : public ActionCamera {
    ENGINE_TYPE(FollowCamera, ActionCamera)
};

class VentCamera final : public ActionCamera {
    ENGINE_TYPE(VentCamera, ActionCamera)
};

class BonusRescueCamera final : public ActionCamera {
    ENGINE_TYPE(BonusRescueCamera, ActionCamera)
};

class BonusShopCamera final : public ActionCamera {
    ENGINE_TYPE(BonusShopCamera, ActionCamera)
};

class DefaultCamera final : public ActionCamera {
    ENGINE_TYPE(DefaultCamera, ActionCamera)
};

class ScreenShotCamera final : public ActionCamera {
    ENGINE_TYPE(ScreenShotCamera, ActionCamera)
};

class SkinChangeCamera final : public ActionCamera {
    ENGINE_TYPE(SkinChangeCamera, ActionCamera)
};

}  // namespace Corvale::Cameras

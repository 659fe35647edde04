/*
 * Registers nine camera classes that declare no fields of their own. They must stay distinct
 * types, because CameraController files its cameras by type and finds FollowCamera, for example,
 * only through its own type record.
 */
#include "core/cameras/action_cameras.h"

ENGINE_DEFINE_TYPE(Corvale::Cameras::LevelStartCamera, "LevelStartCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::PowerUpPickingCamera, "PowerUpPickingCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::FollowCamera, "FollowCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::VentCamera, "VentCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::BonusRescueCamera, "BonusRescueCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::BonusShopCamera, "BonusShopCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::DefaultCamera, "DefaultCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::ScreenShotCamera, "ScreenShotCamera") {}
ENGINE_DEFINE_TYPE(Corvale::Cameras::SkinChangeCamera, "SkinChangeCamera") {}

/*
 * Wraps one virtual camera and points it at the player. OnCreate or Initialize supplies the
 * player, StartCamera aims through the virtual SetupCamera and raises the priority, and StopCamera
 * lowers it again. Calls that adjust the camera do nothing when m_Camera is empty, while Aim
 * reports it.
 */
#include "core/cameras/action_camera.h"

#include "characters/controllers/player_controller.h"
#include "core/constants/game_tags.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"

namespace Corvale::Cameras {

using Character::Controllers::PlayerController;

void ActionCamera::OnCreate() {
    engine::GameObject* tagged = world().FindWithTag(Constants::GameTags::PLAYER);
    // Without a tagged object both references stay empty until Initialize supplies a player.
    if (!tagged) return;
    player = engine::Ref<PlayerController>(tagged->GetComponent<PlayerController>());
    playerTransform = engine::Ref<engine::Transform>(&tagged->transform());
}

void ActionCamera::SetupCamera() {
    // Read afresh at each start, so a player that is gone clears the aim instead of leaving an old
    // target.
    PlayerController* body = player.Get();
    Aim(body ? &body->transform() : nullptr);
}

void ActionCamera::Initialize(PlayerController* playerController) {
    if (!playerController) {
        engine::Log::Error("Camera Initialization - PlayerController is null");
        return;
    }
    player = engine::Ref<PlayerController>(playerController);
    playerTransform = engine::Ref<engine::Transform>(&playerController->transform());
    Aim(&playerController->transform());
}

void ActionCamera::StartCamera() {
    // Aiming comes before the priority is raised, so the camera already has its target when it
    // becomes the live one. The call is virtual, so a subclass can aim elsewhere.
    SetupCamera();
    if (engine::VirtualCamera* camera = m_Camera.Get()) camera->SetPriority(kLivePriority);
    _isLive = true;
}

void ActionCamera::StopCamera() {
    if (engine::VirtualCamera* camera = m_Camera.Get()) camera->SetPriority(kIdlePriority);
    _isLive = false;
}

void ActionCamera::SetFollowOffset(engine::Vec3 offset) {
    if (engine::VirtualCamera* camera = m_Camera.Get()) camera->SetFollowOffset(offset);
}

void ActionCamera::SetCameraAngle(float angle) {
    if (engine::VirtualCamera* camera = m_Camera.Get()) {
        // Replaces the whole rotation: yaw and roll become 0, not just the pitch changed.
        camera->transform().SetRotation(engine::Quat::Euler({angle, 0, 0}));
    }
}

void ActionCamera::Aim(engine::Transform* target) {
    engine::VirtualCamera* camera = m_Camera.Get();
    if (!camera) {
        engine::Log::Error("Action camera '{}' ({}) has no virtual camera", Name(),
                           GetType().Name());
        return;
    }
    camera->SetFollow(target);
    camera->SetLookAt(target);
}

}  // namespace Corvale::Cameras

ENGINE_DEFINE_TYPE(Corvale::Cameras::ActionCamera, "ActionCamera") {
    using Corvale::Cameras::ActionCamera;
    type.Field("m_Camera", &ActionCamera::m_Camera);
}

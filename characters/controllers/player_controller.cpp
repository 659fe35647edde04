#include "characters/controllers/player_controller.h"

#include "engine/core/instance.h"

namespace Corvale::Character::Controllers {

PlayerController* PlayerController::Instance() {
    return engine::SceneInstance<PlayerController>::Get();
}

void PlayerController::OnCreate() {
    engine::SceneInstance<PlayerController>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void PlayerController::OnDestroy() { engine::SceneInstance<PlayerController>::Release(*this); }

}  // namespace Corvale::Character::Controllers

ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::PlayerController, "PlayerController") {}

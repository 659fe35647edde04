/*
 * Keeps the scene's chase flag on the latest created controller and passes each value written to
 * it on to listeners.
 */
#include "characters/controllers/player_chase_controller.h"

#include "engine/core/instance.h"

namespace Corvale::Character::Controllers {

PlayerChaseController* PlayerChaseController::Instance() {
    return engine::SceneInstance<PlayerChaseController>::Get();
}

// A scene without a controller counts as not chasing.
bool PlayerChaseController::IsPlayerChasing() {
    const PlayerChaseController* chase = Instance();
    return chase && chase->IsChasing();
}

void PlayerChaseController::SetChasing(bool chasing) {
    // Stored before the event, so listeners that query the flag read the new value. Setting the
    // same value again still raises it.
    _isChasing = chasing;
    ChaseStateChanged.Raise(chasing);
}

void PlayerChaseController::OnCreate() {
    engine::SceneInstance<PlayerChaseController>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void PlayerChaseController::OnDestroy() {
    engine::SceneInstance<PlayerChaseController>::Release(*this);
}

}  // namespace Corvale::Character::Controllers

ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::PlayerChaseController,
                   "PlayerChaseController") {
    using Corvale::Character::Controllers::PlayerChaseController;
    type.Property("IsChasing", &PlayerChaseController::IsChasing);
}

#include "core/managers/level_controller.h"

#include "engine/core/instance.h"

namespace Corvale::Managers {

LevelController* LevelController::Instance() {
    return engine::SceneInstance<LevelController>::Get();
}

void LevelController::OnCreate() {
    engine::SceneInstance<LevelController>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void LevelController::OnDestroy() { engine::SceneInstance<LevelController>::Release(*this); }

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::LevelController, "LevelController") {}

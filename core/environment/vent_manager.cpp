/*
 * Publishes the component in the scene-wide slot on creation and withdraws it on destruction, so
 * Instance() is a plain lookup whose null result callers must handle.
 */
#include "core/environment/vent_manager.h"

#include "engine/core/instance.h"

namespace Corvale::Environment {

VentManager* VentManager::Instance() {
    return engine::SceneInstance<VentManager>::Get();
}

void VentManager::OnCreate() {
    engine::SceneInstance<VentManager>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void VentManager::OnDestroy() {
    engine::SceneInstance<VentManager>::Release(*this);
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::VentManager, "VentManager") {}

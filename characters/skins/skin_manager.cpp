#include "characters/skins/skin_manager.h"

#include "engine/core/instance.h"

namespace Corvale::Character::Skins {

SkinManager* SkinManager::Instance() {
    return engine::SceneInstance<SkinManager>::Get();
}

void SkinManager::OnCreate() {
    engine::SceneInstance<SkinManager>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void SkinManager::OnDestroy() {
    engine::SceneInstance<SkinManager>::Release(*this);
}

}  // namespace Corvale::Character::Skins

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::SkinManager, "SkinManager") {}

/*
 * Subscribes in two rounds: OnCreate listens for GameReady, and OnGameReady then finds the level's
 * imposter and listens to its events. The handlers write fixed values into the tunings that
 * OnGameReady stored in the two Refs, so those must be set before the events are connected.
 */
#include "core/utilities/ads_helper.h"

#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/character_role.h"
#include "characters/roles/imposter.h"
#include "core/managers/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Corvale::Utilities {

using Character::Controllers::CharacterManager;
using Character::Controllers::PlayerController;
using Character::Roles::Imposter;

void AdsHelper::OnCreate() {
    Managers::LevelController* referee = Managers::LevelController::Instance();
    if (!referee) {
        engine::Log::Error("AdsHelper '{}': no level referee in the scene", gameObject().Name());
        return;
    }
    referee->GameReady.Add(*this, [this] { OnGameReady(); });
}

void AdsHelper::OnGameReady() {
    CharacterManager* registry = CharacterManager::Instance();
    Imposter* imposter = registry ? registry->Imposter() : nullptr;
    if (!imposter) {
        engine::Log::Warning("AdsHelper '{}': the level has no imposter to retune",
                             gameObject().Name());
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    const Imposter* playerImposter = player ? player->Imposter() : nullptr;
    // Null when the player has no imposter role; OnSkinTransformed then skips the tuning but still
    // resets the speed of the player's role.
    _playerImposterData = playerImposter ? playerImposter->m_Data : nullptr;
    _imposterData = imposter->m_Data;
    imposter->SkinTransformed.Add(*this, [this](bool trueForm) { OnSkinTransformed(trueForm); });
    imposter->KillAbilityChanged.Add(*this,
                                     [this](bool canKill) { OnKillAbilityChanged(canKill); });
}

void AdsHelper::OnSkinTransformed(bool trueForm) {
    if (trueForm) return;
    if (Character::Roles::ImposterData* data = _playerImposterData.Get()) {
        // Written before SetMovementSpeedToNormal below, so that a role which takes its speed from
        // this tuning gets the new value.
        data->m_MovementSpeedNormal = kNormalMovementSpeed;
    }
    // The role is looked up at each event, unlike the stored tuning, because the player's current
    // role may have changed since the level became ready.
    const PlayerController* player = PlayerController::Instance();
    if (Character::Roles::CharacterRole* role = player ? player->Role() : nullptr) {
        role->SetMovementSpeedToNormal();
    }
}

void AdsHelper::OnKillAbilityChanged(bool canKill) {
    if (!canKill) return;
    if (Character::Roles::ImposterData* data = _imposterData.Get()) {
        // The value is a constant, so repeated events write the same cooldown and nothing adds up.
        data->m_KillSkinCoolDown = kKillSkinCoolDown;
    }
}

}  // namespace Corvale::Utilities

ENGINE_DEFINE_TYPE(Corvale::Utilities::AdsHelper, "AdsHelper") {}

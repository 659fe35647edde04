/*
 * Decides when the kill button is shown and when it can be pressed, according to the player's
 * role. Nothing is followed until the level starts. Then a crewmate's button follows the assistant
 * devil to kill, while in the other modes, bonus levels excepted, it follows the imposter's kill
 * ability, killable list and cooldown as well as the vents. The handlers store what they learn,
 * and CheckInteractability works out the result afresh from that and the role's current targets.
 */
#include "ui/action_buttons/kill_button.h"

#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/environment/level_specifics.h"
#include "core/environment/vent_manager.h"
#include "core/managers/level_state.h"
#include "engine/log/log.h"

namespace Corvale::UI {

using Character::Controllers::PlayerController;
using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelStates;

void KillButton::OnStart() {
    InGameActionButton::OnStart();
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        // The handle is kept so that OnLevelStarted can remove this listener once it has served.
        _levelState = state->LevelStateChanged.Add(*this, [this](LevelStates s) {
            if (s == LevelStates::LevelStarted) OnLevelStarted();
        });
    } else {
        engine::Log::Error("KillButton '{}' found no LevelState; it never shows", Name());
    }
    _player = engine::Ref<PlayerController>(PlayerController::Instance());
    if (!_player) {
        engine::Log::Error("KillButton '{}' found no player", Name());
        return;
    }
    // These two events are joined without naming an owner, so the handlers hold a checked
    // reference and do nothing once the button is gone.
    engine::Ref<KillButton> self(this);
    _player->PlayerTeleporting += [self](bool teleporting) {
        if (self) self->SetUsingAbilities(teleporting);
    };
    _player->PlayerParkouring +=
        [self](bool parkouring, const engine::Ref<Environment::ParkourPoint>&) {
            if (self) self->SetUsingAbilities(parkouring);
        };
}

void KillButton::SetUsingAbilities(bool using_) {
    _playerUsingAbilities = using_;
    CheckInteractability();
}

void KillButton::OnLevelStarted() {
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        state->LevelStateChanged.Remove(_levelState);
    }
    // Must be set before FollowTheImposter, whose closing call to OnKillAbilityChanged returns
    // early while this is false.
    _hasLevelStarted = true;
    PlayerController* player = _player.Get();
    if (!player) return;
    const GameModes mode = GameMode::Mode();
    engine::Ref<KillButton> self(this);
    if (mode == GameModes::Crewmate) {
        _crewmate = engine::Ref<Character::Roles::Crewmate>(player->Crewmate());
        if (Character::Roles::Crewmate* crewmate = _crewmate.Get()) {
            // Subscribing shows nothing yet; a crewmate's button stays hidden until this event
            // reports a target.
            crewmate->AssistantDevilToKillChanged += [self] {
                if (self) self->OnAssistantDevilToKillChanged();
            };
        } else {
            engine::Log::Error("KillButton '{}': the player has no crewmate role", Name());
        }
    }
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    // On a bonus level the button stays invisible, as the base class left it at creation. A level
    // without specifics counts as a regular one.
    if (mode == GameModes::Crewmate || (specifics && specifics->m_IsBonusLevel)) return;
    SetAsVisible(true);
    FollowTheImposter(*player);
    FollowTheVents();
}

void KillButton::FollowTheImposter(PlayerController& player) {
    _imposter = engine::Ref<Character::Roles::Imposter>(player.Imposter());
    Character::Roles::Imposter* imposter = _imposter.Get();
    if (!imposter) {
        engine::Log::Error("KillButton '{}': the player has no imposter role", Name());
        return;
    }
    // No completion is passed. After a cooldown the button becomes interactable again through the
    // next event that leads to CheckInteractability.
    imposter->KillCooldownStarted.Add(*this, [this](float duration) {
        if (_hasLevelStarted) CooldownStarted(duration);
    });
    imposter->KillAbilityChanged.Add(*this,
                                     [this](bool canKill) { OnKillAbilityChanged(canKill); });
    imposter->KillableListChanged.Add(*this, [this] {
        SetAsEnabled(true);
        CheckInteractability();
    });
    // Sets the starting state, since no event has arrived yet: the button shows at once but can't
    // be pressed while the killable list is empty.
    OnKillAbilityChanged(true);
}

void KillButton::FollowTheVents() {
    Environment::VentManager* vents = Environment::VentManager::Instance();
    if (!vents) return;
    // Switches off the whole object and not just its image, so near a vent ButtonActivated reads
    // false too.
    vents->PlayerNearVent.Add(*this, [this](bool near) { gameObject().SetActive(!near); });
    vents->PlayerGotOut.Add(*this, [this] { gameObject().SetActive(true); });
}

void KillButton::OnKillAbilityChanged(bool canKill) {
    if (!_hasLevelStarted) return;
    SetAsVisible(canKill);
    _canKill = canKill;
    CheckInteractability();
}

void KillButton::OnAssistantDevilToKillChanged() {
    const Character::Roles::Crewmate* crewmate = _crewmate.Get();
    SetAsVisible(crewmate && crewmate->AssistantDevilToKill());
    CheckInteractability();
}

// With the kill ability on and one crewmate in the list, the button is interactable; a teleport or
// parkour turns it off until that move ends. Modes other than Imposter take the second branch,
// where a missing crewmate role also means not interactable.
void KillButton::CheckInteractability() {
    if (GameMode::Mode() == GameModes::Imposter) {
        const Character::Roles::Imposter* imposter = _imposter.Get();
        SetAsInteractable(_canKill && !_playerUsingAbilities && imposter &&
                          !imposter->KillableCrewmates().empty());
    } else {
        const Character::Roles::Crewmate* crewmate = _crewmate.Get();
        SetAsInteractable(crewmate && crewmate->AssistantDevilToKill());
    }
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::KillButton, "KillButton") {}

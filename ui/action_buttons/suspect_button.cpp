/*
 * Keeps a set of flags about the level, ability, cooldown, chase and movement, and derives the
 * button's state from them. Event handlers update a flag or react to a changed target, then call
 * CheckVisibility, CheckInteractability or both, which recompute from scratch. The crewmate's
 * events are joined only once the level has started, in a role and level that allow suspecting.
 */
#include "ui/action_buttons/suspect_button.h"

#include "characters/controllers/player_chase_controller.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "core/environment/level_specifics.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_state.h"
#include "engine/log/log.h"

namespace Corvale::UI {

using Character::Controllers::PlayerController;
using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelStates;

void SuspectButton::OnStart() {
    InGameActionButton::OnStart();
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        _levelState = state->LevelStateChanged.Add(*this, [this](LevelStates s) {
            if (s == LevelStates::LevelStarted) OnLevelStarted();
        });
    } else {
        engine::Log::Error("SuspectButton '{}' found no LevelState; it never shows", Name());
    }
    _player = engine::Ref<PlayerController>(PlayerController::Instance());
    if (!_player) {
        engine::Log::Error("SuspectButton '{}' found no player", Name());
        return;
    }
    // The player's events are joined without an owner, so each handler holds a reference and
    // checks it before touching the button.
    engine::Ref<SuspectButton> self(this);
    _player->PlayerTeleporting += [self](bool teleporting) {
        if (self) self->SetUsingAbilities(teleporting);
    };
    _player->PlayerParkouring +=
        [self](bool parkouring, const engine::Ref<Environment::ParkourPoint>&) {
            if (self) self->SetUsingAbilities(parkouring);
        };
}

void SuspectButton::SetUsingAbilities(bool using_) {
    _playerUsingAbilities = using_;
    CheckInteractability();
}

void SuspectButton::OnLevelStarted() {
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        // Dropping the subscription makes this a single run; a second LevelStarted would add every
        // listener below again.
        state->LevelStateChanged.Remove(_levelState);
    }
    // Must be set before the OnSuspectAbilityChanged call at the end, which is ignored while this
    // is false.
    _hasLevelStarted = true;
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    if (GameMode::Mode() == GameModes::Imposter ||
        (specifics && specifics->DisableSuspectAbility())) {
        return;
    }
    SetAsVisible(true);
    // The chase controller is optional. Without one _isChasing stays false and never hides the
    // button.
    if (auto* chase = Character::Controllers::PlayerChaseController::Instance()) {
        chase->ChaseStateChanged.Add(*this, [this](bool chasing) {
            _isChasing = chasing;
            CheckVisibility();
        });
    }
    PlayerController* player = _player.Get();
    _crewmate = engine::Ref<Character::Roles::Crewmate>(player ? player->Crewmate() : nullptr);
    Character::Roles::Crewmate* crewmate = _crewmate.Get();
    if (!crewmate) {
        engine::Log::Error("SuspectButton '{}': the player has no crewmate role", Name());
        return;
    }
    engine::Ref<SuspectButton> self(this);
    crewmate->SuspectAbilityChanged += [self](bool canSuspect) {
        if (self) self->OnSuspectAbilityChanged(canSuspect);
    };
    crewmate->SuspectablePersonChanged += [self] {
        if (!self) return;
        self->SetAsEnabled(true);
        self->CheckInteractability();
    };
    crewmate->SuspectCoolDownStarted += [self](float duration) {
        if (self) self->OnSuspectCoolDownStarted(duration);
    };
    crewmate->AssistantDevilToKillChanged += [self] {
        if (self) self->CheckVisibility();
    };
    // _canSuspect starts false, so the ability is switched on by hand. This comes after _crewmate
    // is stored because both checks read it.
    OnSuspectAbilityChanged(true);
}

void SuspectButton::OnSuspectAbilityChanged(bool canSuspect) {
    if (!_hasLevelStarted) return;
    _canSuspect = canSuspect;
    CheckInteractability();
    CheckVisibility();
}

void SuspectButton::OnSuspectCoolDownStarted(float duration) {
    _cooldownStarted = true;
    engine::Ref<SuspectButton> self(this);
    // The flag stays up until the fill reports its end. Clearing it before the check matters,
    // since CheckInteractability refuses while it is set.
    CooldownStarted(duration, [self] {
        if (!self) return;
        self->_cooldownStarted = false;
        self->CheckInteractability();
    });
}

void SuspectButton::CheckVisibility() {
    const Character::Roles::Crewmate* crewmate = _crewmate.Get();
    // A running cooldown outweighs a lost ability: with _canSuspect false and _cooldownStarted
    // true the button passes this test, and the punch target decides. A chase hides it in either
    // case.
    if ((!_canSuspect && !_cooldownStarted) || _isChasing) {
        SetAsVisible(false);
        return;
    }
    // No crewmate counts as no punch target, so the button shows.
    SetAsVisible(!crewmate || !crewmate->AssistantDevilToKill());
}

void SuspectButton::CheckInteractability() {
    if (_cooldownStarted || _playerUsingAbilities) {
        SetAsInteractable(false);
        return;
    }
    const Character::Roles::Crewmate* crewmate = _crewmate.Get();
    // Here a missing crewmate has the opposite effect from the visibility check: the button cannot
    // be pressed.
    SetAsInteractable(crewmate && crewmate->SuspectablePerson());
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::SuspectButton, "SuspectButton") {}

#pragma once
// SuspectButton: the crewmate's accusation.
//
// - Start: listens to the level state and to the player's teleporting and
//   parkour, as the kill button does.
// - LevelStarted (once): in the Imposter role, or where the level disables
//   suspecting, it stays invisible. Otherwise it shows, listens to the
//   player's chase controller when there is one (its chase state) and to the
//   player crewmate (suspect ability, suspect target, suspect cooldown, punch
//   target), and takes the suspect ability as on.
// - Suspect ability (after the start): "can suspect" takes it; interactability
//   then visibility re-checked. Suspect target changed: the touch control
//   enabled, interactability re-checked. Suspect cooldown: the cooldown fill;
//   when it ends interactability is re-checked, visibility left as it is.
//   Punch target changed: visibility re-checked. Chase state changed: the
//   chase recorded, visibility re-checked.
// - Visible: not while the player chases, nor when it cannot suspect and no
//   cooldown runs; otherwise exactly when there is no punch target (the kill
//   button takes its place).
// - Interactable: not during the cooldown or while using abilities; otherwise
//   exactly when there is a suspect target.
#include "engine/core/event.h"
#include "ui/action_buttons/in_game_action_button.h"

namespace Corvale::Character::Controllers {
class PlayerController;
}
namespace Corvale::Character::Roles {
class Crewmate;
}

namespace Corvale::UI {

class SuspectButton final : public InGameActionButton {
    ENGINE_TYPE(SuspectButton, InGameActionButton)
public:
    bool HasLevelStarted() const { return _hasLevelStarted; }
    bool IsCooldownRunning() const { return _cooldownStarted; }
    bool IsChasing() const { return _isChasing; }

protected:
    void OnStart() override;

private:
    void OnLevelStarted();
    void OnSuspectAbilityChanged(bool canSuspect);
    void OnSuspectCoolDownStarted(float duration);
    void SetUsingAbilities(bool using_);
    void CheckInteractability();
    void CheckVisibility();

    engine::Ref<Character::Controllers::PlayerController> _player;
    engine::Ref<Character::Roles::Crewmate> _crewmate;
    engine::Connection _levelState;
    bool _hasLevelStarted = false;
    bool _canSuspect = false;
    bool _cooldownStarted = false;
    bool _isChasing = false;
    bool _playerUsingAbilities = false;
};

}  // namespace Corvale::UI

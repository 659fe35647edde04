#pragma once
// KillButton: the imposter's kill; for a crewmate player, the punch of an
// assistant devil in range.
//
// - Start: listens to the level state and to the player's teleporting and
//   parkour; each sets "using abilities" and re-checks interactability.
// - LevelStarted (once): in the Crewmate role it listens to the player
//   crewmate's punch target; in that role or on a bonus level it stops there.
//   Otherwise the button shows, listens to the player's imposter (kill
//   cooldown, kill ability, kill range) and takes the kill ability as on;
//   and, when the level has a vent manager, its whole object goes off while
//   the player is near a vent, on again when the player leaves the vent's
//   radius or gets out of a vent.
// - Kill ability (after the start): visibility and "can kill" take it.
//   Kill range changed: the touch control enabled. Kill cooldown (after the
//   start): the cooldown fill. Punch target changed: visible while there is
//   one.
// - Interactable: in the Imposter role, can kill, not using abilities and a
//   killable crewmate in range; otherwise a punch target exists.
// A missing player or role is logged and its part skipped.
#include "core/managers/game_mode.h"
#include "engine/core/event.h"
#include "ui/action_buttons/in_game_action_button.h"

namespace Corvale::Character::Controllers {
class PlayerController;
}
namespace Corvale::Character::Roles {
class Crewmate;
class Imposter;
}  // namespace Corvale::Character::Roles

namespace Corvale::UI {

class KillButton final : public InGameActionButton {
    ENGINE_TYPE(KillButton, InGameActionButton)
public:
    bool HasLevelStarted() const { return _hasLevelStarted; }
    bool CanKill() const { return _canKill; }

protected:
    void OnStart() override;

private:
    void OnLevelStarted();
    void FollowTheImposter(Character::Controllers::PlayerController& player);
    void FollowTheVents();
    void OnKillAbilityChanged(bool canKill);
    void OnAssistantDevilToKillChanged();
    void SetUsingAbilities(bool using_);
    void CheckInteractability();

    engine::Ref<Character::Controllers::PlayerController> _player;
    engine::Ref<Character::Roles::Imposter> _imposter;
    engine::Ref<Character::Roles::Crewmate> _crewmate;
    engine::Connection _levelState;
    bool _hasLevelStarted = false;
    bool _canKill = true;
    bool _playerUsingAbilities = false;
};

}  // namespace Corvale::UI

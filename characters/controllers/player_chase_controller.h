#pragma once
// PlayerChaseController: the player crewmate's own chase of the imposter; it
// sits on the player's body (static Instance: the latest created, published
// while it lives). Chases are not played yet, so this holds only what the
// interface reads: whether the player is chasing and the change of that
// state. A level without one is never chasing: readers treat a missing
// Instance as "not chasing".
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Corvale::Character::Controllers {

class PlayerChaseController final : public engine::Behaviour {
    ENGINE_TYPE(PlayerChaseController, engine::Behaviour)
public:
    static PlayerChaseController* Instance();
    // Whether the player's chase controller exists and is chasing.
    static bool IsPlayerChasing();

    bool IsChasing() const { return _isChasing; }

    // Events.
    // The chase started (true) or ended (false).
    engine::Event<bool> ChaseStateChanged;

    // Records the state and raises ChaseStateChanged with it (every call
    // raises, as a chase that starts again announces itself again).
    void SetChasing(bool chasing);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _isChasing = false;
};

}  // namespace Corvale::Character::Controllers

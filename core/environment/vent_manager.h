#pragma once
// VentManager: the level's vent registry and the player's vent ability, one
// per level scene (static Instance: the latest created, published while it
// lives). Levels carry no vents yet, so this holds only what the interface
// listens to: the player coming near a vent or leaving it, getting into a
// vent and getting out again. The vents and the player's imposter raise these
// once they exist; until then nothing does. A level without a VentManager has
// no vents: readers treat a missing Instance as "no vents".
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Corvale::Environment {

class VentManager final : public engine::Behaviour {
    ENGINE_TYPE(VentManager, engine::Behaviour)
public:
    static VentManager* Instance();

    // Events.
    // The player entered (true) or left (false) a vent's radius.
    engine::Event<bool> PlayerNearVent;
    // The player's imposter has sunk into a vent.
    engine::Event<> PlayerGotIn;
    // The player's imposter has come out of a vent.
    engine::Event<> PlayerGotOut;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Corvale::Environment

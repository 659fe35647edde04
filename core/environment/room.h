#pragma once
// Room: an authoring marker over a trigger volume on its object. It notes
// whether the player's crewmate is inside: a collider tagged "Player" whose
// role (on its object or an ancestor) is a Crewmate sets Visible on entering
// and clears it on leaving. Other colliders, and the player in the imposter
// role, change nothing. Nothing in play reads it.
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class Room : public engine::Behaviour {
    ENGINE_TYPE(Room, engine::Behaviour)
public:
    bool Visible() const { return _visible; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool _visible = false;
};

}  // namespace Corvale::Environment

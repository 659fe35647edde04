#pragma once
// NPCCage: the cage placed around a caged NPC. For now it has no hold ring,
// collider or obstacle of its own; those come with the cage work.
//
// - Show activates the cage's object.
// - Open plays the unlock sound, detaches the cage from its parent (keeping
//   its world pose) and raises GotOpened kOpenedDelayBonus seconds of real
//   time later on a bonus level, kOpenedDelay otherwise. kSinkDelay seconds
//   of real time after opening it sinks kSinkDepth below its local height
//   over kSinkSeconds, linearly, then deactivates. Opening an opened cage
//   does nothing. The delayed steps die with the cage.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Corvale::Environment {

class NPCCage : public engine::Behaviour {
    ENGINE_TYPE(NPCCage, engine::Behaviour)
public:
    static constexpr double kOpenedDelay = 1.0;
    static constexpr double kOpenedDelayBonus = 0.4;
    static constexpr double kSinkDelay = 1.0;
    static constexpr float kSinkDepth = 5.0f;
    static constexpr double kSinkSeconds = 2.0;

    engine::Event<> GotOpened;

    void Show();
    void Open();
    bool IsOpened() const { return _isOpened; }

private:
    bool _isOpened = false;
};

}  // namespace Corvale::Environment

#pragma once
// ExecuteBasedOnMode: runs one of two authored call lists when the role is
// picked. From its creation on it hears every role pick of the level's role
// picker: a pick of Crewmate runs m_CrewmateEvent, of Imposter
// m_ImposterEvent; any other value runs nothing. Every pick runs its list
// again (tutorial levels announce the role twice).
#include "core/managers/game_mode.h"
#include "engine/core/behaviour.h"
#include "engine/ui/wired_event.h"

namespace Corvale::Environment {

class ExecuteBasedOnMode : public engine::Behaviour {
    ENGINE_TYPE(ExecuteBasedOnMode, engine::Behaviour)
public:
    // Authored call lists without arguments.
    engine::ui::WiredEvent m_ImposterEvent;
    engine::ui::WiredEvent m_CrewmateEvent;

    void OnGameModePicked(Managers::GameModes mode);

protected:
    void OnCreate() override;
};

}  // namespace Corvale::Environment

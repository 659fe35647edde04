/*
 * Turns a role pick into one of two authored call lists. The subscription is made at creation, so
 * a pick raised before that is not replayed.
 */
#include "core/environment/execute_based_on_mode.h"

#include "core/seams/role_picker_events.h"

namespace Corvale::Environment {

void ExecuteBasedOnMode::OnCreate() {
    Seams::RolePickerEvents::GameModePicked.Add(
        *this, [this](Managers::GameModes mode) { OnGameModePicked(mode); });
}

void ExecuteBasedOnMode::OnGameModePicked(Managers::GameModes mode) {
    switch (mode) {
        case Managers::GameModes::Crewmate:
            // The text repeats the field's registered name, so rename both together.
            m_CrewmateEvent.Invoke(*this, "m_CrewmateEvent");
            break;
        case Managers::GameModes::Imposter:
            m_ImposterEvent.Invoke(*this, "m_ImposterEvent");
            break;
        case Managers::GameModes::UnSet:
            break;
    }
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::ExecuteBasedOnMode, "ExecuteBasedOnMode") {
    using Corvale::Environment::ExecuteBasedOnMode;
    type.Field("m_ImposterEvent", &ExecuteBasedOnMode::m_ImposterEvent);
    type.Field("m_CrewmateEvent", &ExecuteBasedOnMode::m_CrewmateEvent);
}

/*
 * Turns each role pick into the active state of one object. OnCreate connects the handler, and
 * until a pick arrives this code leaves the object's state alone.
 */
#include "core/environment/show_based_on_mode.h"

#include "core/seams/role_picker_events.h"
#include "engine/log/log.h"

namespace Corvale::Environment {

void ShowBasedOnMode::OnCreate() {
    Seams::RolePickerEvents::GameModePicked.Add(
        *this, [this](Managers::GameModes mode) { OnGameModePicked(mode); });
}

void ShowBasedOnMode::OnGameModePicked(Managers::GameModes mode) {
    engine::GameObject* target = m_ObjectToChange.Get();
    if (!target) {
        engine::Log::Error("ShowBasedOnMode on '{}': no m_ObjectToChange to show or hide", Name());
        return;
    }
    // The match is exact, so with m_ShowFor left at UnSet a pick of either role hides the object.
    target->SetActive(mode == m_ShowFor);
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::ShowBasedOnMode, "ShowBasedOnMode") {
    using Corvale::Environment::ShowBasedOnMode;
    type.Field("m_ShowFor", &ShowBasedOnMode::m_ShowFor);
    type.Field("m_ObjectToChange", &ShowBasedOnMode::m_ObjectToChange);
}

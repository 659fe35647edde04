/*
 * Shows the button according to the player's position relative to the vents. It waits for the
 * level to start, then follows the vent manager, and both vent events go through SetShown so that
 * visibility and interactability change together.
 */
#include "ui/action_buttons/vent_button.h"

#include "core/environment/vent_manager.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_state.h"
#include "engine/log/log.h"

namespace Corvale::UI {

using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelStates;

void VentButton::OnStart() {
    InGameActionButton::OnStart();
    if (const engine::ui::RectTransform* area = m_OtherButtonArea.Get()) {
        _otherButtonSize = area->m_SizeDelta;
    }
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        _levelState = state->LevelStateChanged.Add(*this, [this](LevelStates s) {
            if (s == LevelStates::LevelStarted) OnLevelStarted();
        });
    } else {
        engine::Log::Error("VentButton '{}' found no LevelState; it never shows", Name());
    }
}

void VentButton::OnLevelStarted() {
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        // Removing the listener keeps a later LevelStarted from subscribing to the vents twice.
        state->LevelStateChanged.Remove(_levelState);
    }
    // Set before the role and vent tests, so HasLevelStarted answers true even where the button
    // will never follow a vent.
    _hasLevelStarted = true;
    Environment::VentManager* vents = Environment::VentManager::Instance();
    // With no subscription made, nothing in this class shows the button afterwards.
    if (GameMode::Mode() == GameModes::Crewmate || !vents) return;
    vents->PlayerNearVent.Add(*this, [this](bool near) { SetShown(near); });
    vents->PlayerGotIn.Add(*this, [this] { SetShown(false); });
    // Getting out leaves the button as it is: it comes back with the next
    // PlayerNearVent only.
}

void VentButton::SetShown(bool shown) {
    SetAsVisible(shown);
    SetAsInteractable(shown);
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::VentButton, "VentButton") {
    using Corvale::UI::VentButton;
    type.Field("m_OtherButtonArea", &VentButton::m_OtherButtonArea);
    type.Field("m_OtherButtonTapListener", &VentButton::m_OtherButtonTapListener);
}

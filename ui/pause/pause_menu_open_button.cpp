/*
 * Shows the pause button while a level runs and turns a press into an opened pause menu. The level
 * state drives visibility through the handler added at creation, while PauseMenuUI calls the same
 * ShowButton and HideButton from its own Hide and Show. Both switch the canvas's object, and that
 * object's active flag is the only record of whether the button is shown.
 */
#include "ui/pause/pause_menu_open_button.h"

#include "core/managers/audio_controller.h"
#include "core/managers/level_state.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "ui/pause/pause_menu_ui.h"

namespace Corvale::UI {

using Managers::LevelStates;

ENGINE_DEFINE_TYPE(PauseMenuOpenButton, "PauseMenuOpenButton") {
    type.Field("m_PauseButton", &PauseMenuOpenButton::m_PauseButton);
    type.Field("m_Canvas", &PauseMenuOpenButton::m_Canvas);
    type.Method("ShowButton", &PauseMenuOpenButton::ShowButton);
    type.Method("HideButton", &PauseMenuOpenButton::HideButton);
}

PauseMenuOpenButton* PauseMenuOpenButton::Instance() {
    return engine::SceneInstance<PauseMenuOpenButton>::Get();
}

void PauseMenuOpenButton::OnCreate() {
    engine::SceneInstance<PauseMenuOpenButton>::Claim(*this, engine::InstancePolicy::LatestWins);
    if (Managers::LevelState* level = Managers::LevelState::Instance()) {
        level->LevelStateChanged.Add(*this, [this](LevelStates state) {
            if (state == LevelStates::LevelStarted) ShowButton();
            if (state == LevelStates::LevelCompleted) HideButton();
        });
    } else {
        engine::Log::Error("PauseMenuOpenButton '{}': no level state to follow", Name());
    }
    if (engine::ui::Button* button = m_PauseButton.Get()) {
        button->Clicked.Add(*this, [this] { OnPressed(); });
    } else {
        engine::Log::Error("PauseMenuOpenButton '{}' has no button (m_PauseButton)", Name());
    }
    if (!m_Canvas) engine::Log::Error("PauseMenuOpenButton '{}' has no canvas (m_Canvas)", Name());
    // Runs after the lookups whether or not they failed, so a button without a level state to
    // follow starts hidden too. Without a canvas it does nothing.
    HideButton();
}

void PauseMenuOpenButton::OnDestroy() {
    engine::SceneInstance<PauseMenuOpenButton>::Release(*this);
}

void PauseMenuOpenButton::ShowButton() {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(true);
}

void PauseMenuOpenButton::HideButton() {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(false);
}

bool PauseMenuOpenButton::IsButtonShown() const {
    const engine::ui::Canvas* canvas = m_Canvas.Get();
    // A missing canvas counts as not shown.
    return canvas && canvas->gameObject().ActiveSelf();
}

void PauseMenuOpenButton::OnPressed() {
    Managers::AudioController::ButtonClick();
    // The button is not hidden here; the menu's Show does that, so with no menu to open the button
    // stays visible and can be pressed again.
    if (PauseMenuUI* menu = PauseMenuUI::Instance()) {
        menu->Show();
    } else {
        engine::Log::Error("PauseMenuOpenButton '{}': no pause menu to open", Name());
    }
}

}  // namespace Corvale::UI

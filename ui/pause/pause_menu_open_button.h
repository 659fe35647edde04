#pragma once
// PauseMenuOpenButton: the pause button of a running level. Hidden at
// creation; shown when the level state becomes LevelStarted and hidden at
// LevelCompleted (a revive leaves the state completed, so the button stays
// hidden for the rest of that level). A press plays the click sound and opens
// the pause menu. ShowButton and HideButton switch its canvas's object. One
// per level scene (Instance: the latest created).
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace Corvale::UI {

class PauseMenuOpenButton final : public engine::Behaviour {
    ENGINE_TYPE(PauseMenuOpenButton, engine::Behaviour)
public:
    // Authored.
    engine::Ref<engine::ui::Button> m_PauseButton;
    engine::Ref<engine::ui::Canvas> m_Canvas;

    static PauseMenuOpenButton* Instance();

    void ShowButton();
    void HideButton();
    bool IsButtonShown() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPressed();
};

}  // namespace Corvale::UI

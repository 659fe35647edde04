#pragma once
// PauseMenuUI: the pause menu with its resume and restart buttons. The
// application object opens it (through the pause-menu seam, which the menu
// fills when it is created) when the game regains focus on a running level;
// the pause button opens it while the level runs. One per level scene
// (Instance: the latest created).
//
// The seam: CanOpen = a pause menu exists and the level controller exists, is
// started and not completed; Open = Show.
//
// Show (ignored while showing): the base show, the game paused (time scale
// 0), the pause button hidden, both buttons popped from scale 0 to 1 over
// 0.15 s (out-back, real time), resume after 0.15 s and restart after 0.25 s.
// A resume still waiting to unpause is cancelled, so the game stays frozen
// under a menu opened again during the wait.
// Hide: the pause button shown again, the base hide, PauseMenuClose raised.
// Resume: click sound, Hide, and 0.5 s of real time later UnpauseGame (the
// last requested time scale comes back).
// Restart (once; later presses are ignored, the level is reloading): click
// sound, Hide, UnpauseGame at once; an untracked level reloads the active
// scene by its build index without touching progress; a tracked one runs
// MissionFailed, ResumeMission and LoadFollowingLevel, which reloads the same
// level as a retry.
#include "engine/core/event.h"
#include "engine/schedule/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class PauseMenuUI final : public UIPanel {
    ENGINE_TYPE(PauseMenuUI, UIPanel)
public:
    static constexpr double kButtonPopSeconds = 0.15;
    static constexpr double kResumePopDelaySeconds = 0.15;
    static constexpr double kRestartPopDelaySeconds = 0.25;
    static constexpr double kResumeUnpauseSeconds = 0.5;

    // Authored.
    engine::Ref<engine::ui::Button> m_ResumeButton;
    engine::Ref<engine::ui::Button> m_RestartButton;

    static PauseMenuUI* Instance();
    // Whether the application object may open the menu now.
    static bool CanOpen();

    void Show() override;
    void Hide() override;

    // Raised when the menu hides; the in-level action buttons listen.
    engine::Event<> PauseMenuClose;

    bool IsShowing() const { return _isShowing; }
    // A resume waits to unpause the game.
    bool IsResumePending() const { return _resumeUnpause.IsActive(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnResume();
    void OnRestart();

    engine::Ref<engine::ui::RectTransform> _resumeRect;
    engine::Ref<engine::ui::RectTransform> _restartRect;
    bool _isShowing = false;
    bool _restarting = false;
    engine::CallHandle _resumeUnpause;
};

}  // namespace Corvale::UI

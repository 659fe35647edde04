/*
 * Freezes the game behind a menu and brings it back by resuming or restarting. Show and Hide are a
 * pair that also switch the open button, and _isShowing guards against a second Show. Resuming
 * hides the menu first and unpauses later through a scheduled call kept in _resumeUnpause, which
 * Show kills; restarting unpauses at once and then hands over to the scene loader or the level
 * progression. Creation also publishes CanOpen and Show to the pause-menu seam.
 */
#include "ui/pause/pause_menu_ui.h"

#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/level_controller.h"
#include "core/managers/scene_loader.h"
#include "core/seams/pause_menu_seam.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "ui/pause/pause_menu_open_button.h"

namespace Corvale::UI {

using LevelManagement::LevelManager;
using Managers::GameController;

ENGINE_DEFINE_TYPE(PauseMenuUI, "PauseMenuUI") {
    type.Field("m_ResumeButton", &PauseMenuUI::m_ResumeButton);
    type.Field("m_RestartButton", &PauseMenuUI::m_RestartButton);
}

PauseMenuUI* PauseMenuUI::Instance() {
    return engine::SceneInstance<PauseMenuUI>::Get();
}

// Checks Instance first, so it can be called through the seam without a menu at hand and answers
// false when there is none.
bool PauseMenuUI::CanOpen() {
    const Managers::LevelController* level = Managers::LevelController::Instance();
    return Instance() && level && level->IsStarted() && !level->IsCompleted();
}

void PauseMenuUI::OnCreate() {
    engine::SceneInstance<PauseMenuUI>::Claim(*this, engine::InstancePolicy::LatestWins);
    UIPanel::OnCreate();
    if (engine::ui::Button* resume = m_ResumeButton.Get()) {
        _resumeRect = engine::Ref<engine::ui::RectTransform>(
            resume->GetComponent<engine::ui::RectTransform>());
        resume->Clicked.Add(*this, [this] { OnResume(); });
    } else {
        engine::Log::Error("PauseMenuUI '{}' has no resume button (m_ResumeButton)", Name());
    }
    if (engine::ui::Button* restart = m_RestartButton.Get()) {
        _restartRect = engine::Ref<engine::ui::RectTransform>(
            restart->GetComponent<engine::ui::RectTransform>());
        restart->Clicked.Add(*this, [this] { OnRestart(); });
    } else {
        engine::Log::Error("PauseMenuUI '{}' has no restart button (m_RestartButton)", Name());
    }
    Seams::PauseMenuSeam::CanOpen = &PauseMenuUI::CanOpen;
    Seams::PauseMenuSeam::Open = [] {
        if (PauseMenuUI* menu = Instance()) menu->Show();
    };
}

void PauseMenuUI::OnDestroy() {
    engine::SceneInstance<PauseMenuUI>::Release(*this);
    // Under LatestWins a newer menu may have claimed the instance before this one is destroyed.
    // The seam is cleared only when no menu is left, otherwise the newer menu would lose its entry
    // points.
    if (!Instance()) {
        Seams::PauseMenuSeam::CanOpen = nullptr;
        Seams::PauseMenuSeam::Open = nullptr;
    }
}

void PauseMenuUI::Show() {
    if (_isShowing) return;
    _isShowing = true;
    _resumeUnpause.Kill();
    UIPanel::Show();
    GameController::PauseGame();
    if (PauseMenuOpenButton* button = PauseMenuOpenButton::Instance()) button->HideButton();
    auto pop = [this](engine::ui::RectTransform* rect, double delay) {
        if (!rect) return;
        // The scale drops to zero at once because the tween starts only after its delay; without
        // this the button would show at full size and then jump. Real time is needed since
        // PauseGame has stopped scaled time.
        rect->transform().SetLocalScale(engine::Vec3::Zero());
        engine::Tweens::Scale(rect->transform(), engine::Vec3::One(), kButtonPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject());
    };
    pop(_resumeRect.Get(), kResumePopDelaySeconds);
    pop(_restartRect.Get(), kRestartPopDelaySeconds);
}

void PauseMenuUI::Hide() {
    // Cleared before PauseMenuClose is raised, so a listener already reads IsShowing as false.
    _isShowing = false;
    if (PauseMenuOpenButton* button = PauseMenuOpenButton::Instance()) button->ShowButton();
    UIPanel::Hide();
    PauseMenuClose.Raise();
}

void PauseMenuUI::OnResume() {
    Managers::AudioController::ButtonClick();
    Hide();
    engine::CallOptions options;
    // With the time scale still at 0, a delay in scaled time would not run out and the game would
    // stay paused.
    options.time = engine::TimeBase::Real;
    options.owner = &gameObject();
    _resumeUnpause = engine::Schedule::After(
        kResumeUnpauseSeconds, [] { GameController::UnpauseGame(); }, options);
}

void PauseMenuUI::OnRestart() {
    if (_restarting) return;
    _restarting = true;
    Managers::AudioController::ButtonClick();
    Hide();
    GameController::UnpauseGame();
    // This path needs only the scene loader, so an untracked level can restart even without a
    // LevelManager instance.
    if (LevelManager::IsPlayingUntrackedLevel()) {
        Managers::SceneLoader* loader = Managers::SceneLoader::Instance();
        if (!loader) {
            engine::Log::Error("PauseMenuUI '{}': no scene loader to reload the level", Name());
            return;
        }
        loader->LoadSceneAsync(world().System<engine::SceneManager>().ActiveSceneBuildIndex());
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Error("PauseMenuUI '{}': no level progression to restart", Name());
        return;
    }
    levels->MissionFailed();
    levels->ResumeMission();
    levels->LoadFollowingLevel();
}

}  // namespace Corvale::UI

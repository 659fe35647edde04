#pragma once
// LevelFailedUI: the failure screen. One per level scene; it listens to the
// referee's GameCompleted and ignores a success. Every wait is real time,
// bound to the screen's object.
//
// On a lost level (unless an unused instant revive is equipped, when the
// referee revives the player instead): the saved position goes back to the
// mission's first level at once (MissionFailed), so quitting here restarts
// the mission; m_ShowDelay later the screen shows.
//
// Show: the gem label shows; the canvas and the body come on (buttons at
// scale 0) and the body fades in; at once the failure is reported (not on an
// untracked level): the lost-level record (the crewmate-lost record for the
// crewmate player), the analytics progression-fail event, the publisher's
// level-failed report, the log line "Mission Failed", the tag event
// "mission_failed" (levels in the mission, the level's index in it) and the
// design event "Level_Failed_<global index>". When the fade ends: the
// interstitial "ad_interstitial_level_failed" when it is ready, the level is
// no tutorial and a 0.5 chance roll passes (drawn only after both tests); the
// body becomes interactable; the buttons come:
// - the retry offer, on a level that is not a tutorial nor a mission's first
//   level, with both switches nonPersistentHealth and isMetaSimplified off:
//   the revive button pops in and offers "ad_rewarded_revive", the
//   lose-progress button appears m_LoseProgressButtonDelay later, and the
//   mission bar shows;
// - otherwise the restart button pops in after 0.25 s, and the skip button
//   too when isMetaSimplified or isMissionSimplified is on.
// Each button's action is attached when its pop ends. The first accepted
// choice (restart; lose progress; revive or skip once their advert is
// earned) disables all four buttons and removes their actions, so no second
// load or skip can follow.
// - Restart: the real position is written back (ResumeMission), the level
//   reloads (as a Retry), and "Level_Restart" goes to the analytics
//   ("Level_Restart<number>") and to the publisher (custom event with the
//   number). On an untracked level the active scene reloads instead.
// - Revive (advert): as restart once earned.
// - Lose progress: the mission starts again from its first level.
// - Skip (advert "ad_rewarded_level_skip"): the level counts as completed
//   (reported as a skip) and the next one loads.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class LevelFailedUI : public UIPanel {
    ENGINE_TYPE(LevelFailedUI, UIPanel)
public:
    static constexpr double kButtonPopDelay = 0.25;
    static constexpr float kInterstitialChance = 0.5f;

    engine::Ref<engine::ui::Button> m_RestartButton;
    engine::Ref<engine::ui::Button> m_SkipButton;
    engine::Ref<engine::ui::Button> m_ReviveButton;
    engine::Ref<engine::ui::Button> m_LoseProgressButton;
    float m_LoseProgressButtonDelay = 2;

    // Whether this level offers the retry (revive and lose progress) rather
    // than restart and skip.
    static bool OffersRetry();
    // Whether the skip button comes with the restart button.
    static bool OffersSkip();

    void Show() override;

protected:
    void OnCreate() override;

private:
    void OnGameCompleted(bool success);
    void SendAnalyticsData();
    void MaybeShowInterstitial();
    void ShowButtons();
    void PopButton(const engine::Ref<engine::ui::Button>& button, double delay,
                   void (LevelFailedUI::*action)());
    void OnRestartClicked();
    void OnReviveClicked();
    void OnLoseProgressClicked();
    void OnSkipClicked();
    // The first accepted choice: every button off and without its actions.
    bool AcceptChoice();
    void RestartLevel();
    void SkipLevel();

    engine::Ref<engine::ui::RectTransform> _restartButtonRect;
    engine::Ref<engine::ui::RectTransform> _skipButtonRect;
    engine::Ref<engine::ui::RectTransform> _loseProgressRect;
    engine::Ref<engine::ui::RectTransform> _reviveButtonRect;
    std::vector<engine::Connection> _clickActions;
    bool _choiceMade = false;
    bool _waitingForAdvert = false;
};

}  // namespace Corvale::UI

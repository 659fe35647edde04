#pragma once
// LevelCompleteUI: the success side of the end of a level. One per level
// scene; it listens to the referee's GameCompleted and ignores a failure.
// Every wait below is a real-time call bound to the screen's object, so it
// runs on while the time scale is 0.
//
// On a won level (OnGameCompleted):
// 1. logs "Game has completed" (on a failure too, then stops);
// 2. counts the level in the saved progress (LevelCompleteWithSuccess);
// 3. SendLevelCompletedAnalytics;
// 4. on a bonus level waits for the bonus shop to close (with no shop it
//    goes on at once; a shop closing after a lost bonus level does nothing);
// 5. after d = m_ShowDelay (0 with the referee's forceCompletedInEditor),
//    plus 0.9 s when the player is the crewmate (d = 0 on a power-up level),
//    DetermineShowWindow.
//
// SendLevelCompletedAnalytics (nothing on an untracked level): the analytics
// progression-complete event (level number); the level record (the
// crewmate-won record for a won level of the crewmate, else the
// level-completed record, which says Skip unless the referee ended the level
// with success); the publisher's level-completed report (tag the mission
// number, the level number, 0, "", 0, the record); on a mission's last level
// the log line "Mission Completed" and the tag event "mission_completed"
// (levels in the mission, 0, the record, ""); the design event
// "Level_Completed_<global index>"; the level's play settings reset.
//
// DetermineShowWindow: an untracked level goes to the per-level hand-off at
// once. Otherwise the gem label shows; a power-up level has the player exit
// 0.65 s later and loads the next level when the exit ends. Else, with the
// remote switch adsBefore on, the time scale goes to 0 for the interstitial
// "ad_interstitial_level_completed" and back to 1 when it closes (at once
// when none is ready); then the mission's last level opens the
// mission-complete screen (Show) 1.25 s later, any other level goes to the
// per-level hand-off: the success vibration, GotCalledForNextAction, and 0.75
// s later GameWonSFX with the player's exit after m_PlayerExitDelay and the
// per-level screen (MissionLevelCompletedUI) after m_ShowMissionLevelDelay (a
// bonus level opens that screen at once, without sound or exit).
//
// The mission-complete screen (Show; not the base's delay, backdrop or pop):
// the title pops in (the level's or the mission's text), the glow turns, the
// mission reward (GetRewardAmount) pops in and pulses, then the collect
// button (labelled "2X", worth twice the reward through the rewarded advert
// "ad_rewarded_collect_2x") pops in breathing and the no-thanks button fades
// in m_NoThanksButtonDelay later. Collecting pays the reward (x2 after an
// earned advert, in one credit) through the gem flights, then opens the chest
// room, the extra-bonus offer after a bonus level (switch
// allowAnotherBonusLevel on), or loads the next level. The gems collected in
// the level itself are not paid on this path.
//
// GetRewardAmount: 250 (m_TutorialMissionReward) on a tutorial level; else a
// = levels in the mission x m_PerLevelMissionReward, x 0.75 (truncated) when
// the wallet holds more than 1500 gems, or m_MaxMissionReward when it holds
// fewer than 400; the reward is a clamped into [m_MinMissionReward,
// m_MaxMissionReward]. Computed once and kept while positive.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vec3.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class GemCollectSpawner;
class GemLabel;

class LevelCompleteUI : public UIPanel {
    ENGINE_TYPE(LevelCompleteUI, UIPanel)
public:
    static constexpr double kCrewmateExtraDelay = 0.9;
    static constexpr double kPowerUpExitDelay = 0.65;
    static constexpr double kMissionScreenDelay = 1.25;
    static constexpr double kHandOffDelay = 0.75;
    static constexpr float kTitleYOnLastLevel = 0;
    static constexpr float kTitleYOtherwise = 200;
    static constexpr double kRewardPopSeconds = 0.2;
    static constexpr double kRewardPauseSeconds = 0.5;
    static constexpr double kButtonsAfterPulse = 1;
    static constexpr double kMeterPause = 0.1;
    static constexpr double kButtonsAfterMeterPulse = 0.6;
    static constexpr double kNoThanksFadeSeconds = 0.4;
    static constexpr double kHideFadeSeconds = 0.1;
    static constexpr double kCollectDelay = 0.7;
    static constexpr int kRichWallet = 1500;
    static constexpr int kPoorWallet = 400;
    static constexpr float kRichFactor = 0.75f;

    // Authored, read by nothing.
    engine::Ref<engine::GameObject> m_BackgroundMission;
    engine::Ref<engine::GameObject> m_BackgroundLevel;
    engine::Ref<engine::GameObject> m_MissionObjects;
    engine::Ref<engine::GameObject> m_LevelObjects;
    engine::Ref<engine::ui::Button> m_Collect2xButtonSmall;
    // Only ever hidden by this screen.
    engine::Ref<engine::ui::Button> m_Collect2xButton;
    // The collect button the mission-complete screen shows (the x2 offer).
    engine::Ref<engine::ui::Button> m_Collect3xButton;
    engine::Ref<engine::Text> m_Collect3xButtonText;
    // Only ever hidden by this screen.
    engine::Ref<engine::ui::Button> m_ReplayOtherModeButton;
    engine::Ref<engine::ui::Button> m_NoThanksButton;
    // Authored, read by nothing.
    engine::Ref<engine::GameObject> m_DevilModeText;
    engine::Ref<engine::GameObject> m_ProtectorModeText;

    // The title and its animation (seconds, anchored y, scale).
    engine::Ref<engine::Text> m_LevelCompletedText;
    float m_LevelCompletedTextPopDuration = 0;
    float m_LevelCompleteTextFocusDuration = 0;
    float m_LevelCompleteTextLastPositionY = 0;
    engine::Vec3 m_LevelCompleteTextLastScale;
    float m_LevelCompleteTextSettleDuration = 0.25f;
    float m_LevelCompleteTextFinishDuration = 1.1f;

    // The turning glow (with a canvas group) and its half-turn time.
    engine::Ref<engine::ui::RectTransform> m_RadialGlow;
    float m_RadialGlowRotationDuration = 0;
    engine::Ref<engine::Transform> m_RewardTextTrans;
    engine::Ref<engine::Transform> m_RewardImageTrans;
    // Holds the reward count (with a canvas group).
    engine::Ref<engine::Transform> m_GemContainer;
    engine::Ref<engine::Text> m_GemCountText;
    engine::Ref<GemCollectSpawner> m_gemCollectSpawner;

    float m_NoThanksButtonDelay = 2;
    float m_PlayerExitDelay = 1.4f;
    float m_ShowMissionLevelDelay = 1;

    // Raised when the mission-complete screen opens, and when a completion
    // presentation starts.
    engine::Callback<> GotOpened;
    engine::Callback<> GotCalledForNextAction;

    static void SendLevelCompletedAnalytics();
    int GetRewardAmount();

    void Show() override;
    void Hide() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnGameCompleted(bool success);
    void DetermineShowWindow();
    void AfterInterstitial();
    void SingleLevelCompleted();
    void ShowMissionLevelCompletedUI();
    void ShowLevelCompleteText(std::function<void()> onComplete);
    void OnTitleShown();
    void StartGlow();
    void AnimateReward();
    void UpdateGemRewardCount(int multiplier, bool animated, std::function<void()> onComplete);
    void ShowAllButtons();
    void ShowButton(engine::ui::Button& button, double delay, bool breathing,
                    std::function<void()> onClick);
    void ShowNoThanksButton();
    void SetButtonsInteractable(bool interactable);
    void OnCollectButtonClicked(int multiplier);
    void OnNoThanksButtonClicked();
    void HideAllButtons();
    void HideButton(const engine::Ref<engine::ui::Button>& button);
    void CollectReward(int multiplier, std::function<void()> onComplete);
    void OnGemCollectionCompleted();
    void KillPresentationTweens();
    bool IsBonusLevel() const;
    bool IsLastLevel() const;

    engine::Ref<engine::ui::RectTransform> _levelCompleteTextRect;
    engine::Ref<engine::ui::CanvasGroup> _noThanksButtonCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _glowCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _collectedGemContainerCanvasGroup;
    engine::TweenHandle _noThanksButtonTween;
    engine::TweenHandle _breathingButtonTween;
    engine::TweenHandle _glowEffectTween;
    engine::TweenHandle _levelCompleteTextSeq;
    engine::Ref<GemLabel> _gemLabel;
    int _rewardAmount = 0;
    // Click actions added at run time, by button.
    std::vector<engine::Connection> _clickActions;
    engine::Connection _gameCompleted;
    bool _waitsForBonusShop = false;
};

}  // namespace Corvale::UI

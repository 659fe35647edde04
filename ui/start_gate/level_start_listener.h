#pragma once
// LevelStartListener: the start gate, the only place where a level moves to
// LevelStarted. After the role is picked it arms a full-screen touch region;
// the player's first drag in it starts the level. One per level scene
// (Instance: the latest created).
//
// Creation: the base creation step; the touch region stops taking touches and
// is made invisible; the hint's hand animation is switched off; it listens to
// the role picker's GameModePicked (dropped when the gate is deactivated).
//
// On GameModePicked: a PowerUp level starts by itself 2 s (real time) later,
// with no drag and no hint; a bonus level that waits for its advert
// (BonusLevelAdsPlayUI::DoNeedToWatchAdsToPlay) arms nothing, the advert gate
// calls ShowWithDelay when it is done; any other level: ShowWithDelay with
// m_TutorialDelay.
//
// ShowWithDelay: the gate is armed at once (canvas object on, the region takes
// touches); the hint starts after the delay (real time): hand animation on,
// body alpha 1, the text at the high alpha, then for ever a blink (in-expo as
// a whole) to the low alpha over half of m_DragTextBlinkDuration and back to
// the high one over the other half (out-expo).
//
// The first drag that begins in the armed region: the hint stops (hand off,
// blink and pending hint killed, body faded to 0 over 0.1 s, then the panel
// hides) and the level starts. A drag before the hint shows cancels it.
//
// StartLevel: raises LevelStarted, then sets the level state to LevelStarted.
// The gate is spent after the first start: later starts and arms are ignored.
// Every gate animation and wait runs on real time.
#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/math/vec2.h"
#include "engine/schedule/scheduler.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/touch_region.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class LevelStartListener final : public UIPanel {
    ENGINE_TYPE(LevelStartListener, UIPanel)
public:
    static constexpr double kPowerUpLevelStartSeconds = 2;
    static constexpr double kHintFadeOutSeconds = 0.1;

    // Authored.
    engine::Ref<engine::ui::TouchRegion> m_GameStartTouchRegion;
    engine::Ref<engine::Text> m_DragText;
    // The hint text's low (x) and high (y) alpha.
    engine::Vec2 m_DragTextOpacity{0, 0.8f};
    float m_DragTextBlinkDuration = 0;
    float m_TutorialDelay = 0;
    engine::Ref<engine::Animator> m_Animation;

    static LevelStartListener* Instance();

    void ShowWithDelay(float delay);
    void StartLevel();

    engine::Event<> LevelStarted;

    // The region is armed and waits for the first drag.
    bool IsArmed() const { return _tutorialRunning; }
    // The hint is showing (its blink runs).
    bool IsHintShowing() const { return _touchTutorial.IsActive(); }
    // The level has been started through this gate.
    bool IsSpent() const { return _spent; }

protected:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void OnGameModePicked();
    void StartTutorial();
    void StopTutorial();
    void OnBeginDrag();
    void SetRegionTakesTouches(bool takes);

    bool _tutorialRunning = false;
    bool _spent = false;
    engine::TweenHandle _touchTutorial;
    engine::TweenHandle _tutorialStarterTween;
    engine::CallHandle _powerUpStart;
    engine::Connection _gameModePicked;
    engine::Connection _beginDrag;
};

}  // namespace Corvale::UI

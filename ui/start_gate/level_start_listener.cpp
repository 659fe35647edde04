/*
 * Holds the level back after the role pick until the player drags, or until a timer runs out on a
 * power-up level. A pick reaches ShowWithDelay, which arms the region and schedules StartTutorial;
 * the first drag then runs StopTutorial and StartLevel. _tutorialRunning marks the armed stretch
 * between those steps, while _spent is set once and shuts out later picks, arms and starts.
 */
#include "ui/start_gate/level_start_listener.h"

#include "core/managers/level_state.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/bonus/bonus_level_ads_play_ui.h"
#include "ui/role_picker/game_mode_picker.h"
#include "ui/role_picker/level_facts.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(LevelStartListener, "LevelStartListener") {
    type.Field("m_GameStartTouchRegion", &LevelStartListener::m_GameStartTouchRegion);
    type.Field("m_DragText", &LevelStartListener::m_DragText);
    type.Field("m_DragTextOpacity", &LevelStartListener::m_DragTextOpacity);
    type.Field("m_DragTextBlinkDuration", &LevelStartListener::m_DragTextBlinkDuration);
    type.Field("m_TutorialDelay", &LevelStartListener::m_TutorialDelay);
    type.Field("m_Animation", &LevelStartListener::m_Animation);
    type.Method("ShowWithDelay", &LevelStartListener::ShowWithDelay);
    type.Method("StartLevel", &LevelStartListener::StartLevel);
}

namespace {

// Sets no time base of its own; the blink sequence that holds these tweens sets it for the whole.
engine::Tween FadeText(engine::Text& text, float end, double duration) {
    return engine::Tweens::To([&text] { return text.Alpha(); },
                              [&text](float alpha) { text.SetAlpha(alpha); }, end, duration)
        .SetTarget(text);
}

}  // namespace

LevelStartListener* LevelStartListener::Instance() {
    return engine::SceneInstance<LevelStartListener>::Get();
}

void LevelStartListener::OnCreate() {
    engine::SceneInstance<LevelStartListener>::Claim(*this, engine::InstancePolicy::LatestWins);
    UIPanel::OnCreate();
    if (engine::ui::TouchRegion* region = m_GameStartTouchRegion.Get()) {
        // Until the gate is armed the region must not catch touches, since the role buttons have
        // to be pressed first.
        SetRegionTakesTouches(false);
        region->SetAlpha(0);
    } else {
        engine::Log::Error("LevelStartListener '{}' has no touch region (m_GameStartTouchRegion)",
                           Name());
    }
    if (engine::Animator* hand = m_Animation.Get()) hand->SetEnabled(false);
    GameModePicker* picker = world().FindObjectOfType<GameModePicker>();
    // Without a picker no pick can arm the gate, but ShowWithDelay and StartLevel still work when
    // called directly.
    if (!picker) {
        engine::Log::Error("LevelStartListener '{}': no role picker in the level", Name());
        return;
    }
    _gameModePicked =
        picker->GameModePicked.Add(*this, [this](Managers::GameModes) { OnGameModePicked(); });
}

void LevelStartListener::OnDeactivate() {
    _gameModePicked.Disconnect();
}

void LevelStartListener::OnDestroy() {
    engine::SceneInstance<LevelStartListener>::Release(*this);
}

void LevelStartListener::SetRegionTakesTouches(bool takes) {
    if (engine::ui::TouchRegion* region = m_GameStartTouchRegion.Get()) {
        region->SetRaycastTarget(takes);
    }
}

void LevelStartListener::OnGameModePicked() {
    if (_spent) return;
    if (LevelFacts::CurrentLevelType() == LevelManagement::LevelType::PowerUp) {
        // A second pick does not restart the wait: picks at 0 s and 1.5 s still start the level at
        // 2 s.
        if (_powerUpStart.IsActive()) return;
        const engine::Ref<LevelStartListener> self(this);
        engine::CallOptions options;
        options.time = engine::TimeBase::Real;
        options.owner = &gameObject();
        _powerUpStart = engine::Schedule::After(
            kPowerUpLevelStartSeconds,
            [self] {
                if (LevelStartListener* gate = self.Get()) gate->StartLevel();
            },
            options);
        return;
    }
    if (BonusLevelAdsPlayUI::DoNeedToWatchAdsToPlay()) return;
    ShowWithDelay(m_TutorialDelay);
}

void LevelStartListener::ShowWithDelay(float delay) {
    // A repeated call while armed would connect a second drag handler and schedule a second hint,
    // so it is dropped.
    if (_spent || _tutorialRunning) return;
    _tutorialRunning = true;
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->gameObject().SetActive(true);
        canvas->SetEnabled(true);
    }
    SetRegionTakesTouches(true);
    if (engine::ui::TouchRegion* region = m_GameStartTouchRegion.Get()) {
        // Connected now and not when the hint appears, so a player who drags during the delay
        // starts the level straight away.
        _beginDrag = region->BeginDrag.Add(
            *this, [this](const engine::ui::PointerEventData&) { OnBeginDrag(); });
    }
    const engine::Ref<LevelStartListener> self(this);
    _tutorialStarterTween = engine::Tweens::DelayedCall(
                                delay,
                                [self] {
                                    if (LevelStartListener* gate = self.Get()) {
                                        gate->StartTutorial();
                                    }
                                },
                                engine::TimeBase::Real)
                                .SetLink(gameObject());
}

void LevelStartListener::StartTutorial() {
    if (!_tutorialRunning) return;
    if (engine::Animator* hand = m_Animation.Get()) hand->SetEnabled(true);
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetAlpha(1);
    engine::Text* text = m_DragText.Get();
    if (!text) return;
    const float low = m_DragTextOpacity.x;
    const float high = m_DragTextOpacity.y;
    // Each leg gets half the period: a duration of 1 with the default opacities goes from 0.8 to 0
    // in 0.5 s and back in the next 0.5 s.
    const double half = m_DragTextBlinkDuration / 2.0;
    // The first leg names only its end, so the text must begin at the high alpha; each loop also
    // ends there, which joins the repeats without a jump.
    text->SetAlpha(high);
    engine::Sequence blink = engine::Tweens::Sequence();
    blink.Append(FadeText(*text, low, half))
        .Append(FadeText(*text, high, half).SetEase(engine::Ease::OutExpo))
        .SetEase(engine::Ease::InExpo)
        .SetLoops(-1)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(gameObject());
    // Kept so that StopTutorial can end a blink that otherwise loops for ever.
    _touchTutorial = blink;
}

// Kills both the blink and the pending hint, because the drag may come before or after the hint
// appears. Hide waits for the fade to complete; with no body to fade it runs at once.
void LevelStartListener::StopTutorial() {
    _tutorialRunning = false;
    if (engine::Animator* hand = m_Animation.Get()) hand->SetEnabled(false);
    _touchTutorial.Kill();
    _tutorialStarterTween.Kill();
    engine::ui::CanvasGroup* body = m_Panel.Get();
    if (!body) {
        Hide();
        return;
    }
    const engine::Ref<LevelStartListener> self(this);
    Pellbrook::UI::UITweens::Fade(*body, 0, kHintFadeOutSeconds)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (LevelStartListener* gate = self.Get()) gate->Hide();
        });
}

void LevelStartListener::OnBeginDrag() {
    if (!_tutorialRunning) return;
    // Dropped first, so a further drag cannot come through here again.
    _beginDrag.Disconnect();
    StopTutorial();
    StartLevel();
}

void LevelStartListener::StartLevel() {
    if (_spent) return;
    // Set before the event is raised, so a listener that calls StartLevel or ShowWithDelay returns
    // at once instead of starting the level twice.
    _spent = true;
    // Matters when something else starts a power-up level during its wait; the timed start is then
    // no longer pending.
    _powerUpStart.Kill();
    // The timed start never went through ShowWithDelay, so the region may still be off at this
    // point.
    SetRegionTakesTouches(true);
    // Listeners run before the level state changes, so they still see the earlier state. The event
    // is raised even when there is no level state to set.
    LevelStarted.Raise();
    if (Managers::LevelState* level = Managers::LevelState::Instance()) {
        level->SetState(Managers::LevelStates::LevelStarted);
    } else {
        engine::Log::Error("LevelStartListener '{}': no level state to start", Name());
    }
}

}  // namespace Corvale::UI

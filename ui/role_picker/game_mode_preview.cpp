/*
 * Shows a banner for the chosen role and takes it away again once the level is running. OnCreate
 * hooks two events: the pick opens the banner through OnGameModePicked, and the level start leads
 * through OnLevelStarted to CloseBanner and then TurnOff, each reached by a timed call. The pick
 * stores the chosen panel, text and background in three shared members, and the closing steps work
 * only on those. A level start that comes before a pick therefore finds no panel and does nothing.
 */
#include "ui/role_picker/game_mode_preview.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/role_picker/game_mode_picker.h"
#include "ui/role_picker/level_facts.h"
#include "ui/start_gate/level_start_listener.h"

namespace Corvale::UI {

using Managers::GameModes;

ENGINE_DEFINE_TYPE(GameModePreview, "GameModePreview") {
    type.Field("m_ImposterPreviewPanel", &GameModePreview::m_ImposterPreviewPanel);
    type.Field("m_ImposterTextPanel", &GameModePreview::m_ImposterTextPanel);
    type.Field("m_ImposterBackground", &GameModePreview::m_ImposterBackground);
    type.Field("m_CrewmatePreviewPanel", &GameModePreview::m_CrewmatePreviewPanel);
    type.Field("m_CrewmateTextPanel", &GameModePreview::m_CrewmateTextPanel);
    type.Field("m_CrewmateBackground", &GameModePreview::m_CrewmateBackground);
    type.Field("m_BonusPreviewPanel", &GameModePreview::m_BonusPreviewPanel);
    type.Field("m_BonusTextPanel", &GameModePreview::m_BonusTextPanel);
    type.Field("m_BonusBackground", &GameModePreview::m_BonusBackground);
    type.Field("m_HideDelayOnLevelStart", &GameModePreview::m_HideDelayOnLevelStart);
    type.Field("m_MinVisibleTime", &GameModePreview::m_MinVisibleTime);
}

namespace {

// One axis of a rectangle's local scale, animated on real time.
engine::Tween ScaleAxis(engine::Transform& transform, float engine::Vec3::*axis, float end,
                        double duration) {
    // Reads the whole scale back on each step and changes one component, so tweens on two axes of
    // one transform can run together, each with its own ease, without overwriting each other.
    engine::Tween tween =
        engine::Tweens::To([&transform, axis] { return transform.LocalScale().*axis; },
                           [&transform, axis](float value) {
                               engine::Vec3 scale = transform.LocalScale();
                               scale.*axis = value;
                               transform.SetLocalScale(scale);
                           },
                           end, duration);
    tween.SetTarget(transform).SetTimeBase(engine::TimeBase::Real);
    return tween;
}

// The target is the image's colour at the time of the call with only the alpha replaced, so the
// authored tint is kept.
engine::Tween FadeImage(engine::ui::Image& image, float end, double duration) {
    engine::Tween tween =
        Pellbrook::UI::UITweens::Color(image, image.GetColor().WithAlpha(end), duration);
    tween.SetTimeBase(engine::TimeBase::Real);
    return tween;
}

}  // namespace

void GameModePreview::OnCreate() {
    UIPanel::OnCreate();
    GameModePicker* picker = world().FindObjectOfType<GameModePicker>();
    LevelStartListener* gate = world().FindObjectOfType<LevelStartListener>();
    // A missing picker or gate is logged and the other is still hooked up. Without the picker no
    // banner opens; without the gate an opened one is not closed from here.
    if (!picker) engine::Log::Error("GameModePreview '{}': no role picker in the level", Name());
    if (!gate) engine::Log::Error("GameModePreview '{}': no start gate in the level", Name());
    if (picker) {
        picker->GameModePicked.Add(*this, [this](GameModes mode) { OnGameModePicked(mode); });
    }
    if (gate) gate->LevelStarted.Add(*this, [this] { OnLevelStarted(); });
}

void GameModePreview::OnGameModePicked(GameModes mode) {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->gameObject().SetActive(true);
        canvas->SetEnabled(true);
    }
    // Crewmate is tested before the level kind, so a Crewmate pick on a bonus level still gets the
    // crewmate set. The last two branches take every other mode without looking at its value.
    if (mode == GameModes::Crewmate) {
        _previewPanel = m_CrewmatePreviewPanel;
        _textPanel = m_CrewmateTextPanel;
        _background = m_CrewmateBackground;
    } else if (LevelFacts::IsBonusLevel()) {
        _previewPanel = m_BonusPreviewPanel;
        _textPanel = m_BonusTextPanel;
        _background = m_BonusBackground;
    } else {
        _previewPanel = m_ImposterPreviewPanel;
        _textPanel = m_ImposterTextPanel;
        _background = m_ImposterBackground;
    }
    // A set with a missing piece still shows its other pieces; only a missing panel is logged.
    if (engine::ui::CanvasGroup* panel = _previewPanel.Get()) {
        panel->gameObject().SetActive(true);
        panel->SetAlpha(1);
    } else {
        engine::Log::Error("GameModePreview '{}' has no preview panel for {}", Name(),
                           engine::EnumName(mode));
    }
    if (engine::ui::Image* background = _background.Get()) {
        // FadeImage names only the end alpha, so the start must be set first, or a background
        // already opaque would show no fade.
        background->SetAlpha(0);
        FadeImage(*background, 1, kBackgroundFadeSeconds).SetLink(gameObject());
    }
    if (engine::ui::RectTransform* text = _textPanel.Get()) {
        engine::Transform& t = text->transform();
        // Flattened at once and not when the tween begins, so the text stays unseen during the
        // opening delay.
        t.SetLocalScale({1, 0, 1});
        engine::Tweens::Scale(t, engine::Vec3::One(), kTextSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kTextOpenDelaySeconds)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject());
    }
    _timeStartedAt = engine::Time::UnscaledTimePrecise();
}

void GameModePreview::OnLevelStarted() {
    if (!_previewPanel) return;
    const double shownFor = engine::Time::UnscaledTimePrecise() - _timeStartedAt;
    // With the default 1 and 1.5, a banner shown for 0.2 s waits max(1, 1.3) = 1.3 s, and one
    // shown for 3 s waits max(1, -1.5) = 1 s. The hide delay is thus the floor, and a negative
    // remainder does no harm.
    const double wait = std::max<double>(m_HideDelayOnLevelStart, m_MinVisibleTime - shownFor);
    const engine::Ref<GameModePreview> self(this);
    engine::CallOptions options;
    options.time = engine::TimeBase::Real;
    options.owner = &gameObject();
    engine::Schedule::After(
        wait,
        [self] {
            if (GameModePreview* preview = self.Get()) preview->CloseBanner();
        },
        options);
}

void GameModePreview::CloseBanner() {
    if (engine::ui::RectTransform* text = _textPanel.Get()) {
        engine::Transform& t = text->transform();
        // Height and width need different eases, hence two tweens of equal length in place of one
        // scale tween.
        ScaleAxis(t, &engine::Vec3::y, 0, kTextSeconds)
            .SetEase(engine::Ease::OutSine)
            .SetLink(gameObject());
        ScaleAxis(t, &engine::Vec3::x, kClosedTextWidth, kTextSeconds)
            .SetEase(engine::Ease::InExpo)
            .SetLink(gameObject());
    }
    if (engine::ui::Image* background = _background.Get()) {
        FadeImage(*background, 0, kBackgroundFadeSeconds).SetLink(gameObject());
    }
    const engine::Ref<GameModePreview> self(this);
    engine::CallOptions options;
    options.time = engine::TimeBase::Real;
    options.owner = &gameObject();
    // The wait outlasts both the 0.5 s fade and the 0.35 s text close, so the objects go off only
    // after the animations have ended.
    engine::Schedule::After(
        kPanelOffAfterSeconds,
        [self] {
            if (GameModePreview* preview = self.Get()) preview->TurnOff();
        },
        options);
}

void GameModePreview::TurnOff() {
    if (engine::ui::CanvasGroup* panel = _previewPanel.Get()) {
        panel->SetAlpha(0);
        panel->gameObject().SetActive(false);
    }
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(false);
}

}  // namespace Corvale::UI

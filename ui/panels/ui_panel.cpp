/*
 * Moves a panel between shown and hidden by animating its body group, its optional backdrop and,
 * for a pop, a rectangle's scale. Show leads to ShowAfterDelay, at once or through the scheduler,
 * and both it and Hide pick a pop or a fade and pass it a closure that sets the final flags.
 * Running tweens sit in two lists, one per direction, and starting one direction first kills the
 * other's list, so an old closure can't undo the new state. Closures hold a reference to the panel
 * and do nothing once it is gone.
 */
#include "ui/panels/ui_panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(UIPanel, "UIPanel") {
    type.Field("m_Canvas", &UIPanel::m_Canvas);
    type.Field("m_Panel", &UIPanel::m_Panel);
    type.Field("m_AnimateInDuration", &UIPanel::m_AnimateInDuration);
    type.Field("m_AnimateOutDuration", &UIPanel::m_AnimateOutDuration);
    type.Field("m_ShowDelay", &UIPanel::m_ShowDelay);
    type.Field("m_HasModal", &UIPanel::m_HasModal);
    type.Field("m_ModalCanvasGroup", &UIPanel::m_ModalCanvasGroup);
    type.Field("m_UsePopAnimation", &UIPanel::m_UsePopAnimation);
    type.Field("m_PopRect", &UIPanel::m_PopRect);
    type.Field("m_PushUpBottomForShortDevice", &UIPanel::m_PushUpBottomForShortDevice);
    type.Field("m_PushUpRect", &UIPanel::m_PushUpRect);
    type.Field("groupTitle", &UIPanel::groupTitle);
    type.Property("IsVisible", &UIPanel::IsVisible);
    type.Method("Show", &UIPanel::Show);
    type.Method("Hide", &UIPanel::Hide);
}

void UIPanel::OnCreate() {
    // Comes before the early return, so panels that keep their authored state are checked as well.
    CheckReferences();
    if (KeepsAuthoredState()) return;
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) {
        PanelRect =
            engine::Ref<engine::ui::RectTransform>(body->GetComponent<engine::ui::RectTransform>());
        body->SetInteractable(false);
    }
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(false);
}

// Only logs: a panel with missing references still runs, because the other methods test each
// reference before using it.
void UIPanel::CheckReferences() const {
    if (!m_Canvas) engine::Log::Error("UIPanel '{}' has no canvas (m_Canvas)", Name());
    if (!m_Panel) engine::Log::Error("UIPanel '{}' has no body group (m_Panel)", Name());
    if (m_HasModal && !m_ModalCanvasGroup) {
        engine::Log::Error("UIPanel '{}' has a backdrop but no m_ModalCanvasGroup", Name());
    }
    if (m_UsePopAnimation && !m_PopRect) {
        engine::Log::Error("UIPanel '{}' pops but has no m_PopRect", Name());
    }
}

bool UIPanel::IsVisible() const {
    const engine::ui::Canvas* canvas = m_Canvas.Get();
    // Reads the object's own flag, not the canvas's enabled state. Hide only disables the canvas,
    // so a hidden panel still counts as visible here.
    return canvas && canvas->gameObject().ActiveSelf();
}

void UIPanel::Show() {
    // Done before the delay, so a panel that is shown again doesn't stand there with its old body
    // while it waits.
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetAlpha(0);
    if (m_ShowDelay > 0) {
        const engine::Ref<UIPanel> self(this);
        engine::CallOptions options;
        options.time = engine::TimeBase::Real;
        options.owner = &gameObject();
        engine::Schedule::After(
            m_ShowDelay,
            [self] {
                if (UIPanel* panel = self.Get()) panel->ShowAfterDelay();
            },
            options);
    } else {
        ShowAfterDelay();
    }
    // Siblings are ordered by the calls to Show, not by the ends of their delays: if A is shown
    // with a 1 s delay and its sibling B right after with none, B stays above A when A appears.
    transform().SetAsLastSibling();
}

void UIPanel::ShowAfterDelay() {
    // A hide left running would end by disabling the canvas and the touch blocking under the panel
    // that has just been shown.
    Stop(_hideTweens);
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->gameObject().SetActive(true);
        canvas->SetEnabled(true);
    }
    // Blocking starts before the animation while interactable waits for its end, so touches in
    // between neither press the panel's buttons nor fall through to what lies behind.
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetBlocksRaycasts(true);
    // The flag decides, not the reference: a backdrop group assigned while m_HasModal is false is
    // left alone.
    if (engine::ui::CanvasGroup* backdrop = m_HasModal ? m_ModalCanvasGroup.Get() : nullptr) {
        backdrop->SetAlpha(0);
        Track(_showTweens, Pellbrook::UI::UITweens::Fade(*backdrop, 1, m_AnimateInDuration));
    }
    const engine::Ref<UIPanel> self(this);
    auto shown = [self] {
        UIPanel* panel = self.Get();
        if (!panel) return;
        // Set before PostAnimateIn, so an override finds the body already interactable.
        if (engine::ui::CanvasGroup* body = panel->m_Panel.Get()) body->SetInteractable(true);
        panel->PostAnimateIn();
    };
    // When the animated object is missing, the closure has already run by the time Track receives
    // the empty tween.
    Track(_showTweens, m_UsePopAnimation ? PopIn(shown) : AnimateIn(shown));
}

void UIPanel::PostAnimateIn() {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
}

void UIPanel::Hide() {
    Stop(_showTweens);
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetInteractable(false);
    if (engine::ui::CanvasGroup* backdrop = m_HasModal ? m_ModalCanvasGroup.Get() : nullptr) {
        Track(_hideTweens, Pellbrook::UI::UITweens::Fade(*backdrop, 0, m_AnimateInDuration));
    }
    const engine::Ref<UIPanel> self(this);
    auto hidden = [self] {
        UIPanel* panel = self.Get();
        if (!panel) return;
        if (engine::ui::Canvas* canvas = panel->m_Canvas.Get()) canvas->SetEnabled(false);
        if (engine::ui::CanvasGroup* body = panel->m_Panel.Get()) body->SetBlocksRaycasts(false);
    };
    Track(_hideTweens, m_UsePopAnimation ? PopOut(hidden) : AnimateOut(hidden));
}

engine::Tween UIPanel::PopIn(std::function<void()> onComplete) {
    // Show has set the alpha to 0 and a pop animates only the scale, so the body must be made
    // opaque here. It precedes the rectangle check so that a panel without m_PopRect still
    // appears.
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetAlpha(1);
    engine::ui::RectTransform* rect = m_PopRect.Get();
    if (!rect) {
        onComplete();
        return {};
    }
    // Gives each pop the same start, whatever scale an earlier pop-out left. Out-back then
    // overshoots 1 briefly before settling.
    rect->transform().SetLocalScale(engine::Vec3::Zero());
    return engine::Tweens::Scale(rect->transform(), engine::Vec3::One(), m_AnimateInDuration)
        .SetEase(engine::Ease::OutBack)
        .SetTimeBase(engine::TimeBase::Real)
        .OnComplete(std::move(onComplete));
}

engine::Tween UIPanel::PopOut(std::function<void()> onComplete) {
    engine::ui::RectTransform* rect = m_PopRect.Get();
    if (!rect) {
        onComplete();
        return {};
    }
    // No starting scale is set: a pop-in stopped at 0.6 shrinks from 0.6 instead of jumping to
    // full size first.
    return engine::Tweens::Scale(rect->transform(), engine::Vec3::Zero(), m_AnimateOutDuration)
        .SetEase(engine::Ease::InBack)
        .SetTimeBase(engine::TimeBase::Real)
        .OnComplete(std::move(onComplete));
}

engine::Tween UIPanel::AnimateIn(std::function<void()> onComplete) {
    engine::ui::CanvasGroup* body = m_Panel.Get();
    if (!body) {
        onComplete();
        return {};
    }
    // Fades from the current alpha, which Show has set to 0.
    return Pellbrook::UI::UITweens::Fade(*body, 1, m_AnimateInDuration)
        .SetTimeBase(engine::TimeBase::Real)
        .OnComplete(std::move(onComplete));
}

engine::Tween UIPanel::AnimateOut(std::function<void()> onComplete) {
    engine::ui::CanvasGroup* body = m_Panel.Get();
    if (!body) {
        onComplete();
        return {};
    }
    return Pellbrook::UI::UITweens::Fade(*body, 0, m_AnimateOutDuration)
        .SetTimeBase(engine::TimeBase::Real)
        .OnComplete(std::move(onComplete));
}

void UIPanel::Track(std::vector<engine::TweenHandle>& list, engine::Tween tween) {
    // Drops finished tweens whenever a new one comes, so repeated shows or hides don't make the
    // list grow without end.
    std::erase_if(list, [](const engine::TweenHandle& t) { return !t.IsActive(); });
    // The backdrop fades arrive with no time base of their own; without this line they would not
    // be set to real time like the body's animation.
    tween.SetTimeBase(engine::TimeBase::Real).SetLink(gameObject());
    list.push_back(tween);
}

void UIPanel::Stop(std::vector<engine::TweenHandle>& list) {
    // Killing with false leaves values where they stand and skips the completion, which is what
    // keeps the final flags of the stopped direction from being set.
    for (engine::TweenHandle& tween : list) tween.Kill(false);
    list.clear();
}

}  // namespace Corvale::UI

#pragma once
// UIPanel: the base of every screen, popup, banner and heads-up element that
// shows and hides itself with an animation. It owns a canvas (m_Canvas), a
// canvas group for its body (m_Panel), an optional backdrop and the show and
// hide animations. Every animation and the delayed show run on real time, so
// they play while the game is paused.
//
// Creation (the base step): PanelRect caches the body's rectangle, the body
// is made non-interactable and the canvas's object is switched off. A
// subclass with a creation step of its own calls UIPanel::OnCreate first; a
// subclass that must keep its canvas and body as authored returns true from
// KeepsAuthoredState (its PanelRect then stays empty).
//
// Show: the body's alpha goes to 0; after m_ShowDelay seconds (at once for 0
// or less) ShowAfterDelay runs; then, still inside the call, the panel's own
// object moves to the last place among its siblings so that it draws on top.
// Nothing cancels a pending delayed show: a Hide during the delay still lets
// the panel show itself when the delay ends.
//
// ShowAfterDelay: stops the animations of a running hide where they stand,
// switches the canvas's object on, enables the canvas and makes the body block
// touches; fades the backdrop from 0 to 1 over the in-duration; then pops the
// body (m_PopRect scaled from 0 to 1, out-back; body alpha 1 at once) or fades
// it to 1 (the tween module's default ease) over the in-duration. When that
// ends the body becomes interactable and PostAnimateIn runs (the base enables
// the canvas again).
//
// Hide: stops the animations of a running show where they stand (so a show
// cannot complete after it), makes the body non-interactable, fades the
// backdrop to 0 over the in-duration (not the out-duration), and pops the body
// out (scale to 0, in-back) or fades it to 0 over the out-duration. When that
// ends the canvas is disabled and the body stops blocking touches; the
// canvas's object stays active.
//
// IsVisible is whether the canvas's object is active: false until the first
// show's delay has passed, then true for ever under the base show and hide.
//
// Shown = canvas enabled, body alpha 1 (or popped to scale 1), interactable,
// blocking touches; hidden = canvas disabled, body neither interactable nor
// blocking touches. Showing a shown panel or hiding a hidden one runs its
// animation again from the values it sets.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::UI {

class UIPanel : public engine::Behaviour {
    ENGINE_TYPE(UIPanel, engine::Behaviour)
public:
    engine::Ref<engine::ui::Canvas> m_Canvas;
    // The body: its alpha, interactable flag and touch blocking are animated.
    engine::Ref<engine::ui::CanvasGroup> m_Panel;
    // Seconds; the in-duration is also the backdrop's fade-out.
    float m_AnimateInDuration = 0;
    float m_AnimateOutDuration = 0;
    float m_ShowDelay = 0;
    bool m_HasModal = false;
    // The backdrop, faded 0 to 1 and back.
    engine::Ref<engine::ui::CanvasGroup> m_ModalCanvasGroup;
    bool m_UsePopAnimation = false;
    // What the pop animation scales.
    engine::Ref<engine::ui::RectTransform> m_PopRect;
    // Authoring data that nothing reads.
    bool m_PushUpBottomForShortDevice = false;
    engine::Ref<engine::ui::RectTransform> m_PushUpRect;
    std::string groupTitle = "Inherited Members : UIPanel";

    // The body's rectangle, cached by the base creation step.
    engine::Ref<engine::ui::RectTransform> PanelRect;

    virtual void Show();
    virtual void Hide();
    bool IsVisible() const;

protected:
    void OnCreate() override;
    // True keeps the canvas and the body as authored at creation.
    virtual bool KeepsAuthoredState() const { return false; }
    virtual void PostAnimateIn();

    // Each runs `onComplete` when its animation ends (at once when the object
    // it animates is missing) and returns the animation.
    engine::Tween PopIn(std::function<void()> onComplete);
    engine::Tween PopOut(std::function<void()> onComplete);
    engine::Tween AnimateIn(std::function<void()> onComplete);
    engine::Tween AnimateOut(std::function<void()> onComplete);

private:
    void ShowAfterDelay();
    void CheckReferences() const;
    // Runs the animation on real time for as long as the panel's object lives
    // and keeps it in `list`.
    void Track(std::vector<engine::TweenHandle>& list, engine::Tween tween);
    static void Stop(std::vector<engine::TweenHandle>& list);

    std::vector<engine::TweenHandle> _showTweens;
    std::vector<engine::TweenHandle> _hideTweens;
};

}  // namespace Corvale::UI

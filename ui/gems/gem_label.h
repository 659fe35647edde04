#pragma once
// GemLabel: the panel that shows the wallet's balance, the aim point of every
// flying gem. One per scene; the latest created is the instance.
//
// Life in a level scene: created hidden (the panel base), shown when it starts
// (the balance at load), hidden when play starts (LevelStarted) except on
// power-up levels, shown again when a bonus level completes. The screens that
// pay or charge gems show it and refresh it; the referee hides it on a revive
// through the revive seam, which the label fills at creation. Without a level
// state (a scene that is not a level) it only shows itself.
//
// UpdateText(false): the text becomes the balance in plain decimal, then the
// container is fitted. UpdateText(true): a medium haptic tap at once; the text
// pops to 1.25 over 0.15 s; then it counts from the number it shows to the
// balance over 0.2 s; when the count ends the container is fitted and the
// text settles back to 1 over 0.1 s after 0.25 s. A text that is not a plain
// number is logged and counted from 0. A new animated refresh stops the pop of
// the previous one.
//
// Fitting: target width = the text's preferred width + 230; a difference of
// less than 5 from the container's width changes nothing; otherwise a running
// resize stops and the width goes to the target over 0.1 s (height kept).
//
// Every animation of the label runs on scaled time (the count-up too), except
// the panel base's own show and hide.
#include <cstdint>
#include <optional>

#include "core/managers/level_state.h"
#include "engine/core/ref.h"
#include "engine/math/vec3.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class GemLabel : public UIPanel {
    ENGINE_TYPE(GemLabel, UIPanel)
public:
    static constexpr float kContainerPadding = 230;
    static constexpr float kResizeThreshold = 5;
    static constexpr double kResizeSeconds = 0.1;
    static constexpr float kPopScale = 1.25f;
    static constexpr double kPopSeconds = 0.15;
    static constexpr float kCountSeconds = 0.2f;
    static constexpr double kSettleDelay = 0.25;
    static constexpr double kSettleSeconds = 0.1;

    // The number.
    engine::Ref<engine::Text> m_GemText;
    // Its world position is where flying gems go.
    engine::Ref<engine::Transform> m_AnimateToPosition;
    // Resized to fit the number.
    engine::Ref<engine::ui::RectTransform> m_LabelContainer;

    // The latest created label, or nullptr.
    static GemLabel* Instance();

    // Refreshes the text without animation, then shows the panel.
    void Show() override;
    void UpdateText(bool animate);
    // The world position of m_AnimateToPosition (the label's own without it).
    engine::Vec3 GetAnimateToPosition() const;
    // Draws the label's canvas at `order` (a screen drawn over it lifts it)
    // and back at the order it was created with.
    void SetCanvasSortOrder(int order);
    void ResetCanvasSortOrder();
    int InitialCanvasSortOrder() const { return _initialCanvasSortOrder; }
    // Called by the screens that add gems in steps; the label shows no blink,
    // so it changes nothing.
    void Blink(int /*addedGems*/, int /*step*/) {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLevelStateChanged(Managers::LevelStates state);
    // The wallet's balance; nullopt (logged) without a wallet.
    std::optional<int64_t> Balance() const;
    // The number the text shows; 0 (logged) when it is not a plain number.
    int64_t ShownNumber() const;
    void FitContainer();

    int _initialCanvasSortOrder = 0;
    engine::TweenHandle _sizeTween;
};

}  // namespace Corvale::UI

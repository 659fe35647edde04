/*
 * Builds the timed pieces of a gem reward from engine tweens and scheduled calls, each set to real
 * time and tied to an owner object. The functions keep no state: what a caller may want to stop
 * early comes back as a handle, and the owner's end stops the rest. The count pulse rewrites its
 * label through the same text format that callers can use for a still amount.
 */
#include "ui/level_complete/reward_presentation.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/environment/gem_manager.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "foundation/ui/ui_tweens.h"

namespace Corvale::UI::RewardPresentation {

using Environment::GemManager;

std::string_view SourceTag(int multiplier) {
    switch (multiplier) {
        case 1:
            return GemManager::EVENT_LEVEL_EARN;
        case 2:
            return GemManager::EVENT_LEVEL_EARN_2X;
        case 5:
            return GemManager::EVENT_LEVEL_EARN_5X;
        case 10:
            return GemManager::EVENT_LEVEL_EARN_10X;
        default:
            return {};
    }
}

std::string CountText(int amount) {
    return fmt::format("+{}<sprite=0>", amount);
}

engine::CallHandle After(const engine::GameObject& owner, double delay,
                         std::function<void()> call) {
    engine::CallOptions options;
    options.time = engine::TimeBase::Real;
    options.owner = &owner;
    return engine::Schedule::After(delay, std::move(call), options);
}

engine::Tween ScaleTo(engine::Transform& target, float scale, double seconds, engine::Ease ease,
                      const engine::GameObject& owner) {
    return engine::Tweens::Scale(target, scale, seconds)
        .SetEase(ease)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(owner);
}

engine::Sequence CountPulse(engine::Text& text, int from, int to, const engine::GameObject& owner,
                            std::function<void()> onComplete) {
    // The setter runs on later frames, when the label may already be gone, so it holds a reference
    // and looks it up at each step.
    const engine::Ref<engine::Text> label(&text);
    engine::Sequence pulse = engine::Tweens::Sequence();
    // The parts meet without gaps: growing from 0 to 0.15 s, counting from 0.15 to 0.5 s, settling
    // from 0.5 to 0.65 s. Changing one length means moving the start of the next.
    pulse.Append(engine::Tweens::Scale(text.transform(), kPulseScale, kPulseUpSeconds))
        .Insert(kCountDelay, engine::Tweens::Float(
                                 static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                                 [label](float value) {
                                     if (engine::Text* t = label.Get()) {
                                         // Rounding up makes a rising count reach its target
                                         // slightly before the value does: from 120 to 240, a
                                         // value of 180.2 shows +181 and 239.1 already shows +240.
                                         t->SetText(CountText(static_cast<int>(std::ceil(value))));
                                     }
                                 })
                                 .SetEase(engine::Ease::OutExpo))
        .Insert(kPulseBackDelay, engine::Tweens::Scale(text.transform(), 1.0f, kPulseBackSeconds));
    // Time base and owner are set once on the whole sequence; the tweens inside carry none of
    // their own.
    pulse.SetTimeBase(engine::TimeBase::Real).SetLink(owner);
    // An empty std::function throws when called, so it is not attached.
    if (onComplete) pulse.OnComplete(std::move(onComplete));
    return pulse;
}

engine::Tween StartGlow(engine::ui::RectTransform& glow, double fadeSeconds, double halfTurnSeconds,
                        const engine::GameObject& owner) {
    if (engine::ui::CanvasGroup* group = glow.GetComponent<engine::ui::CanvasGroup>()) {
        // This fade isn't returned, so killing the returned turn doesn't stop it; it ends by
        // itself or with the owner.
        Pellbrook::UI::UITweens::Fade(*group, 1, fadeSeconds)
            .SetDelay(kGlowFadeDelay)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(owner);
    }
    return engine::Tweens::RotateBy(glow.transform(), {0, 0, kGlowHalfTurn}, halfTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(owner);
}

// Yoyo plays each second loop backwards, so one full breath takes 1.5 s. The tween has no end of
// its own; a caller that wants the button still before the owner goes must keep the handle and
// kill it.
engine::Tween Breathe(engine::Transform& button, const engine::GameObject& owner) {
    return engine::Tweens::Scale(button, kBreathScale, kBreathSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(owner);
}

}  // namespace Corvale::UI::RewardPresentation

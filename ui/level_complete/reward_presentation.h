#pragma once
// The pieces the result screens share to present a gem reward. Everything
// here runs on real time (the screens play while the game may be paused) and
// dies with the screen's object it is bound to.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/schedule/scheduler.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::UI::RewardPresentation {

inline constexpr float kPulseScale = 1.25f;
inline constexpr double kPulseUpSeconds = 0.15;
inline constexpr double kCountDelay = 0.15;
inline constexpr double kCountSeconds = 0.35;
inline constexpr double kPulseBackDelay = 0.5;
inline constexpr double kPulseBackSeconds = 0.15;
inline constexpr double kGlowFadeDelay = 0.1;
inline constexpr float kGlowHalfTurn = 180;
inline constexpr float kBreathScale = 1.15f;
inline constexpr double kBreathSeconds = 0.75;
inline constexpr double kButtonPopSeconds = 0.25;

// The wallet's source tag of a reward multiplier: 1 "level_earn", 2
// "level_earn_2x", 5 "level_earn_5x", 10 "level_earn_10x", any other the empty text.
std::string_view SourceTag(int multiplier);
// "+", the amount and the gem sprite: "+120<sprite=0>".
std::string CountText(int amount);

// A real-time call after `delay`, bound to `owner`.
engine::CallHandle After(const engine::GameObject& owner, double delay, std::function<void()> call);

// The count pulse: the text grows to 1.25 over 0.15 s; from 0.15 s a value
// counts from `from` to `to` over 0.35 s (out-expo) and the text shows the
// value's ceiling; from 0.5 s the text settles back to 1 over 0.15 s, and
// `onComplete` runs when it has.
engine::Sequence CountPulse(engine::Text& text, int from, int to, const engine::GameObject& owner,
                            std::function<void()> onComplete);

// The turning glow: its canvas group (when it has one) fades to 1 over
// `fadeSeconds` after 0.1 s; the glow turns by 180 degrees about z every
// `halfTurnSeconds`, linearly, for ever, each turn going on from the last.
// Returns the turn.
engine::Tween StartGlow(engine::ui::RectTransform& glow, double fadeSeconds, double halfTurnSeconds,
                        const engine::GameObject& owner);

// A button's breathing: its scale to 1.15 over 0.75 s and back, for ever.
engine::Tween Breathe(engine::Transform& button, const engine::GameObject& owner);

// A scale tween on real time bound to `owner`, with the given ease.
engine::Tween ScaleTo(engine::Transform& target, float scale, double seconds, engine::Ease ease,
                      const engine::GameObject& owner);

}  // namespace Corvale::UI::RewardPresentation

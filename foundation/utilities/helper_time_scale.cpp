// Helper: easing the time scale down to a pause and back to normal speed.
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

namespace {

engine::TweenHandle& PauseTween() {
    static engine::TweenHandle handle;
    return handle;
}

}  // namespace

void Helper::PauseTime(float duration, std::function<void()> func) {
    engine::Tween tween = engine::Tweens::TimeScale(0, duration);
    tween.SetTimeBase(engine::TimeBase::Real);
    if (func) tween.OnComplete(std::move(func));
    PauseTween() = tween;
}

void Helper::UnPauseTime() {
    PauseTween().Kill();
    engine::Time::SetTimeScale(1);
}

}  // namespace Pellbrook::Utilities

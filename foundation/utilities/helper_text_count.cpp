// Helper: counting a text label from one number to another.
#include <fmt/format.h>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/text/text.h"
#include "engine/time/time.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

namespace {

// The parameters are taken by value so that they live in the coroutine's own frame; references to
// the caller's arguments could dangle once the routine resumes in a later frame.
engine::Routine CountUp(engine::Ref<engine::Text> txt, int64_t from, int64_t to, float duration,
                        std::string prefix, std::function<void()> onComplete) {
    const double start = engine::Time::NowPrecise();
    for (double now = start; now < start + duration; now = engine::Time::NowPrecise()) {
        // From 100 to 200 over 2 seconds, 0.5 seconds in shows 100 + 0.5 x 100 / 2 = 125. A
        // smaller `to` makes the difference negative and counts down.
        const double value =
            static_cast<double>(from) + (now - start) * static_cast<double>(to - from) / duration;
        txt->SetText(fmt::format("{}{}", prefix, static_cast<int64_t>(value)));
        co_await engine::WaitEndOfFrame{};
    }
    // The loop ends before it can show the value at full duration, so the exact target is written
    // here.
    txt->SetText(fmt::format("{}{}", prefix, to));
    if (onComplete) onComplete();
}

}  // namespace

void Helper::AnimateNumberForText(engine::Text& txt, int64_t from, int64_t to, float duration,
                                  std::string prefix, std::function<void()> onComplete) {
    engine::StartRoutine(txt, CountUp(engine::Ref<engine::Text>(&txt), from, to, duration,
                                      std::move(prefix), std::move(onComplete)));
}

}  // namespace Pellbrook::Utilities

/*
 * Follows a touch from begin to end and hands accepted strokes to the subclass through OnStroke.
 * The begin phase stores a position and a time, which the end phase in a later update tests
 * against the timeout and the cached screen region. That region is only as fresh as the last
 * UpdateTouchPos call.
 */
#include "foundation/utilities/touch_gesture_listener.h"

#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

ENGINE_DEFINE_TYPE(TouchGestureListener, "TouchGestureListener") {
    type.Field("m_Timeout", &TouchGestureListener::m_Timeout);
    type.Field("m_TouchRegionRect", &TouchGestureListener::m_TouchRegionRect);
}

void TouchGestureListener::UpdateTouchPos() {
    if (const engine::ui::RectTransform* region = m_TouchRegionRect.Get()) {
        _touchRegion = Helper::RectTransformToScreenSpace(*region);
    }
}

void TouchGestureListener::OnStart() {
    UpdateTouchPos();
}

void TouchGestureListener::OnUpdate() {
    const int count = engine::Input::TouchCount();
    if (count == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(count - 1);
    if (touch.phase == engine::TouchPhase::Began) {
        _beginPosition = touch.position;
        _beginTime = engine::Time::UnscaledTimePrecise();
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // Reaching the timeout exactly is too late: with a begin at 10.0 and 0.5 s allowed, an end
        // at 10.4 counts and one at 10.5 does not.
        if (engine::Time::UnscaledTimePrecise() >= _beginTime + m_Timeout) return;
        // Only the begin point is tested, so a stroke may end outside the region.
        if (!InRegion(_beginPosition)) return;
        // At 320 dpi a stroke of 160 pixels measures 0.5 inches.
        const float inches =
            engine::Distance(_beginPosition, touch.position) / engine::Screen::Dpi();
        OnStroke(_beginPosition, touch.position, inches);
    }
}

bool TouchGestureListener::InRegion(engine::Vec2 point) const {
    // The handle is tested first because without a region _touchRegion has never been computed.
    return !m_TouchRegionRect || _touchRegion.Contains(point);
}

}  // namespace Pellbrook::Utilities

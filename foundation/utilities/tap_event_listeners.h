#pragma once
// TapEventListeners: recognises a tap of the last finger (touch handling in
// touch_gesture_listener.h): a touch that ends within m_Timeout seconds of
// real time after it began, less than m_DistanceLimit inches from where it
// began (exactly the limit is not a tap), and began inside the region when
// one is set. A tap raises TapEvent with the position where it ended.
#include "engine/math/vec2.h"
#include "foundation/utilities/listened_event.h"
#include "foundation/utilities/touch_gesture_listener.h"

namespace Pellbrook::Utilities {

// The tap listener's event: wired calls get the end position as their
// dynamic value; code listeners get it as their argument.
class TapEvent : public ListenedEvent<engine::Vec2> {
    ENGINE_RECORD(TapEvent)
public:
    void Raise(const engine::Object& owner, engine::Vec2 position);
};

class TapEventListeners : public TouchGestureListener {
    ENGINE_TYPE(TapEventListeners, TouchGestureListener)
public:
    static constexpr float kDefaultDistanceLimit = 0.2f;

    // Inches.
    float m_DistanceLimit = kDefaultDistanceLimit;
    Pellbrook::Utilities::TapEvent TapEvent;

protected:
    void OnStroke(engine::Vec2 begin, engine::Vec2 end, float inches) override;
};

}  // namespace Pellbrook::Utilities

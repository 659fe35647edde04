#pragma once
// SwipeEventListeners: recognises a swipe of the last finger (touch handling
// in touch_gesture_listener.h): a touch that ends within m_Timeout seconds of
// real time after it began, more than m_DistanceMin inches from where it
// began (exactly the minimum is not a swipe), and began inside the region
// when one is set. With d = end - begin the direction is Right or Left (by
// the sign of d.x) when |d.x| > |d.y|, else Up or Down (by the sign of d.y),
// so an exact diagonal reads Up or Down. A swipe raises SwipeEvent with the
// begin position and the direction.
#include "engine/core/enum_info.h"
#include "engine/math/vec2.h"
#include "foundation/utilities/listened_event.h"
#include "foundation/utilities/touch_gesture_listener.h"

namespace Pellbrook::Utilities {

enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
ENGINE_ENUM(SwipeDirection)

// The swipe listener's event: code listeners get (begin position,
// direction); a wired call can take one value, so it gets the direction.
class SwipeEvent : public ListenedEvent<engine::Vec2, SwipeDirection> {
    ENGINE_RECORD(SwipeEvent)
public:
    void Raise(const engine::Object& owner, engine::Vec2 begin, SwipeDirection direction);
};

class SwipeEventListeners : public TouchGestureListener {
    ENGINE_TYPE(SwipeEventListeners, TouchGestureListener)
public:
    using Direction = SwipeDirection;
    static constexpr float kDefaultDistanceMin = 0.5f;

    // Inches.
    float m_DistanceMin = kDefaultDistanceMin;
    Pellbrook::Utilities::SwipeEvent SwipeEvent;

    // The direction of a stroke from `begin` to `end`.
    static Direction DirectionOf(engine::Vec2 begin, engine::Vec2 end);

protected:
    void OnStroke(engine::Vec2 begin, engine::Vec2 end, float inches) override;
};

}  // namespace Pellbrook::Utilities

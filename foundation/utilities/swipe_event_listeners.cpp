/*
 * Turns a finished touch stroke into a swipe event with a direction. The base listener decides
 * when a stroke counts and calls OnStroke, which filters by length, has DirectionOf pick the
 * dominant axis and raises the event with this object as owner.
 */
#include "foundation/utilities/swipe_event_listeners.h"

#include <cmath>

namespace Pellbrook::Utilities {

ENGINE_DEFINE_ENUM(SwipeDirection, "SwipeDirection", Left, Right, Up, Down)

ENGINE_DEFINE_TYPE(SwipeEvent, "SwipeEvent") {
    type.Field("m_Calls", &SwipeEvent::m_Calls);
}

ENGINE_DEFINE_TYPE(SwipeEventListeners, "SwipeEventListeners") {
    type.Field("m_DistanceMin", &SwipeEventListeners::m_DistanceMin);
    type.Field("SwipeEvent", &SwipeEventListeners::SwipeEvent);
}

void SwipeEvent::Raise(const engine::Object& owner, engine::Vec2 begin, SwipeDirection direction) {
    // RaiseAll takes the direction twice: here as an engine::Value that carries its enum type, and
    // below as the typed argument next to the begin position.
    const engine::Value dynamic(
        engine::EnumValue{&engine::EnumInfoOf<SwipeDirection>(), static_cast<int64_t>(direction)});
    RaiseAll(owner, "SwipeEvent", dynamic, begin, direction);
}

SwipeEventListeners::Direction SwipeEventListeners::DirectionOf(engine::Vec2 begin,
                                                                engine::Vec2 end) {
    const engine::Vec2 d = end - begin;
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? Direction::Right : Direction::Left;
    // A d of (30, -40) gives Down, since 40 beats 30. A zero d.y gets here only when d.x is zero
    // too, and also gives Down.
    return d.y > 0 ? Direction::Up : Direction::Down;
}

void SwipeEventListeners::OnStroke(engine::Vec2 begin, engine::Vec2 end, float inches) {
    if (inches > m_DistanceMin) SwipeEvent.Raise(*this, begin, DirectionOf(begin, end));
}

}  // namespace Pellbrook::Utilities

/*
 * Reports a short touch stroke as a tap. The base listener calls OnStroke once a stroke has passed
 * its time and region tests; OnStroke then compares the length with the limit and raises the event
 * with this object as owner.
 */
#include "foundation/utilities/tap_event_listeners.h"

namespace Pellbrook::Utilities {

ENGINE_DEFINE_TYPE(TapEvent, "TapEvent") {
    type.Field("m_Calls", &TapEvent::m_Calls);
}

ENGINE_DEFINE_TYPE(TapEventListeners, "TapEventListeners") {
    type.Field("m_DistanceLimit", &TapEventListeners::m_DistanceLimit);
    type.Field("TapEvent", &TapEventListeners::TapEvent);
}

void TapEvent::Raise(const engine::Object& owner, engine::Vec2 position) {
    RaiseAll(owner, "TapEvent", engine::Value(position), position);
}

void TapEventListeners::OnStroke(engine::Vec2 /*begin*/, engine::Vec2 end, float inches) {
    if (inches < m_DistanceLimit) TapEvent.Raise(*this, end);
}

}  // namespace Pellbrook::Utilities

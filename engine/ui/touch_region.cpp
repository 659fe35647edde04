/*
 * Reports the start of a drag, first to the wired calls with the screen position, then to the code
 * listeners with the whole event.
 */
#include "engine/ui/touch_region.h"

namespace engine::ui {

void TouchRegion::OnBeginDrag(const PointerEventData& event) {
    m_OnBeginDrag.Invoke(*this, "OnBeginDrag", Value(event.position));
    BeginDrag.Raise(event);
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::TouchRegion, "TouchRegion") {
    type.Field("m_OnBeginDrag", &engine::ui::TouchRegion::m_OnBeginDrag);
}

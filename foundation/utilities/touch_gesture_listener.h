#pragma once
// TouchGestureListener: the touch handling the tap and swipe listeners share.
//
// Each frame, only while a finger touches the screen, it reads the last touch
// of the touch list (with two fingers down the later one is followed and the
// earlier ignored):
// - when that touch begins it records the position and the real time;
// - when it ends, and real time is still below the begin time + m_Timeout
//   and the region (when m_TouchRegionRect is set) contains the begin
//   position, the stroke goes to OnStroke with the straight distance between
//   begin and end in inches (pixels / the screen's dpi).
// Other phases are ignored. A touch that ends without a begin of its own is
// judged against the previous begin.
//
// The region's screen rectangle (Helper::RectTransformToScreenSpace) is
// computed when the listener starts; UpdateTouchPos recomputes it after a
// change of layout (it does nothing without a region).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"

namespace engine::ui {
class RectTransform;
}

namespace Pellbrook::Utilities {

class TouchGestureListener : public engine::Behaviour {
    ENGINE_TYPE(TouchGestureListener, engine::Behaviour)
public:
    static constexpr float kDefaultTimeout = 0.5f;

    // Seconds of real time.
    float m_Timeout = kDefaultTimeout;
    // Optional: strokes count only when they begin inside it.
    engine::Ref<engine::ui::RectTransform> m_TouchRegionRect;

    void UpdateTouchPos();

protected:
    void OnStart() override;
    void OnUpdate() override;

    virtual void OnStroke(engine::Vec2 begin, engine::Vec2 end, float inches) = 0;

private:
    bool InRegion(engine::Vec2 point) const;

    engine::Vec2 _beginPosition;
    double _beginTime = 0;
    engine::Rect _touchRegion;
};

}  // namespace Pellbrook::Utilities

/*
 * Captures a rectangle's layout as plain values and writes them onto another rectangle. Capturing
 * overwrites the whole record, while applying leaves it unchanged, so one record can serve several
 * targets. Position, size, anchors and pivot come from the rectangle itself, rotation and scale
 * from its transform.
 */
#include "ui/widgets/rect_transform_data.h"

#include "engine/core/transform.h"
#include "engine/math/quat.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(RectTransformData, "RectTransformData") {
    type.Field("m_AnchoredPosition", &RectTransformData::m_AnchoredPosition);
    type.Field("m_SizeDelta", &RectTransformData::m_SizeDelta);
    type.Field("m_AnchorMin", &RectTransformData::m_AnchorMin);
    type.Field("m_AnchorMax", &RectTransformData::m_AnchorMax);
    type.Field("m_Pivot", &RectTransformData::m_Pivot);
    type.Field("m_Rotation", &RectTransformData::m_Rotation);
    type.Field("m_Scale", &RectTransformData::m_Scale);
    type.Field("_rectToCopyFrom", &RectTransformData::_rectToCopyFrom);
}

RectTransformData RectTransformData::CopyFromProvidedRect(const engine::ui::RectTransform& rect) {
    m_AnchoredPosition = rect.AnchoredPosition();
    m_SizeDelta = rect.SizeDelta();
    m_AnchorMin = rect.AnchorMin();
    m_AnchorMax = rect.AnchorMax();
    m_Pivot = rect.Pivot();
    m_Rotation = rect.transform().LocalEulerAngles();
    m_Scale = rect.transform().LocalScale();
    // From here on the record stands on its own values and no longer refers to the source
    // rectangle.
    _rectToCopyFrom = nullptr;
    return *this;
}

void RectTransformData::SetToRectTransform(engine::ui::RectTransform& target) const {
    target.SetAnchoredPosition(m_AnchoredPosition);
    target.SetAnchorMin(m_AnchorMin);
    target.SetAnchorMax(m_AnchorMax);
    target.SetPivot(m_Pivot);
    target.SetSizeDelta(m_SizeDelta);
    // The record holds Euler angles but the transform takes a quaternion. A turn of -10 degrees
    // captured as 350 gives the same orientation here.
    target.transform().SetLocalRotation(engine::Quat::Euler(m_Rotation));
    target.transform().SetLocalScale(m_Scale);
}

}  // namespace Corvale::UI

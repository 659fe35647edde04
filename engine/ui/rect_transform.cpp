/*
 * Keeps the layout fields and the Transform's local x, y in agreement. _placedLocal remembers the
 * last x, y written or adopted, and a Transform that differs from it has been moved by other code.
 * Sync turns such a move into the anchored position, Place writes the fields back to the
 * Transform, and PlaceHierarchy repeats that for the rectangles below. Setters that change the
 * rectangle call Sync first, then change the field, then place.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::ui {

// Layout fields -------------------------------------------------------------

void RectTransform::SetAnchorMin(Vec2 anchor) {
    // Must come before the anchor changes: Sync measures a pending move against the anchor
    // reference, which depends on the anchors and pivot.
    Sync();
    m_AnchorMin = anchor;
    PlaceHierarchy();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Sync();
    m_AnchorMax = anchor;
    PlaceHierarchy();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Sync();
    m_Pivot = pivot;
    PlaceHierarchy();
}

Vec2 RectTransform::AnchoredPosition() const {
    // Computes the adopted value without storing it, as this method is const; Sync is what stores
    // it.
    if (MovedOutside()) return XY(transform().LocalPosition()) - AnchorReference();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    m_AnchoredPosition = position;
    _placedLocal = XY(transform().LocalPosition());  // the new position wins over a move
    Place();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Sync();
    m_SizeDelta = sizeDelta;
    PlaceHierarchy();
}

void RectTransform::SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition,
                              Vec2 sizeDelta) {
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_AnchoredPosition = anchoredPosition;
    m_SizeDelta = sizeDelta;
    // Marks the current local position as known, so the Sync inside Place doesn't overwrite the
    // anchored position just given.
    _placedLocal = XY(transform().LocalPosition());
    PlaceHierarchy();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    // Without a parent rectangle the length is 0, so the size delta becomes the whole size. With a
    // parent 400 long and anchors 0.25 to 0.75, a size of 300 gives 300 - 400 x 0.5 = 100.
    const Vec2 parentSize = ParentRect() ? ParentRect()->Size() : Vec2{};
    Vec2 sizeDelta = m_SizeDelta;
    const float anchorSpan = i == 0 ? m_AnchorMax.x - m_AnchorMin.x : m_AnchorMax.y - m_AnchorMin.y;
    const float parentLength = i == 0 ? parentSize.x : parentSize.y;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - parentLength * anchorSpan;
    SetSizeDelta(sizeDelta);
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Scale(m_SizeDelta, m_Pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Scale(m_SizeDelta, Vec2::One() - m_Pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - OffsetMin();
    Sync();
    // The opposite edge stays put. With size delta 100, pivot 0.5 and position 0, moving the
    // minimum from -50 to -30 gives size delta 80 and position 10, so the maximum is still 10 + 40
    // = 50.
    m_SizeDelta -= change;
    m_AnchoredPosition += Scale(change, Vec2::One() - m_Pivot);
    PlaceHierarchy();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    Sync();
    m_SizeDelta += change;
    // Only the pivot's share of the growth moves the position, which holds the minimum edge in
    // place.
    m_AnchoredPosition += Scale(change, m_Pivot);
    PlaceHierarchy();
}

// Geometry ------------------------------------------------------------------

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const {
    // Sizes aren't cached: each call walks up through the parent rectangles.
    const Vec2 parentSize = ParentRect() ? ParentRect()->Size() : Vec2{};
    return Scale(parentSize, m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    // For width 200 and pivot 0.25, x runs from -50 to 150.
    return Rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    return {Vec3{r.XMin(), r.YMin(), 0}, Vec3{r.XMin(), r.YMax(), 0}, Vec3{r.XMax(), r.YMax(), 0},
            Vec3{r.XMax(), r.YMin(), 0}};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    std::array<Vec3, 4> corners = LocalCorners();
    for (Vec3& corner : corners) corner = transform().TransformPoint(corner);
    return corners;
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const Rect parentRect = parent->GetRect();
    // For a parent spanning -200 to 200, anchors 0 to 1 and pivot 0.25 give 0.25, so the reference
    // lies at -100.
    const Vec2 anchor = m_AnchorMin + Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
    return parentRect.Min() + Scale(parentRect.Size(), anchor);
}

// Placement -----------------------------------------------------------------

bool RectTransform::MovedOutside() const {
    // Before the first placement there is nothing to compare with, so the layout fields win over
    // the Transform's position.
    return _placed && XY(transform().LocalPosition()) != _placedLocal;
}

void RectTransform::Sync() {
    if (!MovedOutside()) return;
    m_AnchoredPosition = XY(transform().LocalPosition()) - AnchorReference();
    _placedLocal = XY(transform().LocalPosition());
}

void RectTransform::Place() {
    Sync();
    const Vec2 target = AnchorReference() + m_AnchoredPosition;
    const Vec3 local = transform().LocalPosition();
    // The Transform is written only when x or y really changes.
    if (XY(local) != target) transform().SetLocalPosition(ToVec3(target, local.z));
    _placedLocal = target;
    _placed = true;
}

void RectTransform::PlaceChildren() {
    // A child without a rectangle ends the descent; rectangles below it don't take their size from
    // this one.
    for (Transform* child : transform().Children()) {
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) rect->PlaceHierarchy();
    }
}

// This rectangle goes first, then its children, each of which recurses in the same way.
void RectTransform::PlaceHierarchy() {
    Place();
    PlaceChildren();
}

void RectTransform::AdoptTransform() {
    _placedLocal = XY(transform().LocalPosition());
    _placed = true;
    // The fields are fitted to the Transform here, the reverse of Place, and the children are not
    // re-placed.
    m_AnchoredPosition = _placedLocal - AnchorReference();
}

ENGINE_DEFINE_ENUM(RectAxis, "RectAxis", Horizontal, Vertical)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::RectTransform, "RectTransform") {
    using engine::ui::RectTransform;
    type.Field("m_AnchorMin", &RectTransform::m_AnchorMin);
    type.Field("m_AnchorMax", &RectTransform::m_AnchorMax);
    type.Field("m_Pivot", &RectTransform::m_Pivot);
    type.Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition);
    type.Field("m_SizeDelta", &RectTransform::m_SizeDelta);
}

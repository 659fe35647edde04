/*
 * Supplies the child selection and placement that layout groups share, and the arithmetic of rows
 * and columns. ArrangeAlong measures the children, shares out spare space, then hands each an
 * offset and size through PlaceChild; PreferredAlong measures the same way but moves nothing. At,
 * On and Across let one routine serve both directions. The group's own rectangle must have its
 * final size before ArrangeAlong runs.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/layout_element.h"

namespace engine::ui {
namespace {

// Returns a reference so that ArrangeAlong can write one axis of a vector.
float& At(Vec2& v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}
float On(Vec2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}
RectAxis Across(RectAxis axis) {
    return axis == RectAxis::Horizontal ? RectAxis::Vertical : RectAxis::Horizontal;
}

}  // namespace

float RectOffset::Total(RectAxis axis) const {
    return static_cast<float>(axis == RectAxis::Horizontal ? m_Left + m_Right : m_Top + m_Bottom);
}

float RectOffset::Start(RectAxis axis) const {
    return static_cast<float>(axis == RectAxis::Horizontal ? m_Left : m_Top);
}

// LayoutGroup ---------------------------------------------------------------

void LayoutGroup::Rebuild() {
    // Runs the whole pass from this object instead of Arrange alone, so nested rectangles and
    // groups follow.
    if (auto* rect = GetComponent<RectTransform>()) RebuildLayout(*rect);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        // A skipped child takes no cell and no spacing, so the others close up.
        if (!object.ActiveInHierarchy() || IgnoresLayout(object)) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vec2 offset, Vec2 size) {
    const Vec2 pivot = child.Pivot();
    // offset runs right and down from the parent's top-left corner to the child's, while anchored
    // y points up and refers to the pivot. Offset (10, 20), size (100, 50) and a centred pivot
    // give (10 + 50, -(20 + 25)) = (60, -45).
    const Vec2 anchored{offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)};
    child.SetLayout({0, 1}, {0, 1}, anchored, size);
}

// Horizontal and vertical ---------------------------------------------------

bool HorizontalOrVerticalLayoutGroup::Controls(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? m_ChildControlWidth : m_ChildControlHeight;
}

bool HorizontalOrVerticalLayoutGroup::ForcesExpand(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, RectAxis axis) const {
    // A child that is not controlled counts with the size it has now. The ui:: reaches the free
    // function past the member of the same name.
    return Controls(axis) ? ui::PreferredSize(child.gameObject(), axis) : On(child.Size(), axis);
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const {
    std::vector<RectTransform*> children = LayoutChildren();
    if (m_ReverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(RectAxis fill) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const std::vector<RectTransform*> children = Ordered();
    if (children.empty()) return;
    const RectAxis across = Across(fill);
    const Vec2 size = rect->Size();
    const float innerFill = On(size, fill) - m_Padding.Total(fill);
    const float innerAcross = On(size, across) - m_Padding.Total(across);
    const Vec2 alignment = AnchorFractions(m_ChildAlignment);
    const size_t n = children.size();
    // n is at least 1 after the check above; an unsigned n - 1 would wrap at 0.
    const float spacing = m_Spacing * static_cast<float>(n - 1);

    // cells is the room allotted to each child, sizes what the child itself gets. They differ when
    // room is expanded but the child's size is not controlled.
    std::vector<float> cells(n);
    std::vector<float> sizes(n);
    std::vector<float> flexible(n);
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = ChildSize(*children[i], fill);
        flexible[i] = Controls(fill) ? FlexibleSize(children[i]->gameObject(), fill) : 0;
        // Forced expansion gives a weight of at least 1, and a larger flexible size still counts
        // for more.
        if (ForcesExpand(fill)) flexible[i] = std::max(flexible[i], 1.0f);
    }
    cells = sizes;
    const float leftover = innerFill - std::accumulate(sizes.begin(), sizes.end(), 0.0f) - spacing;
    const float totalFlexible = std::accumulate(flexible.begin(), flexible.end(), 0.0f);
    // Inner 400, two children of 100 and spacing 20 leave 180; weights 1 and 2 add 60 and 120,
    // making cells of 160 and 220. With too little room nothing shrinks, and the children
    // overflow.
    if (leftover > 0 && totalFlexible > 0) {
        for (size_t i = 0; i < n; ++i) cells[i] += leftover * flexible[i] / totalFlexible;
    }
    if (Controls(fill)) sizes = cells;

    const float used = std::accumulate(cells.begin(), cells.end(), 0.0f) + spacing;
    // Once spare space has been shared out this is about 0. Otherwise the alignment splits what is
    // left, and an overflow of 40 at 0.5 starts at -20.
    float position = (innerFill - used) * On(alignment, fill);
    for (size_t i = 0; i < n; ++i) {
        RectTransform& child = *children[i];
        const GameObject& object = child.gameObject();
        float acrossSize = On(child.Size(), across);
        // A controlled child fills the inner extent if it is forced or flexible; otherwise it
        // takes its preferred size, even one larger than the inner extent.
        if (Controls(across)) {
            acrossSize = ForcesExpand(across) || FlexibleSize(object, across) > 0
                             ? innerAcross
                             : ui::PreferredSize(object, across);
        }
        Vec2 offset;
        Vec2 childSize;
        // The last term aligns a child inside a larger cell: 100 in a cell of 160 at 0.5 moves by
        // 30.
        At(offset, fill) =
            m_Padding.Start(fill) + position + (cells[i] - sizes[i]) * On(alignment, fill);
        At(offset, across) =
            m_Padding.Start(across) + (innerAcross - acrossSize) * On(alignment, across);
        At(childSize, fill) = sizes[i];
        At(childSize, across) = acrossSize;
        PlaceChild(child, offset, childSize);
        // Steps by the cell, not the child, so expanded room stays between children.
        position += cells[i] + m_Spacing;
    }
}

float HorizontalOrVerticalLayoutGroup::PreferredAlong(RectAxis fill, RectAxis axis) const {
    // Reversal is not needed here, as a sum and a maximum do not depend on order.
    const std::vector<RectTransform*> children = LayoutChildren();
    float size = 0;
    for (const RectTransform* child : children) {
        const float childSize = ChildSize(*child, axis);
        // Sizes add up along the fill axis and the largest counts across it: a row of 100x30 and
        // 50x40 with spacing 10 and no padding prefers 160x40.
        size = axis == fill ? size + childSize : std::max(size, childSize);
    }
    // Without the empty check the unsigned size() - 1 would wrap to a huge value. An empty group
    // prefers just its padding.
    if (axis == fill && !children.empty()) {
        size += m_Spacing * static_cast<float>(children.size() - 1);
    }
    return size + m_Padding.Total(axis);
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::RectOffset, "RectOffset") {
    using engine::ui::RectOffset;
    type.Field("m_Left", &RectOffset::m_Left);
    type.Field("m_Right", &RectOffset::m_Right);
    type.Field("m_Top", &RectOffset::m_Top);
    type.Field("m_Bottom", &RectOffset::m_Bottom);
}

ENGINE_DEFINE_TYPE(engine::ui::LayoutGroup, "LayoutGroup") {
    using engine::ui::LayoutGroup;
    type.Field("m_Padding", &LayoutGroup::m_Padding);
    type.Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
}

ENGINE_DEFINE_TYPE(engine::ui::HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup") {
    using engine::ui::HorizontalOrVerticalLayoutGroup;
    type.Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing);
    type.Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth);
    type.Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight);
    type.Field("m_ChildForceExpandWidth",
               &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth);
    type.Field("m_ChildForceExpandHeight",
               &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight);
    type.Field("m_ReverseArrangement", &HorizontalOrVerticalLayoutGroup::m_ReverseArrangement);
}

// The row and column groups add no fields here; their settings are listed on the shared bases
// above.
ENGINE_DEFINE_TYPE(engine::ui::HorizontalLayoutGroup, "HorizontalLayoutGroup") {}
ENGINE_DEFINE_TYPE(engine::ui::VerticalLayoutGroup, "VerticalLayoutGroup") {}

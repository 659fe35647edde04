#pragma once
// Layout groups place their children's rectangles. They run on demand: the
// canvases' layout pass (before every cast and at the end of every frame, see
// canvas_update.h) and Rebuild. Children are the active children with a
// RectTransform that do not ignore layout, in sibling order. A placed child's
// anchors are set to its parent's top-left corner; its pivot is kept.
//
// Horizontal (vertical alike, with x and y swapped; vertical fills top down):
// 1. Inner box = the group's rectangle minus the padding.
// 2. Along the fill axis each child gets a cell: with "control child size"
//    its preferred size (layout_element.h), else its current size. When the
//    cells and the spacing between them are shorter than the inner box, the
//    rest is shared among the children by their flexible sizes, each counted
//    at least 1 with "force expand". With control child size the child fills
//    its cell; otherwise it keeps its size and sits in the cell by the child
//    alignment.
// 3. Across: with control child size the child is as tall as the inner box
//    under force expand (or a flexible height), else its preferred height;
//    without, it keeps its height. It sits by the child alignment.
// 4. The run of cells starts at the inner box's edge offset by the alignment
//    share of the space left ((inner - used) x 0, 0.5 or 1).
// A group's own preferred size is its padding plus, along the fill axis, its
// children's sizes and spacing, across, the largest child.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct RectOffset {
    ENGINE_RECORD(RectOffset)
    int m_Left = 0;
    int m_Right = 0;
    int m_Top = 0;
    int m_Bottom = 0;

    // Total padding across the axis, and the padding at its start (left, top).
    float Total(RectAxis axis) const;
    float Start(RectAxis axis) const;
};

class LayoutGroup : public Behaviour {
    ENGINE_TYPE(LayoutGroup, Behaviour)
public:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

    // Places the children (this level only).
    virtual void Arrange() {}
    virtual float PreferredSize(RectAxis /*axis*/) const { return 0; }
    // Lays out this group's subtree now: this group, then every group below.
    void Rebuild();

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts the child `offset` from the group's top-left corner (x right, y
    // down) with the given size.
    static void PlaceChild(RectTransform& child, Vec2 offset, Vec2 size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float m_Spacing = 0;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ReverseArrangement = false;

protected:
    void ArrangeAlong(RectAxis fill);
    float PreferredAlong(RectAxis fill, RectAxis axis) const;

private:
    std::vector<RectTransform*> Ordered() const;
    bool Controls(RectAxis axis) const;
    bool ForcesExpand(RectAxis axis) const;
    float ChildSize(const RectTransform& child, RectAxis axis) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void Arrange() override { ArrangeAlong(RectAxis::Horizontal); }
    float PreferredSize(RectAxis axis) const override {
        return PreferredAlong(RectAxis::Horizontal, axis);
    }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void Arrange() override { ArrangeAlong(RectAxis::Vertical); }
    float PreferredSize(RectAxis axis) const override {
        return PreferredAlong(RectAxis::Vertical, axis);
    }
};

}  // namespace engine::ui

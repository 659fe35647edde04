/*
 * Lays children out in equal cells and reports the size such a grid would like. ShapeFor turns a
 * child count and a box into columns and rows; Arrange calls it with the real inner size, then
 * aligns the block and places each child. PreferredSize has no box to fit into, so it uses the
 * fixed constraint or a near-square shape. Arrange reads its own rectangle's size, which must be
 * final by then.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {

// Division rounded up, for a of zero or more and b of at least 1: 7 children in 3 columns need (7
// + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// How many cells of `cell` with `spacing` between them fit in `length`.
int Fitting(float length, float cell, float spacing) {
    // Guards the division below against a zero or negative step.
    if (cell + spacing <= 0) return 1;
    // n cells have n - 1 gaps, so one extra spacing is added to the length: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing an exact fit.
    return std::max(1,
                    static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

GridLayoutGroup::Shape GridLayoutGroup::ShapeFor(int count, Vec2 inner) const {
    // A constraint of zero or less counts as 1, since CeilDiv divides by it.
    const int fixed = std::max(1, m_ConstraintCount);
    const bool rowsFirst = m_StartAxis == RectAxis::Horizontal;
    int columns = 1;
    int rows = 1;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
    } else if (rowsFirst) {
        columns = Fitting(inner.x, m_CellSize.x, m_Spacing.x);
        rows = CeilDiv(count, columns);
    } else {
        rows = Fitting(inner.y, m_CellSize.y, m_Spacing.y);
        columns = CeilDiv(count, rows);
    }
    // Trims a line that the children cannot fill: if 5 columns fit but there are 3 children, the
    // grid is 3 wide, and alignment works with that width.
    if (rowsFirst) {
        columns = std::min(columns, count);
    } else {
        rows = std::min(rows, count);
    }
    return {std::max(1, columns), std::max(1, rows)};
}

void GridLayoutGroup::Arrange() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const Vec2 size = rect->Size();
    const Vec2 inner{size.x - m_Padding.Total(RectAxis::Horizontal),
                     size.y - m_Padding.Total(RectAxis::Vertical)};
    const Shape shape = ShapeFor(count, inner);
    const Vec2 used{static_cast<float>(shape.columns) * m_CellSize.x +
                        static_cast<float>(shape.columns - 1) * m_Spacing.x,
                    static_cast<float>(shape.rows) * m_CellSize.y +
                        static_cast<float>(shape.rows - 1) * m_Spacing.y};
    const Vec2 alignment = AnchorFractions(m_ChildAlignment);
    // The fraction is the share of free space put before the grid. When the grid is too big the
    // space is negative: 320 in 300 at 0.5 starts 10 before the inner box.
    const Vec2 start{m_Padding.Start(RectAxis::Horizontal) + (inner.x - used.x) * alignment.x,
                     m_Padding.Start(RectAxis::Vertical) + (inner.y - used.y) * alignment.y};
    const bool fromRight =
        m_StartCorner == GridCorner::UpperRight || m_StartCorner == GridCorner::LowerRight;
    const bool fromBottom =
        m_StartCorner == GridCorner::LowerLeft || m_StartCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 2 rows, child 4 lands in column 1, row 1 when rows fill first, and in
        // column 2, row 0 when columns do.
        int column = m_StartAxis == RectAxis::Horizontal ? i % shape.columns : i / shape.rows;
        int row = m_StartAxis == RectAxis::Horizontal ? i / shape.columns : i % shape.rows;
        // Mirrors the index, so column 0 of 3 becomes column 2 and an unfilled last row leaves its
        // gap on the left.
        if (fromRight) column = shape.columns - 1 - column;
        if (fromBottom) row = shape.rows - 1 - row;
        const Vec2 offset{start.x + static_cast<float>(column) * (m_CellSize.x + m_Spacing.x),
                          start.y + static_cast<float>(row) * (m_CellSize.y + m_Spacing.y)};
        PlaceChild(*children[static_cast<size_t>(i)], offset, m_CellSize);
    }
}

float GridLayoutGroup::PreferredSize(RectAxis axis) const {
    const int count = static_cast<int>(LayoutChildren().size());
    const float padding = m_Padding.Total(axis);
    // Also keeps side below from being 0, which CeilDiv would divide by.
    if (count == 0) return padding;
    // Flexible grids prefer a square.
    Shape shape{};
    if (m_Constraint == GridConstraint::Flexible) {
        // 5 children give a side of 3, so 3 columns and 2 rows.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        shape = {side, CeilDiv(count, side)};
    } else {
        // An empty box will do, because the fixed constraints do not read it.
        shape = ShapeFor(count, {});
    }
    return axis == RectAxis::Horizontal
               ? padding + static_cast<float>(shape.columns) * m_CellSize.x +
                     static_cast<float>(shape.columns - 1) * m_Spacing.x
               : padding + static_cast<float>(shape.rows) * m_CellSize.y +
                     static_cast<float>(shape.rows - 1) * m_Spacing.y;
}

ENGINE_DEFINE_ENUM(GridCorner, "GridCorner", UpperLeft, UpperRight, LowerLeft, LowerRight)
ENGINE_DEFINE_ENUM(GridConstraint, "GridConstraint", Flexible, FixedColumnCount, FixedRowCount)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::GridLayoutGroup, "GridLayoutGroup") {
    using engine::ui::GridLayoutGroup;
    type.Field("m_CellSize", &GridLayoutGroup::m_CellSize);
    type.Field("m_Spacing", &GridLayoutGroup::m_Spacing);
    type.Field("m_StartCorner", &GridLayoutGroup::m_StartCorner);
    type.Field("m_StartAxis", &GridLayoutGroup::m_StartAxis);
    type.Field("m_Constraint", &GridLayoutGroup::m_Constraint);
    type.Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
}

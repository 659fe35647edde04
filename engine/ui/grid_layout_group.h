#pragma once
// GridLayoutGroup: children in cells of m_CellSize, m_Spacing apart, filled
// from m_StartCorner along m_StartAxis (rows first for Horizontal).
// Columns: the fixed count (FixedColumnCount), enough rows' worth for the
// fixed row count (FixedRowCount), or as many as fit the inner width
// (Flexible, at least 1; for a vertical start axis, as many rows as fit the
// inner height). Only the rows and columns in use count for the grid's size,
// and the whole grid sits in the inner box by the child alignment. Every child
// is sized to the cell.
#include "engine/core/enum_info.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENGINE_ENUM(GridCorner)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM(GridConstraint)

class GridLayoutGroup final : public LayoutGroup {
    ENGINE_TYPE(GridLayoutGroup, LayoutGroup)
public:
    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing;
    GridCorner m_StartCorner = GridCorner::UpperLeft;
    RectAxis m_StartAxis = RectAxis::Horizontal;
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;

    void Arrange() override;
    float PreferredSize(RectAxis axis) const override;

private:
    struct Shape {
        int columns;
        int rows;
    };
    // Columns and rows in use for `count` children in a box of `inner` size.
    Shape ShapeFor(int count, Vec2 inner) const;
};

}  // namespace engine::ui

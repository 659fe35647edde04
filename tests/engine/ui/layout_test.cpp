// Layout groups: where they put their children.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text/text.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testsupport::UiScene;

// A child's rectangle in its parent's rectangle space, whose lower-left
// corner is (0, 0) here.
Rect InParent(const RectTransform& child) {
    // The child's local position plus its own rectangle's corner gives its lower-left corner
    // relative to the parent's origin; subtracting the parent rectangle's corner measures it from
    // the parent's lower-left instead. With a parent rectangle starting at x = -200, a local x of
    // -165 and an own x of -25, the result is -165 - 25 + 200 = 10. Rotation and scale are not
    // taken into account, and the child must have a parent rectangle.
    const Vec3 local = child.transform().LocalPosition();
    const Rect own = child.GetRect();
    const Rect parent = child.ParentRect()->GetRect();
    return Rect{local.x + own.x - parent.x, local.y + own.y - parent.y, own.width, own.height};
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + ")";
}

// Compares by index, so both lists must be in the same order. A size mismatch ends this function
// before any element is read, but the calling test carries on after it.
void ExpectRects(const std::vector<RectTransform*>& children, const std::vector<Rect>& expected) {
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect actual = InParent(*children[i]);
        // The tolerance absorbs float rounding in expectations built from thirds, such as those
        // using kShare.
        const bool near = std::abs(actual.x - expected[i].x) < 0.01f &&
                          std::abs(actual.y - expected[i].y) < 0.01f &&
                          std::abs(actual.width - expected[i].width) < 0.01f &&
                          std::abs(actual.height - expected[i].height) < 0.01f;
        // A non-fatal check, so one run reports every misplaced child along with its index and
        // both rectangles.
        EXPECT_TRUE(near) << "child " << i << ": " << Describe(actual) << " vs "
                          << Describe(expected[i]);
    }
}

// The pointers here do not own anything; they refer to objects created through `scene` and are
// useful only while it lives. Make appends to `children`, so a second call on the same instance
// would mix two groups' children in one list.
struct LayoutScene {
    UiScene scene;
    GameObject* group = nullptr;
    std::vector<RectTransform*> children;

    // A group rectangle of `size` under a canvas, with children of the given
    // sizes, each with a layout element preferring that size.
    template <typename G>
    G& Make(Vec2 size, const std::vector<Vec2>& childSizes) {
        GameObject& canvas = scene.MakeCanvas("Canvas");
        // The group sits away from the canvas corner, which does not show in the expected values
        // because InParent measures from the group's own corner.
        group = &scene.MakeBox("Group", canvas.transform(), {100, 100, size.x, size.y});
        G& layout = group->AddComponent<G>();
        for (size_t i = 0; i < childSizes.size(); ++i) {
            GameObject& child = scene.MakeBox("Child" + std::to_string(i), group->transform(),
                                              {0, 0, childSizes[i].x, childSizes[i].y});
            // The callback captures `i` and `childSizes` by reference, so it relies on being run
            // before the loop moves on.
            child.AddComponent<LayoutElement>([&](LayoutElement& e) {
                e.m_PreferredWidth = childSizes[i].x;
                e.m_PreferredHeight = childSizes[i].y;
            });
            children.push_back(child.GetComponent<RectTransform>());
        }
        return layout;
    }
};

struct HorizontalCase {
    const char* name;
    // Receives the scene as well as the group, so that a case can also alter the children or drop
    // some from the list to be checked.
    std::function<void(HorizontalLayoutGroup&, LayoutScene&)> setup;
    std::vector<Rect> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HorizontalCase. Failures then show the case name instead of the struct's raw bytes.
void PrintTo(const HorizontalCase& c, std::ostream* os) {
    *os << c.name;
}

class Horizontal : public ::testing::TestWithParam<HorizontalCase> {};

// A 400 x 100 group with padding left 10, right 10, top 5, bottom 5,
// spacing 10 and children 50 x 20, 80 x 30, 60 x 40.
TEST_P(Horizontal, PlacesChildrenAsDocumented) {
    LayoutScene s;
    auto& group = s.Make<HorizontalLayoutGroup>({400, 100}, {{50, 20}, {80, 30}, {60, 40}});
    // The order is left, right, top, bottom, which leaves an inner area of 380 x 90.
    group.m_Padding = RectOffset{10, 10, 5, 5};
    group.m_Spacing = 10;
    // With force-expand off, the 170 units left over in width stay outside the children, where
    // alignment can distribute them. Cases that want the children to share them switch it back on.
    group.m_ChildForceExpandWidth = false;
    group.m_ChildForceExpandHeight = false;
    // Runs after the common settings so that a case can override them, and before the frame so
    // that the layout sees the final values.
    GetParam().setup(group, s);
    s.scene.test().Frame();
    ExpectRects(s.children, GetParam().expected);
}

constexpr float kShare = 170.0f / 3;  // 380 inner - 190 children - 20 spacing, three ways

// The first case changes nothing and gives the baseline: x runs 10, 10 + 50 + 10 = 70, 70 + 80 +
// 10 = 160, and y is the inner top, 95, minus each height. The last argument turns each case name
// into a test name suffix, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ui, Horizontal,
    ::testing::Values(
        HorizontalCase{"UpperLeft",
                       [](HorizontalLayoutGroup&, LayoutScene&) {},
                       {{10, 75, 50, 20}, {70, 65, 80, 30}, {160, 55, 60, 40}}},
        HorizontalCase{"MiddleCenter",
                       [](HorizontalLayoutGroup& g, LayoutScene&) {
                           // The children and spacing take 210 of the 380 inner width, so the row
                           // starts at 10 + 170 / 2 = 95. Vertically each child is centred by
                           // itself: the first sits at 5 + (90 - 20) / 2 = 40.
                           g.m_ChildAlignment = TextAnchor::MiddleCenter;
                       },
                       {{95, 40, 50, 20}, {155, 35, 80, 30}, {245, 30, 60, 40}}},
        HorizontalCase{"LowerRight",
                       [](HorizontalLayoutGroup& g, LayoutScene&) {
                           // The whole leftover goes to the left of the row, which starts at 10 +
                           // 170 = 180, and every child rests on the bottom padding at y = 5.
                           g.m_ChildAlignment = TextAnchor::LowerRight;
                       },
                       {{180, 5, 50, 20}, {240, 5, 80, 30}, {330, 5, 60, 40}}},
        HorizontalCase{"ControlSizeForceExpand",
                       [](HorizontalLayoutGroup& g, LayoutScene&) {
                           g.m_ChildControlWidth = true;
                           g.m_ChildControlHeight = true;
                           // Each child gets its preferred width plus an equal third of the
                           // leftover, so the three widths and two gaps fill the 380 exactly.
                           // Across the row, each is stretched to the inner height of 90.
                           g.m_ChildForceExpandWidth = true;
                           g.m_ChildForceExpandHeight = true;
                       },
                       {{10, 5, 50 + kShare, 90},
                        {20 + 50 + kShare, 5, 80 + kShare, 90},
                        {30 + 130 + 2 * kShare, 5, 60 + kShare, 90}}},
        HorizontalCase{"ControlSizeFlexibleTakesTheRest",
                       [](HorizontalLayoutGroup& g, LayoutScene& s) {
                           g.m_ChildControlWidth = true;
                           g.m_ChildControlHeight = true;
                           // Only the middle child is flexible, so it takes all of the leftover:
                           // 80 + 170 = 250. The third child is pushed to 70 + 250 + 10 = 330.
                           s.children[1]->GetComponent<LayoutElement>()->m_FlexibleWidth = 1;
                       },
                       {{10, 75, 50, 20}, {70, 65, 250, 30}, {330, 55, 60, 40}}},
        HorizontalCase{"ForceExpandWithoutControlSpreadsCells",
                       [](HorizontalLayoutGroup& g, LayoutScene&) {
                           // The cells grow by kShare but the children keep their sizes, each
                           // centred in its own cell. That puts the first child kShare / 2 past
                           // the padding, and every later one a further whole kShare along.
                           g.m_ChildForceExpandWidth = true;
                           g.m_ChildAlignment = TextAnchor::UpperCenter;
                       },
                       {{10 + kShare / 2, 75, 50, 20},
                        {20 + 50 + kShare * 1.5f, 65, 80, 30},
                        {30 + 130 + kShare * 2.5f, 55, 60, 40}}},
        HorizontalCase{
            "Reversed",
            [](HorizontalLayoutGroup& g, LayoutScene&) { g.m_ReverseArrangement = true; },
            {{170, 75, 50, 20}, {80, 65, 80, 30}, {10, 55, 60, 40}}},
        HorizontalCase{"IgnoredAndInactiveChildrenAreSkipped",
                       [](HorizontalLayoutGroup&, LayoutScene& s) {
                           // Both lookups use the original indices, so they must come before the
                           // list is trimmed. Only the middle child is left to check, and it
                           // starts at the left padding with no gap kept for the skipped ones.
                           s.children[0]->GetComponent<LayoutElement>()->m_IgnoreLayout = true;
                           s.children[2]->gameObject().SetActive(false);
                           s.children.erase(s.children.begin());
                           s.children.pop_back();
                       },
                       {{10, 65, 80, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vertical, FillsFromTheTop) {
    LayoutScene s;
    auto& group = s.Make<VerticalLayoutGroup>({100, 300}, {{50, 20}, {80, 30}});
    // Top padding of 10 puts the first child at 300 - 10 - 20 = 270, and the second at 270 - 4 -
    // 30 = 236.
    group.m_Padding = RectOffset{5, 5, 10, 0};
    group.m_Spacing = 4;
    group.m_ChildForceExpandHeight = false;
    group.m_ChildControlWidth = true;
    s.scene.test().Frame();
    // Width controlled and force-expanded across: the inner width, 90.
    ExpectRects(s.children, {{5, 270, 90, 20}, {5, 236, 90, 30}});
    // Along the group's own axis the preferred size adds up children, spacing and padding, giving
    // 64. Across it, only the widest child counts, plus the padding, giving 90.
    EXPECT_FLOAT_EQ(group.PreferredSize(RectAxis::Vertical), 10 + 20 + 4 + 30);
    EXPECT_FLOAT_EQ(group.PreferredSize(RectAxis::Horizontal), 10 + 80);
}

TEST(Layout, TextsAndNestedGroupsGiveTheirPreferredSizes) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& row = scene.MakeBox("Row", canvas.transform(), {0, 0, 500, 100});
    auto& outer = row.AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.m_ChildControlWidth = true;
        g.m_ChildControlHeight = true;
        g.m_ChildForceExpandWidth = false;
        g.m_ChildForceExpandHeight = false;
    });
    GameObject& label = scene.MakeBox("Label", row.transform(), {0, 0, 1, 1});
    label.AddComponent<Text>([](Text& t) {
        // The tags must not count towards the width: the expected 40 covers only the four visible
        // letters.
        t.m_Text = "<b>abcd</b>";
        t.m_FontSize = 20;
    });
    GameObject& inner = scene.MakeBox("Inner", row.transform(), {0, 0, 1, 1});
    // The inner group has no LayoutElement, so its width of 2 + 30 + 5 + 30 + 2 = 69 has to come
    // from its own children. It is given exactly that size, which leaves nothing to expand into.
    inner.AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.m_Padding = RectOffset{2, 2, 0, 0};
        g.m_Spacing = 5;
        g.m_ChildControlWidth = true;
        g.m_ChildControlHeight = true;
    });
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 2; ++i) {
        GameObject& cell = scene.MakeBox("Cell", inner.transform(), {0, 0, 1, 1});
        cell.AddComponent<LayoutElement>([](LayoutElement& e) {
            e.m_PreferredWidth = 30;
            e.m_PreferredHeight = 12;
        });
        cells.push_back(cell.GetComponent<RectTransform>());
    }
    // Lays out directly, without running a frame. The 1 x 1 starting boxes make it plain that the
    // sizes checked below come from this call, including those of the cells one level down.
    outer.Rebuild();
    // The label: 4 characters x 0.5 x 20 wide, 1.2 x 20 tall; the inner
    // group: its padding, cells and spacing.
    ExpectRects({label.GetComponent<RectTransform>(), inner.GetComponent<RectTransform>()},
                {{0, 76, 40, 24}, {40, 88, 69, 12}});
    // The inner group placed its own cells inside its new size.
    ExpectRects(cells, {{2, 0, 30, 12}, {37, 0, 30, 12}});
}

struct GridCase {
    // Doubles as the test name suffix, so it must be unique within the suite and contain only
    // characters valid in a test name.
    const char* name;
    std::function<void(GridLayoutGroup&)> setup;
    std::vector<Vec2> cornersFromTopLeft;  // each cell's top-left, y down from the top
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class Grid : public ::testing::TestWithParam<GridCase> {};

// A 350 x 300 grid of 100 x 50 cells, 10 apart, five children.
TEST_P(Grid, FillsCellsAsDocumented) {
    LayoutScene s;
    // The children prefer 1 x 1, while the expected rectangles are all 100 x 50, so the test fails
    // if the grid takes sizes from its children instead of from the cell size.
    auto& grid = s.Make<GridLayoutGroup>({350, 300}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    grid.m_CellSize = {100, 50};
    grid.m_Spacing = {10, 10};
    GetParam().setup(grid);
    s.scene.test().Frame();
    std::vector<Rect> expected;
    for (Vec2 corner : GetParam().cornersFromTopLeft) {
        // Flips the y axis: the case tables measure down to a cell's top edge, InParent up to its
        // bottom edge. A corner at y = 60 becomes 300 - 60 - 50 = 190.
        expected.push_back(Rect{corner.x, 300 - corner.y - 50, 100, 50});
    }
    ExpectRects(s.children, expected);
}

// In the first case the column count follows from the width: three columns need 320 of the 350,
// while four would need 430, so the fourth child starts the second row.
INSTANTIATE_TEST_SUITE_P(
    Ui, Grid,
    ::testing::Values(GridCase{"FlexibleRowsFirst",
                               [](GridLayoutGroup&) {},
                               {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
                      GridCase{"FixedTwoColumnsFromLowerRight",
                               [](GridLayoutGroup& g) {
                                   g.m_Constraint = GridConstraint::FixedColumnCount;
                                   // Filling starts at the block's lower right and runs left, then
                                   // up. Five children in two columns make three rows, so the
                                   // first lands at y = 120 and the last is alone in the top row.
                                   // The block itself still sits at the group's top left.
                                   g.m_StartCorner = GridCorner::LowerRight;
                               },
                               {{110, 120}, {0, 120}, {110, 60}, {0, 60}, {110, 0}}},
                      GridCase{"ColumnsFirst",
                               [](GridLayoutGroup& g) {
                                   // Children run down a column of two before moving right, so the
                                   // second child is at (0, 60) and the third at (110, 0).
                                   g.m_StartAxis = RectAxis::Vertical;
                                   g.m_Constraint = GridConstraint::FixedRowCount;
                                   g.m_ConstraintCount = 2;
                               },
                               {{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}}},
                      GridCase{"CentredBlock",
                               [](GridLayoutGroup& g) {
                                   g.m_ChildAlignment = TextAnchor::MiddleCenter;
                                   // Padding on the left only, so the block is centred in the
                                   // remaining width rather than the full one: it starts at x =
                                   // 20, where no padding would give (350 - 320) / 2 = 15.
                                   g.m_Padding = RectOffset{10, 0, 0, 0};
                               },
                               // 3 columns fit in 340: block 320 x 110, offset (10 + 10, 95).
                               {{20, 95}, {130, 95}, {240, 95}, {20, 155}, {130, 155}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::ui

// The debugging aids: a coloured cube and a circle shown for one frame.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {
namespace {

// Checks the two debugging helpers by looking at the objects they leave in the world: a cube with
// its transform, mesh and material, and a circle made of a line renderer. The cube is returned to
// the caller, while the circle is found by name and must be gone after one frame.
TEST(DebugAids, ACubeIsPlacedScaledAndColoured) {
    engine::testing::TestWorld test;
    engine::GameObject& parent = test.Create("Parent");
    parent.transform().SetPosition({0, 5, 0});
    engine::GameObject* cube = Helper::CreateDebugCube({1, 2, 3}, {0.5f, 0.5f, 0.5f},
                                                       engine::Color::Red(), &parent.transform());
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->transform().Parent(), &parent.transform());
    // The position is in world space: under a parent at y 5, a world y of 2 means a local y of -3.
    EXPECT_EQ(cube->transform().Position(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(cube->transform().LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(cube->GetComponent<engine::MeshFilter>()->m_MeshId, "Cube");
    engine::Material* material = cube->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetColor("_Color"), engine::Color::Red());
    // Each cube keeps its own colour.
    engine::GameObject* blue = Helper::CreateDebugCube({}, {1, 1, 1}, engine::Color::Blue());
    EXPECT_EQ(blue->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor("_Color"),
              engine::Color::Blue());
    // Read again after the blue cube was made: a material shared between cubes would now be blue
    // here.
    EXPECT_EQ(material->GetColor("_Color"), engine::Color::Red());
}

TEST(DebugAids, ACircleOfThirtySegmentsLastsOneFrame) {
    engine::testing::TestWorld test;
    Helper::DrawDebugCircle({1, 2, 3}, 2, engine::Color::Green());
    engine::GameObject* circle = test.world().Find("DebugCircle");
    ASSERT_NE(circle, nullptr);
    const auto* line = circle->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->m_Loop);
    // The loop flag joins the last point to the first, so 30 points give 30 segments without a
    // repeated end point.
    ASSERT_EQ(line->PositionCount(), 30);
    for (int i = 0; i < 30; ++i) {
        const engine::Vec3 p = line->GetPosition(i);
        // Every point keeps the centre's height, so the circle lies flat in the XZ plane, at
        // radius 2 from the centre.
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_NEAR(engine::Distance(p, {1, 2, 3}), 2, 1e-4f);
    }
    EXPECT_EQ(line->m_StartColor, engine::Color::Green());
    test.Frame();
    EXPECT_EQ(test.world().Find("DebugCircle"), nullptr);
}

}  // namespace
}  // namespace Pellbrook::Utilities

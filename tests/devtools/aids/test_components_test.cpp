// The hand-placed test components: the line angle check, the seeded chance
// line and the empty studio component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/test_components/characetr_studio.h"
#include "devtools/test_components/line_test.h"
#include "devtools/test_components/test.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/seeded_random.h"

namespace {

using engine::Vec3;
using engine::testing::TestWorld;

// The world is declared first because the initializers below create their objects through it.
// Members are built in order of declaration, so moving it down would use it before it exists.
class LineTestScene : public ::testing::Test {
protected:
    TestWorld test;
    engine::LineRenderer& line1 = test.Create("Line1").AddComponent<engine::LineRenderer>();
    engine::LineRenderer& line2 = test.Create("Line2").AddComponent<engine::LineRenderer>();
    engine::Transform& cube = test.Create("Cube").transform();
    LineTest& probe = test.Create("Probe").AddComponent<LineTest>();

    LineTestScene() {
        probe.m_Line1 = &line1;
        probe.m_Line2 = &line2;
        probe.m_Cube = &cube;
    }
};

TEST_F(LineTestScene, TheSignedAngleAndTheCubeFollowTheLinesEveryFrame) {
    struct Case {
        std::vector<Vec3> first;
        std::vector<Vec3> second;
        // The cube's place depends on the first line alone: the unit vector of Cross(d, Up). For d
        // = (0, 0, 2) that is (-1, 0, 0), so the line's length drops out.
        float angle;
        Vec3 cube;
    };
    // d = start - end. In the engine's frame Cross(Forward, Right) is Up.
    const std::vector<Case> cases = {
        {{{0, 0, 1}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}, 90, Vec3(-1, 0, 0)},
        {{{1, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, -90, Vec3(0, 0, 1)},
        {{{0, 0, 0}, {0, 0, -2}}, {{0, 0, 5}, {0, 0, 1}}, 0, Vec3(-1, 0, 0)},
        {{{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {0, 0, 0}}, 180, Vec3(0, 0, -1)},
        // a line along the up axis: the cube goes to the zero point
        {{{0, 2, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}, 90, Vec3(0, 0, 0)},
        // more than two points: the first against the last
        {{{0, 0, 2}, {5, 5, 5}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}, 90, Vec3(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        line1.SetPositions(c.first);
        line2.SetPositions(c.second);
        // The probe reads the lines during the frame, so new positions show in the angle and the
        // cube only after it.
        test.Frame();
        EXPECT_NEAR(probe.Angle(), c.angle, 1e-3);
        EXPECT_NEAR(cube.LocalPosition().x, c.cube.x, 1e-5);
        EXPECT_NEAR(cube.LocalPosition().y, c.cube.y, 1e-5);
        EXPECT_NEAR(cube.LocalPosition().z, c.cube.z, 1e-5);
    }
}

TEST_F(LineTestScene, AnIncompleteSetUpLeavesEverythingAsItWas) {
    line1.SetPositions({{0, 0, 1}, {0, 0, 0}});
    line2.SetPositions({{1, 0, 0}, {0, 0, 0}});
    test.Frame();
    // A known angle of 90 has to stand first, since the checks below look for a value that stays
    // unchanged.
    ASSERT_NEAR(probe.Angle(), 90, 1e-3);
    line2.SetPositions({{1, 0, 0}});
    test.Frame();
    EXPECT_NEAR(probe.Angle(), 90, 1e-3);
    // The lines are now parallel, so a frame that still worked out the angle would give 0. Staying
    // at 90 shows that the missing cube stops the whole update.
    line2.SetPositions({{0, 0, 1}, {0, 0, 0}});
    probe.m_Cube = nullptr;
    test.Frame();
    EXPECT_NEAR(probe.Angle(), 90, 1e-3);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0);
}

// Whether level i passes the level-seeded chance, from the generator itself.
bool Passes(int level, int seed) {
    // A generator of its own for each level makes the result depend on level + seed alone, not on
    // the levels asked before.
    Pellbrook::Utilities::SeededRandom random(level + seed);
    // The chance climbs with the level and then stays flat: level 70 gives 0.5 * 20 / 50 = 0.2,
    // level 99 gives 0.49, and from 100 on it is 0.5.
    const double chance = level >= 100 ? 0.5 : 0.5 * (level - 50) / 50.0;
    // The comparison includes the limit itself, so a draw of 20 passes at level 70. The small
    // addend keeps such a draw passing when the product comes out just under a whole number.
    return random.Next(0, 100) <= chance * 100 + 1e-9;
}

TEST(TestComponent, TheButtonLogsOneMarkPerLevelFrom70To119) {
    TestWorld test;
    auto& component = test.Create("Test").AddComponent<::Test>();
    for (int seed : {8, 0, 31}) {
        SCOPED_TRACE(seed);
        component.m_BaseSeed = seed;
        // Without this the line of the seed before would still be in the log and the count of one
        // would fail.
        test.log().Clear();
        ASSERT_TRUE(component.GetType().Invoke(component, "TestButton"));
        const auto lines = test.log().Texts(engine::LogLevel::Info);
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines.front();
        ASSERT_EQ(line.size(), 100u);
        int passed = 0;
        for (int level = 70; level <= 119; ++level) {
            // A level takes two characters, its mark and a semicolon: level 70 sits at 0 and level
            // 119 at 98, which makes up the 100 characters checked above.
            const size_t at = static_cast<size_t>(2 * (level - 70));
            EXPECT_EQ(line[at], Passes(level, seed) ? '1' : '0') << "level " << level;
            EXPECT_EQ(line[at + 1], ';');
            passed += line[at] == '1';
        }
        // A mix of marks is required, as a line of equal marks would say little about the chance.
        EXPECT_GT(passed, 0);
        EXPECT_LT(passed, 50);
    }
}

TEST(TestComponent, ThePlacedComponentsAreKnownByName) {
    for (const char* name : {"LineTest", "Test", "CharacetrStudio", "GraphDbg", "GraphDbgComponent",
                             "DemoCustomScript", "SliderDemoScript"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
    }
    // Equal field counts show that the studio component adds no registered field to those of
    // Behaviour.
    EXPECT_TRUE(CharacetrStudio::StaticType().Fields().size() ==
                engine::Behaviour::StaticType().Fields().size());
    EXPECT_NE(::Test::StaticType().FindField("m_BaseSeed"), nullptr);
}

}  // namespace

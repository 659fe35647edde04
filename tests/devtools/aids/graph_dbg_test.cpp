// GraphDbg's series: limits and exact sums, the queries with and without a
// name, the segments, and the scene components that feed or clear it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/graphs/demo_custom_script.h"
#include "devtools/graphs/graph_dbg.h"
#include "devtools/graphs/graph_dbg_component.h"
#include "devtools/graphs/slider_demo_script.h"
#include "engine/testing/test_world.h"
#include "engine/ui/slider.h"

namespace {

using engine::Vec3;
using engine::testing::TestWorld;
using ::testing::ElementsAre;
using Arguments = GraphDbg::GraphArguments;

// The series sit behind static calls, so they outlive a test body. Clearing on both sides keeps
// one test's samples from changing the next test's counts, and from becoming the first series that
// the queries without a name read.
class GraphDbgTest : public ::testing::Test {
protected:
    GraphDbgTest() { GraphDbg::Clear(); }
    ~GraphDbgTest() override { GraphDbg::Clear(); }
};

TEST_F(GraphDbgTest, LimitsKeepTheLatestSamplesAndTheirExactSum) {
    struct Case {
        int limit;
        int logged;  // samples 1, 2, ..., logged
        int kept;
    };
    // A limit of zero or below keeps everything: 0 keeps all 2500 and -5 keeps all 7. The pair
    // 2500 and 1999 against 2000 covers both sides of the trimming point.
    const std::vector<Case> cases = {
        {2000, 2500, 2000}, {2000, 1999, 1999}, {3, 10, 3}, {1, 4, 1}, {0, 2500, 2500}, {-5, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " of " + std::to_string(c.logged));
        // The cases share one series name, so samples left from the case before would count
        // towards this one.
        GraphDbg::Clear();
        for (int i = 1; i <= c.logged; ++i) {
            GraphDbg::Log("series", static_cast<float>(i), c.limit, false);
        }
        const GraphDbg::GraphData* graph = GraphDbg::Find("series");
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(GraphDbg::SamplesAmount("series"), c.kept);
        // The values equal their log order, so the ends show which samples were dropped. With
        // limit 3 and 10 logged, 8, 9 and 10 stay: the front is 10 - 3 + 1 = 8, the sum (8 + 10) *
        // 3 / 2 = 27 and the average 9.
        EXPECT_EQ(graph->Samples.front(), static_cast<float>(c.logged - c.kept + 1));
        EXPECT_EQ(graph->Samples.back(), static_cast<float>(c.logged));
        const double first = c.logged - c.kept + 1;
        const double sum = (first + c.logged) * c.kept / 2;
        // Exact equality is fair here: the largest sum, 3126250 for 2500 samples, is a whole
        // number below 2^24, which a float holds without rounding.
        EXPECT_EQ(graph->TotalSum, static_cast<float>(sum));
        EXPECT_FLOAT_EQ(GraphDbg::AverageValue("series"), static_cast<float>(sum / c.kept));
    }
}

TEST_F(GraphDbgTest, EveryLogSetsTheSeriesArguments) {
    GraphDbg::Log("a", 1, 5, true);
    EXPECT_EQ(GraphDbg::GetGraphArguments("a"), (Arguments{5, true}));
    GraphDbg::Log("a", 2, 0, false);
    EXPECT_EQ(GraphDbg::GetGraphArguments("a"), (Arguments{0, false}));
    // Two samples are already there, so this makes ten. The next call adds an eleventh and its
    // limit of 3 cuts the series to three in that single call.
    for (int i = 0; i < 8; ++i) GraphDbg::Log("a", 1, 0, false);
    GraphDbg::Log("a", 1, 3, false);  // a tighter limit trims at once
    EXPECT_EQ(GraphDbg::SamplesAmount("a"), 3);
}

TEST_F(GraphDbgTest, TheShortLogUsesTheDefaultSeriesAndArguments) {
    GraphDbg::Log(4);
    GraphDbg::Log(6);
    EXPECT_EQ(GraphDbg::SamplesAmount(GraphDbg::kDefaultGraphName), 2);
    EXPECT_FLOAT_EQ(GraphDbg::AverageValue(GraphDbg::kDefaultGraphName), 5);
    EXPECT_EQ(GraphDbg::GetGraphArguments(GraphDbg::kDefaultGraphName), (Arguments{2000, false}));
}

TEST_F(GraphDbgTest, WithoutANameQueriesReadTheFirstSeriesAdded) {
    // The names are added against alphabetical order, so reading zeta below shows that the order
    // of adding decides, not the order of the names.
    GraphDbg::Log("zeta", 10, 0, true);
    GraphDbg::Log("alpha", 1, 4, false);
    GraphDbg::Log("alpha", 3, 4, false);
    EXPECT_EQ(GraphDbg::SamplesAmount(), 1);
    EXPECT_FLOAT_EQ(GraphDbg::AverageValue(), 10);
    EXPECT_EQ(GraphDbg::GetGraphArguments(), (Arguments{0, true}));
    // The first series has one sample, and a segment needs two.
    EXPECT_TRUE(GraphDbg::GraphToSegments().empty());
    EXPECT_FLOAT_EQ(GraphDbg::AverageValue("alpha"), 2);
}

TEST_F(GraphDbgTest, MissingTablesAndSeriesGiveZeroEmptyAndDefaults) {
    // The first pass has no table at all. The second has one whose only series carries the
    // arguments 7 and true, which must not show up in the answers for another name.
    for (bool withTable : {false, true}) {
        SCOPED_TRACE(withTable ? "unknown series" : "no table");
        GraphDbg::Clear();
        if (withTable) GraphDbg::Log("other", 3, 7, true);
        EXPECT_EQ(GraphDbg::AverageValue("none"), 0);
        EXPECT_EQ(GraphDbg::SamplesAmount("none"), 0);
        EXPECT_TRUE(GraphDbg::GraphToSegments("none").empty());
        EXPECT_EQ(GraphDbg::GetGraphArguments("none"), (Arguments{2000, false}));
        EXPECT_EQ(GraphDbg::Find("none"), nullptr);
    }
    GraphDbg::Clear();
    EXPECT_EQ(GraphDbg::AverageValue(), 0);
    EXPECT_EQ(GraphDbg::GetGraphArguments(), (Arguments{2000, false}));
}

TEST_F(GraphDbgTest, SegmentsJoinConsecutiveSamples) {
    GraphDbg::Log("one", 5, 0, false);
    EXPECT_TRUE(GraphDbg::GraphToSegments("one").empty());
    // The x of a point is the sample's position in the series. An inner sample ends one segment
    // and starts the next, so it appears twice: three samples give four points.
    for (float v : {2.0f, -1.0f, 4.0f}) GraphDbg::Log("three", v, 0, false);
    EXPECT_THAT(GraphDbg::GraphToSegments("three"),
                ElementsAre(Vec3(0, 2, 0), Vec3(1, -1, 0), Vec3(1, -1, 0), Vec3(2, 4, 0)));
    // Dropped samples leave the segments, which start at x = 0 again.
    GraphDbg::Log("three", 9, 2, false);
    EXPECT_THAT(GraphDbg::GraphToSegments("three"), ElementsAre(Vec3(0, 4, 0), Vec3(1, 9, 0)));
}

TEST_F(GraphDbgTest, AGraphComponentDropsTheTableWhenItStarts) {
    TestWorld test;
    GraphDbg::Log("kept", 1, 0, false);
    auto& holder = test.Create("Graph");
    holder.AddComponent<GraphDbgComponent>().m_GraphName = "kept";
    test.Frame();
    EXPECT_TRUE(GraphDbg::HasTable());  // the naming component does nothing
    // Adding the component clears nothing yet. The table goes when the component starts in the
    // next frame, and the sample logged in between goes with it.
    holder.AddComponent<GraphDbg>();
    GraphDbg::Log("kept", 2, 0, false);  // before its start
    test.Frame();
    EXPECT_FALSE(GraphDbg::HasTable());
    GraphDbg::Log("fresh", 3, 0, false);
    test.Frames(3);  // only the start clears
    EXPECT_EQ(GraphDbg::SamplesAmount(), 1);
    EXPECT_EQ(GraphDbg::Find("kept"), nullptr);
}

TEST_F(GraphDbgTest, TheDemoScriptsFeedTheirSeries) {
    TestWorld test;
    auto& demo = test.Create("Demo").AddComponent<DemoCustomScript>();
    // The script's limit of 100 leaves 51 to 150 of these samples, whose average is (51 + 150) / 2
    // = 100.5.
    for (int i = 1; i <= 150; ++i) demo.AddSample(static_cast<float>(i));
    EXPECT_EQ(GraphDbg::SamplesAmount("CustomGraph"), 100);
    EXPECT_EQ(GraphDbg::GetGraphArguments("CustomGraph"), (Arguments{100, true}));
    EXPECT_FLOAT_EQ(GraphDbg::AverageValue("CustomGraph"), 100.5f);
    // Wired by name, as an editor event would call it.
    EXPECT_TRUE(demo.GetType().Invoke(demo, "AddSample", engine::Value(151.0)));
    EXPECT_EQ(GraphDbg::Find("CustomGraph")->Samples.back(), 151);

    auto& slider = test.Create("Slider").AddComponent<engine::ui::Slider>();
    auto& sliderDemo = test.Create("SliderDemo").AddComponent<SliderDemoScript>();
    slider.SetValue(0.25f);
    sliderDemo.AddSample(engine::Ref<engine::ui::Slider>(&slider));
    EXPECT_FLOAT_EQ(sliderDemo.LastSliderValue(), 0.25f);
    // A null slider logs a warning and leaves the last value at 0.25, which the physics steps
    // below go on sampling.
    sliderDemo.AddSample(nullptr);
    EXPECT_FLOAT_EQ(sliderDemo.LastSliderValue(), 0.25f);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning, "without a slider"));

    // One sample of the kept value per physics step, none per frame.
    test.SetRealDelta(0.02);
    test.Frame();  // the start
    // Counted after the start frame, so the difference covers just the ten frames that follow,
    // with one physics step in each at this delta.
    const int before = GraphDbg::SamplesAmount(GraphDbg::kDefaultGraphName);
    test.Frames(10);
    EXPECT_EQ(GraphDbg::SamplesAmount(GraphDbg::kDefaultGraphName) - before, 10);
    EXPECT_FLOAT_EQ(GraphDbg::AverageValue(GraphDbg::kDefaultGraphName), 0.25f);
}

}  // namespace

// The debug panel over a small options object: grouping and order, editing
// with conversion and ranges, buttons, and every refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/debug_panel/debug_panel.h"
#include "engine/testing/test_world.h"

namespace engine {

// The explicit values matter to the tests: one case below builds an EnumValue from the raw number
// 2, and another expects the text "Rain" to read back as 1.
enum class Weather { Sun = 0, Rain = 1, Snow = 2 };
ENGINE_ENUM(Weather)
ENGINE_DEFINE_ENUM(Weather, "DebugPanelTestWeather", Sun, Rain, Snow)

namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// The process-wide state an options object would reach into.
struct Knobs {
    bool fog = false;
    int quality = 1;
    // Starts inside the 10 to 80 range that MakeOptions gives it.
    float angle = 40;
    Weather weather = Weather::Sun;
    std::string label = "start";
    // Starts true so that a refused attempt to write false would be noticed if it got through.
    bool locked = true;
    int resets = 0;
};

// Every accessor captures k by reference, so the Knobs object must stay alive for as long as the
// set, or a panel showing it, may call them.
DebugOptionsSet MakeOptions(Knobs& k) {
    DebugOptionsSet set("Knobs");
    // The categories are interleaved on purpose: World comes first, then Graphics, then World
    // again, so the grouping test can tell grouping from plain insertion order.
    set.AddValue<bool>(
        "World", "Fog", [&] { return k.fog; }, [&](bool v) { k.fog = v; });
    set.AddValue<int>(
           "Graphics", "Quality", [&] { return k.quality; }, [&](int v) { k.quality = v; })
        .SetRange(0, 2);
    set.AddValue<float>(
           "Graphics", "Angle", [&] { return k.angle; }, [&](float v) { k.angle = v; })
        .SetRange(10, 80);
    set.AddValue<Weather>(
        "World", "Weather", [&] { return k.weather; }, [&](Weather v) { k.weather = v; });
    set.AddValue<std::string>(
        "World", "Label", [&] { return k.label; }, [&](std::string v) { k.label = std::move(v); });
    // With no setter passed, the entry is read-only, and the panel refuses to set it.
    set.AddValue<bool>("World", "Locked", [&] { return k.locked; });
    set.AddButton("Graphics", "Reset", [&] { ++k.resets; });
    set.AddButton("Graphics", "Explode", [] { throw std::runtime_error("boom"); });
    // Both accessors throw, with different messages, so a test can tell from the log which of the
    // two was reached.
    set.AddValue<int>(
        "Graphics", "Broken", []() -> int { throw std::runtime_error("bad read"); },
        [](int) { throw std::runtime_error("bad write"); });
    return set;
}

class DebugPanelTest : public ::testing::Test {
protected:
    TestWorld test;
    // Members are initialised in declaration order, so test has to stay above this reference,
    // which is taken from its world.
    DebugPanel& panel = test.world().System<DebugPanel>();
    Knobs knobs;

    void SetUp() override { panel.Show(MakeOptions(knobs)); }

    // Keeps the order in which the panel returns the entries, so callers can check order as well
    // as membership.
    std::vector<std::string> Names(std::string_view category) const {
        std::vector<std::string> names;
        for (const DebugEntry* entry : panel.EntriesIn(category)) names.push_back(entry->name);
        return names;
    }
};

TEST_F(DebugPanelTest, GroupsByCategoryInFirstAppearanceKeepingOrderWithin) {
    EXPECT_EQ(panel.Title(), "Knobs");
    // World leads because Fog was the first entry added; Weather, added after Quality and Angle,
    // still joins World and creates no second group.
    EXPECT_THAT(panel.Categories(), ElementsAre("World", "Graphics"));
    EXPECT_THAT(Names("World"), ElementsAre("Fog", "Weather", "Label", "Locked"));
    EXPECT_THAT(Names("Graphics"), ElementsAre("Quality", "Angle", "Reset", "Explode", "Broken"));
    const DebugEntry* quality = panel.Find("Quality");
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->kind, DebugEntryKind::Value);
    EXPECT_EQ(DisplayName(*quality->type), "int");
    // The bounds are held as doubles even for an int entry, so the 0 and 2 passed in compare as
    // 0.0 and 2.0.
    EXPECT_EQ(quality->range, std::make_pair(0.0, 2.0));
    EXPECT_EQ(panel.Find("Reset")->kind, DebugEntryKind::Button);
    EXPECT_TRUE(panel.Find("Locked")->IsReadOnly());
    EXPECT_FALSE(panel.Find("Fog")->IsReadOnly());
}

TEST_F(DebugPanelTest, SetConvertsClampsToTheRangeAndReadsBack) {
    struct Case {
        const char* name;
        Value input;
        bool accepted;
        Value shown;
    };
    // The cases share one panel and run in order, so a refused case shows what the earlier ones
    // left. Quality goes 1, 2, 2 (from 7), 0 (from -3), and then stays 0 when 1.5 and "1" are
    // refused. Reordering the rows changes the expected values.
    const std::vector<Case> cases = {
        {"Fog", Value(true), true, Value(true)},
        {"Quality", Value(1), true, Value(int64_t{1})},
        {"Quality", Value(2.0), true, Value(int64_t{2})},  // a whole float fits an int
        {"Quality", Value(7), true, Value(int64_t{2})},    // above the range
        {"Quality", Value(-3), true, Value(int64_t{0})},   // below the range
        {"Quality", Value(1.5), false, Value(int64_t{0})},
        {"Quality", Value("1"), false, Value(int64_t{0})},
        {"Angle", Value(55), true, Value(55.0)},  // an int fits a float
        {"Angle", Value(500.0), true, Value(80.0)},
        {"Weather", Value(EnumValue{&EnumInfoOf<Weather>(), 2}), true,
         Value(EnumValue{&EnumInfoOf<Weather>(), 2})},
        {"Weather", Value("Rain"), true, Value(EnumValue{&EnumInfoOf<Weather>(), 1})},
        {"Label", Value("moved"), true, Value("moved")},
        {"Label", Value(3), false, Value("moved")},
        {"Fog", Value(1), false, Value(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " <- " + c.input.ToString());
        // A value outside the range counts as accepted: setting Quality to 7 returns true and
        // stores 2.
        EXPECT_EQ(panel.Set(c.name, c.input), c.accepted);
        EXPECT_EQ(panel.Get(c.name), c.shown);
    }
    // Reads the object itself, to show that the converted values reached it through the setters
    // and not just the panel's view.
    EXPECT_EQ(knobs.quality, 0);
    EXPECT_FLOAT_EQ(knobs.angle, 80);
    EXPECT_EQ(knobs.weather, Weather::Rain);
    // The four are the refused rows: 1.5 and "1" for Quality, 3 for Label and 1 for Fog. Clamping
    // adds no warning, or the count would be higher.
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 4);
}

TEST_F(DebugPanelTest, ButtonsRunWhenPressed) {
    EXPECT_TRUE(panel.Press("Reset"));
    EXPECT_TRUE(panel.Press("Reset"));
    EXPECT_EQ(knobs.resets, 2);
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 0);
}

TEST_F(DebugPanelTest, RefusalsChangeNothingAndWarn) {
    struct Case {
        const char* what;
        // Set, Press and Get return different things, so each call is wrapped to give one bool,
        // where false means refused.
        std::function<bool()> call;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"set unknown", [&] { return panel.Set("Nope", Value(1)); }, "no such entry"},
        {"press unknown", [&] { return panel.Press("Nope"); }, "no such entry"},
        {"set shown-only", [&] { return panel.Set("Locked", Value(false)); }, "shown only"},
        {"set a button", [&] { return panel.Set("Reset", Value(true)); }, "is a button"},
        {"press a value", [&] { return panel.Press("Fog"); }, "not a button"},
        {"read a button", [&] { return panel.Get("Reset").has_value(); }, "holds no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the "no such entry" warning of the first case would also satisfy the
        // second.
        test.log().Clear();
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(test.log().Contains(LogLevel::Warning, c.warning));
    }
    // Each value would differ had its call gone through: Locked was asked to become false, and
    // running Reset would have counted up.
    EXPECT_TRUE(knobs.locked);
    EXPECT_FALSE(knobs.fog);
    EXPECT_EQ(knobs.resets, 0);
}

TEST_F(DebugPanelTest, AnEntryThatThrowsIsLoggedAndContained) {
    EXPECT_FALSE(panel.Press("Explode"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "pressing 'Explode' failed: boom"));
    EXPECT_EQ(panel.Get("Broken"), std::nullopt);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "reading 'Broken' failed: bad read"));
    // The value 1 suits an int entry, so conversion passes and the failure comes from the setter
    // itself.
    EXPECT_FALSE(panel.Set("Broken", Value(1)));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "setting 'Broken' failed: bad write"));
}

TEST_F(DebugPanelTest, ShowReplacesAndClearEmpties) {
    Knobs other;
    DebugOptionsSet second("Second");
    // Reuses the name Quality from the first set and adds 10, so a read of 11 can only come from
    // the new entry; the old one would give 1.
    second.AddValue<int>("Only", "Quality", [&] { return other.quality + 10; });
    panel.Show(std::move(second));
    EXPECT_EQ(panel.Title(), "Second");
    EXPECT_THAT(panel.Categories(), ElementsAre("Only"));
    EXPECT_EQ(panel.Find("Fog"), nullptr);
    EXPECT_EQ(panel.Get("Quality"), Value(int64_t{11}));

    panel.Clear();
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_TRUE(panel.Categories().empty());
    // With nothing shown the warning differs from the one for an unknown name in a shown set.
    EXPECT_FALSE(panel.Press("Reset"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no options are shown"));
}

TEST_F(DebugPanelTest, ASecondEntryUnderATakenNameIsLeftOut) {
    Knobs k;
    DebugOptionsSet set("Twice");
    set.AddButton("A", "Go", [&] { ++k.resets; });
    // The duplicate adds 100 where the first adds 1, so the count tells which one ran. SetRange is
    // chained to show that the call still returns something usable when the entry is left out.
    set.AddButton("B", "Go", [&] { k.resets += 100; }).SetRange(0, 1);
    EXPECT_EQ(set.Entries().size(), 1u);
    // The error comes while the set is being built, before any panel shows it.
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "a second entry named 'Go' is left out"));
    panel.Show(std::move(set));
    EXPECT_TRUE(panel.Press("Go"));
    EXPECT_EQ(k.resets, 1);
    // The left-out entry was the only one in B, so that category must not appear.
    EXPECT_THAT(panel.Categories(), ElementsAre("A"));
}

TEST_F(DebugPanelTest, CurrentIsTheCurrentWorldsPanel) {
    EXPECT_EQ(DebugPanel::Current(), &panel);
    // Creating a second world makes it the current one, though the fixture's world is still alive.
    TestWorld other;
    EXPECT_EQ(DebugPanel::Current(), &other.world().System<DebugPanel>());
    // The fixture's panel is showing Knobs at this point, so this also proves that the two worlds
    // share no panel state.
    EXPECT_FALSE(DebugPanel::Current()->IsShowing());
}

}  // namespace
}  // namespace engine

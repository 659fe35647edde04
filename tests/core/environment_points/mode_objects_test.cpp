// Objects that depend on the picked role: shown for one role, or running one
// of two call lists; each pick counts, a second pick included.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/execute_based_on_mode.h"
#include "core/environment/show_based_on_mode.h"
#include "core/seams/role_picker_events.h"
#include "tests/core/environment_points/call_recorder.h"
#include "tests/core/environment_points/points_level.h"

// Call lists refer to methods by text, so the recorder must register its two under the names that
// AddCall is given below. "Vanish" is not among them, which is what the wiring test relies on.
ENGINE_DEFINE_TYPE(Corvale::Environment::Testing::PointsCallRecorder, "PointsCallRecorder") {
    using Corvale::Environment::Testing::PointsCallRecorder;
    type.Method("Imposter", &PointsCallRecorder::Imposter);
    type.Method("Crewmate", &PointsCallRecorder::Crewmate);
}

namespace Corvale::Environment::Testing {
namespace {

using Managers::GameModes;

// The event is static and reaches every listener still alive, whichever case built it. That is why
// the table tests destroy their objects at the end of each pass. Only the event is raised; the
// stored game mode is not set here.
void Pick(GameModes mode) {
    Seams::RolePickerEvents::GameModePicked.Raise(mode);
}

class ModeObjectsTest : public PointsLevel {
protected:
    // A ShowBasedOnMode and the object it changes, created in one batch.
    ShowBasedOnMode& AddShow(GameModes showFor, engine::GameObject*& shown) {
        ShowBasedOnMode* show = nullptr;
        test.Build([&](engine::World& w) {
            // The object is created before the switch, so the pointer is already valid when the
            // switch's initialiser copies it into m_ObjectToChange.
            shown = &w.CreateGameObject("Shown");
            show = &w.CreateGameObject("Switch").AddComponent<ShowBasedOnMode>(
                [&](ShowBasedOnMode& s) {
                    s.m_ShowFor = showFor;
                    s.m_ObjectToChange = shown;
                });
        });
        return *show;
    }

    // The crewmate list holds the same call twice and the imposter list one, so the recorder's
    // entries tell which list ran and that it ran in full. The recorder comes back through the
    // reference parameter and sits on its own object, separate from the returned component.
    ExecuteBasedOnMode& AddExecute(PointsCallRecorder*& recorder) {
        ExecuteBasedOnMode* execute = nullptr;
        test.Build([&](engine::World& w) {
            engine::GameObject& target = w.CreateGameObject("Target");
            recorder = &target.AddComponent<PointsCallRecorder>();
            execute = &w.CreateGameObject("Execute").AddComponent<ExecuteBasedOnMode>(
                [&](ExecuteBasedOnMode& e) {
                    e.m_ImposterEvent.AddCall(target, "Imposter");
                    e.m_CrewmateEvent.AddCall(target, "Crewmate");
                    e.m_CrewmateEvent.AddCall(target, "Crewmate");
                });
        });
        return *execute;
    }
};

TEST_F(ModeObjectsTest, ShowBasedOnModeShowsItsObjectOnlyForItsRole) {
    struct Case {
        GameModes showFor;
        bool initiallyActive;
        GameModes picked;
        bool shown;
    };
    // The rows start from both states: the imposter row begins hidden and must be shown, others
    // begin shown and must be hidden. UnSet matches no role, so the object is hidden as for a
    // wrong pick.
    const std::vector<Case> cases = {
        {GameModes::Crewmate, true, GameModes::Crewmate, true},
        {GameModes::Crewmate, true, GameModes::Imposter, false},
        {GameModes::Imposter, false, GameModes::Imposter, true},
        {GameModes::Imposter, true, GameModes::Crewmate, false},
        {GameModes::Crewmate, true, GameModes::UnSet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.showFor)) + " picked " +
                     std::string(engine::EnumName(c.picked)));
        engine::GameObject* shown = nullptr;
        ShowBasedOnMode& show = AddShow(c.showFor, shown);
        // Set after the build and just before the pick, so the starting state is the one named in
        // the row.
        shown->SetActive(c.initiallyActive);
        Pick(c.picked);
        EXPECT_EQ(shown->ActiveSelf(), c.shown);
        // A switch left alive would hear the next case's pick too. The shown object is not a child
        // of the switch and has to go separately.
        test.world().DestroyImmediate(show.gameObject());
        test.world().DestroyImmediate(*shown);
    }
}

TEST_F(ModeObjectsTest, ASecondPickAppliesAgain) {
    engine::GameObject* shown = nullptr;
    AddShow(GameModes::Crewmate, shown);
    PointsCallRecorder* recorder = nullptr;
    AddExecute(recorder);

    // The recorder adds up over the whole test: one imposter entry, then two crewmate entries,
    // then two more, which makes the final 5.
    Pick(GameModes::Imposter);
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"imposter"});

    Pick(GameModes::Crewmate);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"imposter", "crewmate", "crewmate"}));

    // The same role twice in a row must still run the list; comparing with the previous pick and
    // returning early would leave the count at 3.
    Pick(GameModes::Crewmate);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(recorder->calls.size(), 5u);
}

TEST_F(ModeObjectsTest, ExecuteBasedOnModeRunsTheListOfThePickedRoleOnly) {
    struct Case {
        GameModes picked;
        std::vector<std::string> calls;
    };
    // 7 stands for a value that matches neither role: like UnSet it must run no list, rather than
    // fall through to one of them.
    const std::vector<Case> cases = {
        {GameModes::Imposter, {"imposter"}},
        {GameModes::Crewmate, {"crewmate", "crewmate"}},
        {GameModes::UnSet, {}},
        {static_cast<GameModes>(7), {}},
    };
    for (const Case& c : cases) {
        // Traced as a number, which also works for the cast value 7.
        SCOPED_TRACE(static_cast<int>(c.picked));
        PointsCallRecorder* recorder = nullptr;
        ExecuteBasedOnMode& execute = AddExecute(recorder);
        Pick(c.picked);
        EXPECT_EQ(recorder->calls, c.calls);
        test.world().DestroyImmediate(execute.gameObject());
        test.world().DestroyImmediate(recorder->gameObject());
    }
}

TEST_F(ModeObjectsTest, ObjectsStopHearingPicksOnceDestroyedAndBadWiringIsLogged) {
    engine::GameObject* shown = nullptr;
    ShowBasedOnMode& show = AddShow(GameModes::Imposter, shown);
    test.world().DestroyImmediate(show.gameObject());
    // The destroyed switch showed its object for the imposter only, so had it still been listening
    // this pick would have hidden the object.
    Pick(GameModes::Crewmate);
    EXPECT_TRUE(shown->ActiveSelf());

    // A missing object to change, and a call to an operation nobody has.
    test.Build([&](engine::World& w) {
        // No initialiser runs here, so m_ObjectToChange stays unset and the pick must end in a
        // logged error rather than a crash.
        w.CreateGameObject("Empty switch").AddComponent<ShowBasedOnMode>();
        engine::GameObject& target = w.CreateGameObject("Target");
        target.AddComponent<PointsCallRecorder>();
        w.CreateGameObject("Execute").AddComponent<ExecuteBasedOnMode>([&](ExecuteBasedOnMode& e) {
            // The bad call stands first on purpose of order: the recorder can only hold "crewmate"
            // afterwards if a failed call does not stop the rest of the list.
            e.m_CrewmateEvent.AddCall(target, "Vanish");
            e.m_CrewmateEvent.AddCall(target, "Crewmate");
        });
    });
    Pick(GameModes::Crewmate);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no m_ObjectToChange"));
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "Vanish"));
    // The target was local to the build lambda, so the recorder is looked up by type; it is the
    // only one in this test's world.
    auto* recorder = test.world().FindObjectOfType<PointsCallRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"crewmate"});
}

}  // namespace
}  // namespace Corvale::Environment::Testing

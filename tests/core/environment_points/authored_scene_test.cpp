// The level's marked places and mode-dependent objects as a scene file
// authors them: every authored field is read, the hierarchy gives the
// managers their points, and the picks reach the objects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/evade_point.h"
#include "core/environment/evade_points_manager.h"
#include "core/environment/execute_based_on_mode.h"
#include "core/environment/room.h"
#include "core/environment/show_based_on_mode.h"
#include "core/seams/role_picker_events.h"
#include "engine/content/content.h"
#include "engine/core/clone.h"
#include "engine/scene/scene_builder.h"
#include "tests/core/environment_points/call_recorder.h"
#include "tests/core/environment_points/points_level.h"

namespace Corvale::Environment::Testing {
namespace {

using Managers::GameModes;

// Ids serve only inside the file, for "parent" and "ref"; the tests look objects up by "name".
// Component types, fields and operations are matched by their text, so renaming one in code means
// changing it here as well.
constexpr const char* kScene = R"({ "objects": [
  { "id": "hiding", "name": "HidingPoints", "components": [ { "type": "HidingPointsManager" } ] },
  { "id": "h1", "name": "Hide 1", "parent": "hiding", "position": [4, 0, 0],
    "components": [ { "type": "HidingPoint" } ] },
  { "id": "h2", "name": "Hide 2", "parent": "hiding", "position": [-7, 0, 0],
    "components": [ { "type": "HidingPoint" } ] },
  { "id": "alert", "name": "Alert", "position": [2, 0, 2],
    "components": [ { "type": "AlertPoint", "m_AllowedLookAngle": 75 } ] },
  { "id": "evade", "name": "EvadePoints", "components": [ { "type": "EvadePointsManager" } ] },
  { "id": "e1", "name": "Evade 1", "parent": "evade", "components": [ { "type": "EvadePoint" } ] },
  { "id": "room", "name": "Room", "components": [
      { "type": "BoxCollider", "m_IsTrigger": true, "m_Size": [6, 4, 6] }, { "type": "Room" } ] },
  { "id": "crewOnly", "name": "Crewmate only" },
  { "id": "switch", "name": "Switch", "components": [
      { "type": "ShowBasedOnMode", "m_ShowFor": "Crewmate", "m_ObjectToChange": { "ref": "crewOnly" } } ] },
  { "id": "target", "name": "Target", "components": [ { "type": "PointsCallRecorder" } ] },
  { "id": "execute", "name": "Execute", "components": [
      { "type": "ExecuteBasedOnMode",
        "m_ImposterEvent": { "m_Calls": [ { "m_Target": { "ref": "target" }, "m_Operation": "Imposter" } ] },
        "m_CrewmateEvent": { "m_Calls": [ { "m_Target": { "ref": "target" }, "m_Operation": "Crewmate" } ] } } ] }
] })";

class AuthoredSceneTest : public PointsLevel {
protected:
    // Parses and builds the scene but runs no frame, so a test can first check what exists at
    // creation and then what starting adds. A failed ASSERT leaves only this function, not the
    // calling test.
    void Load() {
        const auto document = engine::Content::ParseJson(kScene, "points scene");
        ASSERT_TRUE(document.has_value());
        ASSERT_TRUE(engine::BuildObjects(test.world(), *document, "points scene"));
        // Unknown types or fields could be logged without failing the build, so the log is checked
        // too. The message is evaluated only on failure, when there is at least one error text for
        // front() to return.
        EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
            << test.log().Texts(engine::LogLevel::Error).front();
    }
    // Takes the object's name, not its id. The object must exist and carry a T, since both results
    // are dereferenced.
    template <typename T>
    T& Find(const char* object) {
        engine::GameObject* found = test.world().Find(object);
        EXPECT_NE(found, nullptr) << object;
        return *found->GetComponent<T>();
    }
};

TEST_F(AuthoredSceneTest, AFileAuthoredLevelWorksAsBuiltInCode) {
    Load();
    auto& hiding = Find<HidingPointsManager>("HidingPoints");
    ASSERT_EQ(hiding.HidingPoints().size(), 2u);
    EXPECT_EQ(HidingPointsManager::Instance(), &hiding);
    // From x -6, Hide 2 at -7 is 1 away and Hide 1 at 4 is 10 away. Hide 2 comes second in the
    // file, so taking simply the first child would fail.
    EXPECT_EQ(hiding.GetBestHidingPoint({-6, 0, 0})->Name(), "Hide 2");
    EXPECT_FLOAT_EQ(Find<AlertPoint>("Alert").m_AllowedLookAngle, 75);
    const auto& evadePoints = Find<EvadePointsManager>("EvadePoints").EvadePoints();
    ASSERT_EQ(evadePoints.size(), 1u);
    // Fetched while the point is still active, so the same object can be checked after its start
    // has switched it off.
    engine::GameObject& evade = evadePoints[0]->gameObject();

    test.Frame();
    ASSERT_EQ(AlertPoint::AlertPoints().size(), 1u);
    EXPECT_FALSE(evade.ActiveSelf());

    engine::GameObject& crewOnly = *test.world().Find("Crewmate only");
    auto& recorder = Find<PointsCallRecorder>("Target");
    // Both listeners react to the one event: the switch hides its object for the mode it is not
    // meant for, and the call list runs the operation wired to the picked mode. The recorder shows
    // that each pick ran one list only, in order.
    Seams::RolePickerEvents::GameModePicked.Raise(GameModes::Imposter);
    EXPECT_FALSE(crewOnly.ActiveSelf());
    Seams::RolePickerEvents::GameModePicked.Raise(GameModes::Crewmate);
    EXPECT_TRUE(crewOnly.ActiveSelf());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"imposter", "crewmate"}));
}

TEST_F(AuthoredSceneTest, ClonesCarryTheAuthoredFieldsAndPointAtTheirOwnCopies) {
    Load();
    // One holder with the switch, its object and the call list's target.
    engine::GameObject& holder = test.Create("Holder");
    for (const char* name : {"Switch", "Crewmate only", "Target", "Execute"}) {
        // Everything the switch and the call list refer to is moved under one parent, because only
        // references to objects inside the cloned hierarchy can be redirected to the copies.
        test.world().Find(name)->transform().SetParent(&holder.transform());
    }
    engine::GameObject& copy = engine::Instantiate(holder);
    auto* show = copy.GetComponentInChildren<ShowBasedOnMode>();
    auto* execute = copy.GetComponentInChildren<ExecuteBasedOnMode>();
    auto* recorder = copy.GetComponentInChildren<PointsCallRecorder>();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(execute, nullptr);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(show->m_ShowFor, GameModes::Crewmate);
    ASSERT_NE(show->m_ObjectToChange.Get(), nullptr);
    // The original's object has the original holder as parent, so this parent proves that the
    // reference was redirected.
    EXPECT_EQ(show->m_ObjectToChange->transform().Parent(), &copy.transform());
    ASSERT_EQ(execute->m_CrewmateEvent.Count(), 1);

    Seams::RolePickerEvents::GameModePicked.Raise(GameModes::Imposter);
    EXPECT_FALSE(show->m_ObjectToChange->ActiveSelf());
    // The originals are still in the scene. Had the copied call kept its old target, the entry
    // would have landed in the original recorder and this one would be empty.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"imposter"});
}

}  // namespace
}  // namespace Corvale::Environment::Testing

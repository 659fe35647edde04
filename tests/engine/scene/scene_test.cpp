// Scenes from files, templates, writing back, bad files and asynchronous loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_store.h"
#include "engine/schedule/scheduler.h"
#include "engine/testing/test_world.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/engine/support/recorder.h"

namespace engine {
namespace {

using scenefixture::Door;
using scenefixture::Mood;
using scenefixture::Tuning;
using ::testing::ElementsAre;
using testing::TestWorld;
using testsupport::Journal;
using testsupport::JournalScope;
using testsupport::Recorder;

// The order of the members matters. The world is destroyed first, while the journal and its scope
// still exist, so hooks that run during its teardown have somewhere to write. The content root
// goes last.
struct SceneTest : ::testing::Test {
    ScopedContentRoot root{scenefixture::FixtureRoot()};
    Journal journal;
    JournalScope scope{journal};
    TestWorld test;
    SceneManager& scenes = test.world().System<SceneManager>();

    // Gives null both when no object has the name and when the object has no Door, so one null
    // check in a test covers both.
    Door* FindDoor(const char* name) {
        GameObject* object = test.world().Find(name);
        return object ? object->GetComponent<Door>() : nullptr;
    }
};

TEST_F(SceneTest, BuildsObjectsComponentsFieldsAndReferences) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    EXPECT_EQ(scenes.ActiveSceneName(), "First");
    // The index is the place in the build list. The tests below use 1 for Second and 2 for an
    // entry whose file does not exist.
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 0);
    Door* door = FindDoor("Door");
    ASSERT_NE(door, nullptr);
    GameObject& object = door->gameObject();
    EXPECT_EQ(object.Tag(), "Door");
    EXPECT_EQ(object.transform().Parent()->Name(), "Room");
    EXPECT_NEAR(object.transform().Position().x, 1, 1e-5);
    EXPECT_NEAR(object.transform().Position().z, 2, 1e-5);
    EXPECT_NEAR(object.transform().Forward().x, 1, 1e-5);  // rotated 90 degrees about y
    EXPECT_FLOAT_EQ(door->m_Width, 2.5f);
    EXPECT_EQ(door->m_Mood, Mood::Angry);
    EXPECT_EQ(door->m_Points, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_EQ(ToHexRGB(door->m_Tint), "FF8000");
    EXPECT_TRUE(door->m_Mask.Contains(9) && door->m_Mask.Contains(10));
    EXPECT_EQ(door->m_Stats.hp, 7);
    EXPECT_EQ(door->m_Stats.title, "front");
    // The hinge is inactive, so this also shows that references are resolved without regard to the
    // active state.
    ASSERT_TRUE(door->m_Hinge);  // an inactive object, found by reference
    EXPECT_EQ(door->m_Hinge->Name(), "Hinge");
    EXPECT_FALSE(door->m_Hinge->gameObject().ActiveSelf());
    ASSERT_TRUE(door->m_Partner);
    EXPECT_FALSE(door->m_Partner->Enabled());
    EXPECT_EQ(door->m_Partner->m_Partner.Get(), door);  // a reference to a later object
    ASSERT_TRUE(door->m_Tuning);
    EXPECT_FLOAT_EQ(door->m_Tuning->m_Speed, 7.5f);
    ASSERT_TRUE(door->m_Spawn);
    EXPECT_EQ(door->m_Spawn->Name(), "Crate");
}

TEST_F(SceneTest, TemplateInstancesRemapTheirReferencesAndTakeOverrides) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    Door* placed = FindDoor("PlacedCrate");
    ASSERT_NE(placed, nullptr);
    // The width is an override given where the template is placed.
    EXPECT_FLOAT_EQ(placed->m_Width, 9);
    EXPECT_EQ(placed->m_Hinge->Name(), "Lid");
    EXPECT_EQ(placed->m_Hinge->Parent(), &placed->transform());  // inside the copy
    // The object keeps the name Lid, and only the label of its Recorder is overridden. The label
    // is what the journal lines carry.
    EXPECT_EQ(placed->m_Hinge->GetComponent<Recorder>()->label, "PlacedLid");
    EXPECT_NEAR(placed->transform().Position().x, 5, 1e-5);
    // Another copy from code: its own lid, the same shared asset.
    GameObject* copy = test.world().System<TemplateStore>().Instantiate("templates/Crate.json");
    ASSERT_NE(copy, nullptr);
    Door* copied = copy->GetComponent<Door>();
    EXPECT_EQ(copied->m_Hinge->Parent(), &copy->transform());
    EXPECT_NE(copied->m_Hinge.Get(), placed->m_Hinge.Get());
    // References into the template are remapped for each copy, while a reference to an asset keeps
    // pointing at the one shared instance.
    EXPECT_EQ(copied->m_Tuning.Get(), placed->m_Tuning.Get());
    // The original stays hidden: no hooks, no look-up finds it.
    const auto doors = test.world().FindObjectsOfType<Door>(true);
    EXPECT_EQ(doors.size(), 4u);  // Door, BackDoor, PlacedCrate, the code copy
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Crate.Create"), 2);  // copies only
}

TEST_F(SceneTest, CreationHooksRunAfterEveryFieldIsSet) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    // The entry PlacedLid.Create already carries the overridden label, so the fields were set
    // before the hook ran. The entries also fix the order: Create then Activate for one object,
    // and a parent before its child.
    EXPECT_THAT(journal, ElementsAre("Room.Create", "Room.Activate", "Crate.Create",
                                     "Crate.Activate", "PlacedLid.Create", "PlacedLid.Activate"));
}

TEST_F(SceneTest, WritingBackGivesTheSameDocumentAgain) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    Json first = WriteScene(test.world(), test.world().ActiveScene());
    TestWorld other;
    // Built in a second, empty world, so the second document can hold only what the first one
    // carried over.
    ASSERT_TRUE(BuildObjects(other.world(), first, "written"));
    Json second = WriteScene(other.world(), other.world().ActiveScene());
    // The name is taken out of both documents because the second scene was built under the name
    // "written", not First.
    first.erase("name");
    second.erase("name");
    EXPECT_EQ(first.dump(2), second.dump(2));
    EXPECT_EQ(other.world().Find("Door")->GetComponent<Door>()->m_Mood, Mood::Angry);
    // The closing brace right after the path means an object with template as its only key. The
    // template is written as a path, not spelled out object by object.
    EXPECT_TRUE(first.dump().find(R"({"template":"templates/Crate.json"})") != std::string::npos);
}

// One bad file and what must be left of it. A width below 0 means that no Kept object may exist, 0
// means that Kept exists and its door is not looked at, and a width above 0 is compared with the
// door of Kept.
struct BadFile {
    const char* path;
    const char* error;
    float width;  // the door's width once the rest is built; < 0: nothing is built
};

class BadFiles : public SceneTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, GiveOneClearErrorAndNoCrash) {
    const BadFile& c = GetParam();
    // The result is checked only for files that still build something, since the branch for a
    // negative width returns before that check.
    const bool loaded = scenes.LoadScenePath(c.path);
    // The count must be exactly one: a single mistake in a file may not set off follow-up errors.
    // The collected texts are printed on failure to show what else was logged.
    EXPECT_EQ(test.log().Count(LogLevel::Error), 1) << ::testing::PrintToString(test.log().Texts());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, c.error))
        << ::testing::PrintToString(test.log().Texts());
    if (c.width < 0) {
        EXPECT_EQ(test.world().Find("Kept"), nullptr);
        return;
    }
    EXPECT_TRUE(loaded);
    GameObject* kept = test.world().Find("Kept");
    ASSERT_NE(kept, nullptr);
    if (c.width > 0) {
        ASSERT_NE(kept->GetComponent<Door>(), nullptr);
        EXPECT_FLOAT_EQ(kept->GetComponent<Door>()->m_Width, c.width);
    }
}

// Most files here spoil one detail and let the rest build, so the door keeps the width 4 from its
// file. In wrong_field_type the width itself is refused, which leaves Door's default of 1.
INSTANTIATE_TEST_SUITE_P(
    Scene, BadFiles,
    ::testing::Values(
        BadFile{"bad/none.json", "bad/none.json: file not found", -1},
        BadFile{"bad/malformed.json", "bad/malformed.json: malformed JSON", -1},
        BadFile{"bad/not_objects.json",
                "bad/not_objects.json: /: expected an object with an \"objects\" array", -1},
        BadFile{"bad/unknown_type.json",
                "bad/unknown_type.json: /objects/0/components/0/type: unknown component type "
                "'NoSuchThing'",
                4},
        BadFile{"bad/wrong_field_type.json",
                "bad/wrong_field_type.json: /objects/0/components/0/m_Width: expected float, got "
                "string",
                1},
        BadFile{"bad/dangling.json",
                "bad/dangling.json: /objects/0/components/0/m_Partner: dangling reference 'nobody'",
                4},
        BadFile{"bad/unknown_field.json",
                "bad/unknown_field.json: /objects/0/components/0/m_Colour: Door has no field "
                "'m_Colour'",
                4},
        BadFile{"bad/bad_parent.json",
                "bad/bad_parent.json: /objects/0/parent: dangling reference 'ghost'", 0}),
    [](const auto& info) {
        std::string name = info.param.path;
        // Drops the 4 characters of "bad/" and the 5 of ".json". For "bad/none.json", 13
        // characters long, substr(4, 4) gives "none". GoogleTest wants letters, digits and
        // underscores in these names, so the slash and the dot have to go.
        name = name.substr(4, name.size() - 9);
        return name;
    });

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    GameObject& kept = test.Create("Kept");
    // Without this the change of scene would take the object along with the rest of First.
    test.world().KeepAcrossLoads(kept);
    journal.clear();
    std::vector<std::string> loaded;
    // Added after First has loaded, so the list holds only what the asynchronous load reports.
    scenes.SceneLoaded.Add([&](const SceneInfo& scene) { loaded.push_back(scene.name); });

    auto operation = scenes.LoadSceneAsync("Second");
    ASSERT_NE(operation, nullptr);
    // Set before the first frame is stepped, so the load cannot complete on its own.
    operation->SetAllowSceneActivation(false);
    // Index 1 is Second again. The request is refused because a load is under way, whichever scene
    // it asks for.
    EXPECT_EQ(scenes.LoadSceneAsync(1), nullptr);  // one load at a time
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "'Second' is still loading"));
    float last = 0;
    // At 60 frames a second this is two seconds. Checking in each frame shows that progress never
    // falls back on its way to 0.9.
    for (int frame = 0; frame < 120; ++frame) {
        test.Frame();
        EXPECT_GE(operation->Progress(), last);
        last = operation->Progress();
    }
    // Loading alone stops at 0.9, and the last tenth stands for the activation. Until that is
    // allowed, the operation is not done and First stays the active scene.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(scenes.ActiveSceneName(), "First");

    // Emptied again, so that the list below holds just the changeover.
    journal.clear();
    operation->SetAllowSceneActivation(true);
    // One frame is enough for the whole changeover: the old scene goes, the new one is created,
    // and the operation reports 1.0.
    test.Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(scenes.ActiveSceneName(), "Second");
    EXPECT_THAT(loaded, ElementsAre("Second"));
    // The old scene went whole, one top-level hierarchy after another, before
    // the new one's creation hooks; its start comes in the next frame.
    EXPECT_THAT(journal, ElementsAre("Room.Deactivate", "Room.Destroy", "Crate.Deactivate",
                                     "PlacedLid.Deactivate", "Crate.Destroy", "PlacedLid.Destroy",
                                     "Second.Create", "Second.Activate"));
    // Comparing addresses shows that the same object survived, not a new one of the same name.
    EXPECT_EQ(test.world().Find("Kept"), &kept);
    EXPECT_EQ(test.world().Find("Door"), nullptr);
}

// A component whose routine notes the frame in which a load completed. notes is null at first and
// must point to a list that outlives the routine before the routine gets to write.
class Loader : public Behaviour {
public:
    std::vector<std::string>* notes = nullptr;
    // A coroutine that takes scenes by reference, so the manager has to live as long as the
    // routine does. The local operation stays in the coroutine's frame while it is suspended.
    Routine Load(SceneManager& scenes) {
        auto operation = scenes.LoadSceneAsync("Second");
        // Gives up control here. The note is written once the wait ends, so its frame number is
        // the frame of the resumption.
        co_await WaitFor(operation);
        notes->push_back("loaded at frame " + std::to_string(world().clock().FrameCount()));
    }
};

TEST_F(SceneTest, ARoutineWaitingForALoadResumesInTheFrameItCompletes) {
    scenes.SetLoadSeconds(0.1);
    GameObject& holder = test.Create("Holder");
    // The routine runs on a component of this object. The object has to outlast the very load that
    // the routine waits for.
    test.world().KeepAcrossLoads(holder);
    Loader& loader = holder.AddComponent<Loader>();
    std::vector<std::string> notes;
    loader.notes = &notes;
    StartRoutine(loader, loader.Load(scenes));
    // The limit of 60 frames ends the test with a failure if the load never completes.
    ASSERT_TRUE(test.StepUntil([&] { return !notes.empty(); }, 60));
    // 0.1 s at 60 frames a second reaches 0.9 in frame 6; it activates in frame 7.
    EXPECT_THAT(notes, ElementsAre("loaded at frame 7"));
    EXPECT_EQ(scenes.ActiveSceneName(), "Second");
}

TEST_F(SceneTest, MissingScenesAreRefused) {
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "'Nowhere' is not in the build list"));
    // Index 2 is in the build list but its file is missing, so it fails for another reason than
    // the unknown name above.
    EXPECT_EQ(scenes.LoadSceneAsync(2), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "scenes/Missing.json: file not found"));
    // A refused request must leave no load open, since that would block later ones. The plain load
    // that follows has to succeed.
    EXPECT_FALSE(scenes.IsLoading());
    EXPECT_TRUE(scenes.LoadScene(1));
}

TEST_F(SceneTest, ASceneChangeKillsPendingCallsButSurvivors) {
    ASSERT_TRUE(scenes.LoadScene("First"));
    Scheduler& scheduler = test.world().System<Scheduler>();
    CallHandle doomed = scheduler.After(5, [] {});
    CallOptions survivor;
    survivor.survivesKillAll = true;
    CallHandle kept = scheduler.After(
        5, [] {}, survivor);
    // Both calls are due after 5 seconds and no frame has been stepped, so a call that is no
    // longer active was cancelled by the scene change and did not simply run.
    ASSERT_TRUE(scenes.LoadScene("Second"));
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_TRUE(kept.IsActive());
}

}  // namespace
}  // namespace engine

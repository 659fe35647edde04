// The debug options as the panel shows them: the entries table, what each
// entry reads and writes, the clamps and switches, and loading levels and
// missions by number over a small progression.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/cameras/camera_controller.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/settings.h"
#include "core/utilities/ads_controller.h"
#include "devtools/debug_options/debug_options.h"
#include "engine/debug_panel/debug_panel.h"
#include "engine/services/prefs.h"
#include "tests/core/level_management/progression_fixture.h"

namespace {

using Corvale::Cameras::CameraController;
using Corvale::LevelManagement::LevelCollection;
using Corvale::LevelManagement::LevelManager;
using Corvale::LevelManagement::testing::ProgressionFixture;
using Corvale::Managers::GameConfigABTest;
using Corvale::Managers::GameController;
using Corvale::Managers::GameModes;
using Corvale::Managers::Settings;
using Corvale::Utilities::AdsController;
using engine::DebugEntryKind;
using engine::DebugPanel;
using engine::LogLevel;
using engine::Prefs;
using engine::Value;

// The options, the camera, the settings and the game flags live in static state that outlasts a
// test, so the fixture runs this both before and after each test body. Without it, an NPC count of
// 5 left by one test would be read by the next. The log level goes back to Info because several
// tests look for Info lines.
void ResetProcessState() {
    DebugOptions::ResetForTests();
    Corvale::Managers::GameMode::OnStartup();
    GameController::ResetForTests();
    CameraController::ResetForTests();
    Settings::ResetForTests();
    AdsController::ResetForTests();
    engine::Log::SetMinimumLevel(LogLevel::Info);
}

class DebugOptionsTest : public ::testing::Test {
protected:
    ProgressionFixture progression;
    // This refers to the panel inside the fixture's world, so progression has to be declared
    // first: members are initialised in declaration order.
    DebugPanel& panel = progression.test.world().System<DebugPanel>();

    // Both members are ready when this body runs, so the entries are registered against a living
    // world and freshly reset state. EXPECT is used because the ASSERT macros return from the
    // function, which a constructor does not allow.
    DebugOptionsTest() {
        ResetProcessState();
        EXPECT_TRUE(DebugOptions::Register(progression.test.world()));
    }
    // A destructor body runs before the members are destroyed, so the static state is reset while
    // the world still exists.
    ~DebugOptionsTest() override { ResetProcessState(); }

    engine::LogCapture& log() { return progression.test.log(); }

    // The progression singleton over worlds of missions of `shape` levels,
    // looping from world `loopFrom` (1-based).
    LevelManager& MakeProgression(const Corvale::LevelManagement::testing::Shape& shape,
                                  int loopFrom = 1) {
        // The asset store takes ownership of the config and hands back a reference to its base
        // type. The cast is valid because the object just passed in is a GameConfigABTest.
        auto& config = static_cast<GameConfigABTest&>(
            progression.assets.Add("test/debug-config", std::make_unique<GameConfigABTest>()));
        // The manager is filled through this pointer first and then moved into the asset store.
        // After the move the pointer is empty, which is why the code goes on with the returned
        // reference.
        auto manager = std::make_unique<LevelManager>();
        manager->m_LevelCollections.emplace_back(&progression.MakeCollection(shape));
        manager->m_StartLoopingFrom = loopFrom;
        manager->m_GameConfig = engine::Ref<GameConfigABTest>(&config);
        auto& made = static_cast<LevelManager&>(
            progression.assets.Add("resources/Singletons/LevelManager", std::move(manager)));
        // Initialisation comes last, once the collection, the loop start and the config it may
        // read are in place.
        made.Initialize();
        return made;
    }

    // An unknown entry gives -999, a number no test expects, so a misspelt entry name fails the
    // comparison instead of passing as a plausible value.
    int64_t Int(const char* entry) { return panel.Get(entry).value_or(Value(-999)).AsInt(); }
    // An unknown entry reads as false here, so a false result alone does not prove that the entry
    // exists. The tests therefore also expect true from each entry they read this way.
    bool Bool(const char* entry) { return panel.Get(entry).value_or(Value(false)).AsBool(); }
};

TEST_F(DebugOptionsTest, TheEntriesByCategoryInPanelOrder) {
    using K = DebugEntryKind;
    struct Row {
        const char* name;
        K kind;
        bool readOnly;
    };
    // A vector of pairs keeps the categories and their rows in written order, which a sorted map
    // would lose; the order is part of what is compared.
    const std::vector<std::pair<std::string, std::vector<Row>>> table = {
        {"Level Navigation",
         {{"GameMode", K::Value, false},
          {"LevelNumber", K::Value, false},
          {"PreviousLevel", K::Button, false},
          {"NextLevel", K::Button, false},
          {"ReloadLevel", K::Button, false},
          {"LoadLevel", K::Button, false}}},
        {"Mission Navigation",
         {{"MissionNumber", K::Value, false},
          {"LevelNumberInMission", K::Value, false},
          {"LoadMission", K::Button, false}}},
        {"NPC",
         {{"NPCCount", K::Value, false},
          {"OverrideNPCCount", K::Value, true},
          {"NPCSpeed", K::Value, false},
          {"OverrideNPCSpeed", K::Value, true}}},
        {"Camera",
         {{"OverrideCameraAngle", K::Value, false},
          {"OverrideCameraPosY", K::Value, false},
          {"OverrideCameraPosZ", K::Value, false},
          {"OverrideCamera", K::Value, false}}},
        {"Utilities",
         {{"LogEnabled", K::Value, false},
          {"UnlockAllSkins", K::Button, false},
          {"ClearSavedPreferences", K::Button, false},
          {"ShowBanner", K::Button, false},
          {"HideBanner", K::Button, false},
          {"HideUI", K::Value, true},
          {"ZoomedInCamera", K::Value, true},
          {"HideGem", K::Value, false},
          {"ShowTestAds", K::Value, false}}},
        {"Performance",
         {{"StaticBatchingOn", K::Value, false},
          {"ShadowsEnabled", K::Value, false},
          {"ResolutionValue", K::Value, false},
          {"OutlineEnabled", K::Value, false},
          {"DepthTexture", K::Value, false},
          {"BetterOutline", K::Value, false},
          {"FPS30", K::Value, false},
          {"DisableFrameRate", K::Button, false},
          {"SetVSync", K::Value, false},
          {"QualitySettings", K::Value, false},
          {"TurnOffNPC", K::Button, false}}},
        {"A/B Test",
         {{"PlayerImpowered", K::Value, false}, {"LevelCollectionToUse", K::Value, false}}},
    };
    EXPECT_EQ(panel.Title(), "DebugOptions");
    std::vector<std::string> categories;
    for (const auto& [category, rows] : table) categories.push_back(category);
    // The whole list is compared, so a missing, additional or moved category fails even when its
    // entries are right.
    EXPECT_EQ(panel.Categories(), categories);
    for (const auto& [category, rows] : table) {
        const auto entries = panel.EntriesIn(category);
        // This must stop the test on a mismatch, because the loop below indexes the panel's
        // entries by the table's row count and could read past their end.
        ASSERT_EQ(entries.size(), rows.size()) << category;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].name);
            EXPECT_EQ(entries[i]->name, rows[i].name);
            EXPECT_EQ(entries[i]->kind, rows[i].kind);
            EXPECT_EQ(entries[i]->IsReadOnly(), rows[i].readOnly);
        }
    }
    const auto range = std::make_pair(0.0, 2.0);
    EXPECT_EQ(panel.Find("ResolutionValue")->range, range);
    EXPECT_EQ(panel.Find("SetVSync")->range, range);
    // A published range and a clamp are separate things. NPCCount shows no range to the panel, yet
    // the bounds test has 12 read back as 8 and 0 as 1.
    EXPECT_EQ(panel.Find("NPCCount")->range, std::nullopt);
    // The type names are checked as the panel would print them: an enum by its own name without
    // namespaces, and a plain float.
    EXPECT_EQ(engine::DisplayName(*panel.Find("GameMode")->type), "GameModes");
    EXPECT_EQ(engine::DisplayName(*panel.Find("OverrideCameraAngle")->type), "float");
}

TEST_F(DebugOptionsTest, NumbersAreBroughtIntoTheirBounds) {
    struct Case {
        const char* entry;
        int written;
        int shown;
    };
    // The rows run in order on one panel, so the last write to each entry is the one left for the
    // checks after the loop: 42 for LevelNumber, 5 for NPCCount, 11 for NPCSpeed and 1 for
    // SetVSync. Adding or moving a row can change those results.
    const std::vector<Case> cases = {
        {"LevelNumber", 0, 1},
        {"LevelNumber", -7, 1},
        {"LevelNumber", 1, 1},
        {"LevelNumber", 42, 42},
        {"MissionNumber", 0, 1},
        {"MissionNumber", 3, 3},
        {"LevelNumberInMission", -1, 1},
        {"LevelNumberInMission", 2, 2},
        {"NPCCount", 12, 8},
        {"NPCCount", 0, 1},
        {"NPCCount", 5, 5},
        {"NPCSpeed", -3, 0},
        {"NPCSpeed", 11, 11},
        {"ResolutionValue", 5, 2},
        {"SetVSync", -1, 0},
        {"SetVSync", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " <- " + std::to_string(c.written));
        // A value out of bounds is accepted and adjusted, not refused: Set returns true for
        // NPCCount 12 and the entry then shows 8.
        EXPECT_TRUE(panel.Set(c.entry, Value(c.written)));
        EXPECT_EQ(Int(c.entry), c.shown);
    }
    // These read the game's side instead of the panel's, to show that the adjusted values are what
    // the game gets.
    EXPECT_EQ(GameController::OverrideNPCCountValue, 5);
    EXPECT_EQ(GameController::OverrideNPCSpeedValue, 11);
    EXPECT_EQ(DebugOptions::CurrentLevelNumber(), 42);
    EXPECT_EQ(Settings::VSync(), 1);
    // VSync is checked in two places because the write has to reach the device as well as the
    // setting.
    EXPECT_EQ(progression.services->device().VSyncCount(), 1);
}

TEST_F(DebugOptionsTest, OverrideCameraAndHideGemFlipOnEveryWriteAndLogTheirState) {
    // The fixture's reset leaves both flags off, so the three writes true, true, false must read
    // back as on, off, on. The second entry needs the log cleared, or it would also see the lines
    // of the first.
    for (const char* entry : {"OverrideCamera", "HideGem"}) {
        SCOPED_TRACE(entry);
        const std::string prefix =
            std::string(entry) == "HideGem" ? "Gem Hidden: " : "Override Camera: ";
        log().Clear();
        EXPECT_TRUE(panel.Set(entry, Value(true)));
        EXPECT_TRUE(Bool(entry));
        EXPECT_TRUE(panel.Set(entry, Value(true)));  // whatever the value: a flip
        EXPECT_FALSE(Bool(entry));
        EXPECT_TRUE(panel.Set(entry, Value(false)));
        EXPECT_TRUE(Bool(entry));
        // ElementsAre demands exactly these lines in this order, so each write logs once and names
        // the state after the flip, not the value written.
        EXPECT_THAT(log().Texts(LogLevel::Info),
                    ::testing::ElementsAre(prefix + "True", prefix + "False", prefix + "True"));
    }
    // Three flips are an odd number, so both flags end switched on in the game's own state too.
    EXPECT_TRUE(CameraController::OverrideCameraSettings);
    EXPECT_TRUE(GameController::GemHidden);
}

TEST_F(DebugOptionsTest, TheFourDebugFlagsAreShownButNeverSwitchedOn) {
    struct Case {
        const char* entry;
        bool* flag;
    };
    // The rows hold pointers to the game's static flags, so the loop can check that a write did
    // not get through and then change the flag without going through the panel.
    const std::vector<Case> cases = {
        {"OverrideNPCCount", &GameController::OverrideNPCCount},
        {"OverrideNPCSpeed", &GameController::OverrideNPCSpeed},
        {"HideUI", &GameController::UIHidden},
        {"ZoomedInCamera", &CameraController::ZoomedInCamera},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Set returns false for a read-only entry, unlike an out-of-range number, which is
        // adjusted and reported as written.
        EXPECT_FALSE(panel.Set(c.entry, Value(true)));
        EXPECT_FALSE(*c.flag);
        EXPECT_FALSE(Bool(c.entry));
        *c.flag = true;  // the panel shows the game's flag as it is
        EXPECT_TRUE(Bool(c.entry));
        *c.flag = false;
    }
}

TEST_F(DebugOptionsTest, SwitchesReachSettingsAdvertsAndStoredPreferences) {
    EXPECT_TRUE(Bool("StaticBatchingOn"));  // stored default 1
    EXPECT_TRUE(panel.Set("StaticBatchingOn", Value(false)));
    // The fallback is 1, so reading 0 proves that the key was really stored; with a fallback of 0
    // a write that never happened would look the same.
    EXPECT_EQ(Prefs::GetInt("StaticBatchingOn", 1), 0);
    EXPECT_FALSE(Bool("StaticBatchingOn"));

    EXPECT_TRUE(panel.Set("LogEnabled", Value(true)));
    EXPECT_TRUE(Settings::LogEnabled());
    EXPECT_EQ(Prefs::GetInt("log_enabled"), 1);

    EXPECT_TRUE(panel.Set("PlayerImpowered", Value(true)));
    // The entry and its preference key have different names. Checking the key itself guards the
    // stored form, since renaming it would lose values already saved under the old one.
    EXPECT_EQ(Prefs::GetInt("sr_player_empowered"), 1);
    EXPECT_TRUE(Bool("PlayerImpowered"));
    EXPECT_TRUE(panel.Set("LevelCollectionToUse", Value(2)));
    EXPECT_EQ(Prefs::GetInt("sr_level_collection"), 2);
    EXPECT_EQ(Int("LevelCollectionToUse"), 2);

    struct Flag {
        const char* entry;
        bool (*read)();
    };
    // Each row pairs an entry with the static getter the game uses, so one loop can compare the
    // panel's view with the game's.
    const std::vector<Flag> flags = {
        {"ShadowsEnabled", &Settings::ShadowsEnabled},
        {"OutlineEnabled", &Settings::OutlineEnabled},
        {"DepthTexture", &Settings::DepthTextureEnabled},
        {"BetterOutline", &Settings::BetterOutline},
        {"FPS30", &Settings::FPS30Enabled},
        {"ShowTestAds", &AdsController::ShowTestAds},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.entry);
        // Writing the opposite of the current value forces a change whatever the default is, so
        // the test does not depend on the defaults of these flags.
        const bool flipped = !f.read();
        EXPECT_TRUE(panel.Set(f.entry, Value(flipped)));
        EXPECT_EQ(f.read(), flipped);
        EXPECT_EQ(Bool(f.entry), flipped);
    }

    EXPECT_TRUE(panel.Set("QualitySettings", Value(3)));
    EXPECT_EQ(progression.services->device().QualityLevel(), 3);
    EXPECT_EQ(Int("QualitySettings"), 3);
    EXPECT_TRUE(panel.Press("DisableFrameRate"));
    EXPECT_EQ(progression.services->device().TargetFrameRate(), -1);

    // The banner is shown first because the check after HideBanner would prove nothing if no
    // banner had been up.
    EXPECT_TRUE(panel.Press("ShowBanner"));
    EXPECT_TRUE(progression.services->publisher().IsBannerShowing());
    EXPECT_TRUE(panel.Press("HideBanner"));
    EXPECT_FALSE(progression.services->publisher().IsBannerShowing());
}

TEST_F(DebugOptionsTest, ClearSavedPreferencesAnnouncesThenDeletesEverything) {
    Prefs::SetInt("GemInAccount", 250);
    Prefs::SetString("player_skin", "Ninja");
    // The log is emptied so that the announcement found below can only come from this press.
    log().Clear();
    EXPECT_TRUE(panel.Press("ClearSavedPreferences"));
    EXPECT_FALSE(Prefs::HasKey("GemInAccount"));
    EXPECT_FALSE(Prefs::HasKey("player_skin"));
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Clearing all saved preferences"));
}

TEST_F(DebugOptionsTest, EntriesWithoutATargetWarnAndDoNothing) {
    for (const char* entry : {"UnlockAllSkins", "TurnOffNPC"}) {
        SCOPED_TRACE(entry);
        log().Clear();
        // Press returns true even for a button that only warns, so its result says that the entry
        // was pressed and not that anything changed.
        EXPECT_TRUE(panel.Press(entry));
        EXPECT_TRUE(log().Contains(LogLevel::Warning,
                                   std::string("DebugOptions: ") + entry + " does nothing"));
    }
}

TEST_F(DebugOptionsTest, CameraOverridesAreKeptWithoutADirector) {
    EXPECT_TRUE(panel.Set("OverrideCameraAngle", Value(55.5)));
    // An integer value is accepted by this float entry: 9 arrives as the 9 in the follow position
    // below.
    EXPECT_TRUE(panel.Set("OverrideCameraPosY", Value(9)));
    EXPECT_TRUE(panel.Set("OverrideCameraPosZ", Value(-20.25)));
    EXPECT_FLOAT_EQ(CameraController::OverrideCameraAngle, 55.5f);
    // The two entries each write one component and keep the other. X has no entry and stays 0.
    EXPECT_EQ(CameraController::OverrideCameraFollowPos, engine::Vec3(0, 9, -20.25f));
    // Setting the numbers does not turn the override on; that is left to the separate
    // OverrideCamera entry.
    EXPECT_FALSE(CameraController::OverrideCameraSettings);
    // Without a camera director the values are simply kept, and neither a warning nor an error is
    // logged.
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
}

// Level loading over 3 + 2 levels in world 1 and 4 in world 2, looping from
// world 2: numbers 1..9 are the catalogue, 10.. loop over world 2.
class DebugLevelLoadingTest : public DebugOptionsTest {
protected:
    // This member is initialised after the base constructor has registered the entries, so the
    // buttons must cope with a progression that arrives later. The shape gives catalogue entries 0
    // to 2 and 3 to 4 for the two missions of world 1, and 5 to 8 for world 2.
    LevelManager& levels = MakeProgression({{3, 2}, {4}}, 2);

    int CurrentNumber() const { return LevelManager::CurrentLevelNumber(); }
    // The number and the index part ways once the catalogue ends: level 10 keeps the number 10 but
    // plays entry 5. The tests check both for that reason.
    int CurrentGlobalIndex() const { return levels.CurrentLevelData()->m_GlobalLevelIndex; }
};

TEST_F(DebugLevelLoadingTest, LoadLevelTakesNumbersFromZeroTo300AndSkipsUnknownOnes) {
    struct Case {
        int chosen;
        int number;       // the current level's number afterwards
        int globalIndex;  // the catalogue entry in play afterwards
    };
    // Up to 9 the entry is the number minus 1. Beyond that it is 5 plus the remainder of (number -
    // 10) divided by 4, the length of world 2: for 300, 290 leaves 2, giving entry 7. The rows
    // share one progression, so 301 is seen to do nothing because level 300 is still in play, and
    // the final row shows that loading still works after that.
    const std::vector<Case> cases = {
        {4, 4, 3},      // world 1, mission 2, level 1
        {9, 9, 8},      // the last entry
        {0, 1, 0},      // the chosen number reads 1
        {10, 10, 5},    // past the catalogue: the loop over world 2 starts again
        {300, 300, 7},  // the highest number taken
        {301, 300, 7},  // out of bounds: nothing
        {1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Writing the number only chooses a level; nothing is loaded until the button is pressed.
        ASSERT_TRUE(panel.Set("LevelNumber", Value(c.chosen)));
        ASSERT_TRUE(panel.Press("LoadLevel"));
        EXPECT_EQ(CurrentNumber(), c.number);
        EXPECT_EQ(CurrentGlobalIndex(), c.globalIndex);
    }
}

TEST_F(DebugLevelLoadingTest, PreviousNextAndReloadMoveFromTheCurrentLevel) {
    // The direct call loads level 5 without touching the chosen number, which is why that number
    // still reads 1 after the loop.
    DebugOptions::LoadLevelByNumber(5);
    ASSERT_EQ(CurrentNumber(), 5);
    struct Case {
        const char* button;
        int number;
    };
    // Each press starts from the level the one before it left: from 5 the numbers run 6, 7, 6, 6,
    // 5, 6. The rows cannot be reordered without working out the numbers again.
    const std::vector<Case> cases = {
        {"NextLevel", 6},   {"NextLevel", 7},     {"PreviousLevel", 6},
        {"ReloadLevel", 6}, {"PreviousLevel", 5}, {"NextLevel", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(panel.Press(c.button));
        EXPECT_EQ(CurrentNumber(), c.number);
    }
    EXPECT_EQ(DebugOptions::CurrentLevelNumber(), 1);  // the chosen number is the tester's own

    DebugOptions::LoadLevelByNumber(9);
    ASSERT_TRUE(panel.Press("NextLevel"));  // past the catalogue: the loop's rule
    EXPECT_EQ(CurrentNumber(), 10);
    EXPECT_EQ(CurrentGlobalIndex(), 5);

    DebugOptions::LoadLevelByNumber(1);
    ASSERT_TRUE(panel.Press("PreviousLevel"));  // level 0: none found, nothing happens
    EXPECT_EQ(CurrentNumber(), 1);
}

TEST_F(DebugLevelLoadingTest, LevelsLoadInTheChosenRole) {
    // The entry takes the enum value by its name as text, and the next line checks that it became
    // the matching GameModes value.
    ASSERT_TRUE(panel.Set("GameMode", Value("Crewmate")));
    EXPECT_EQ(DebugOptions::Mode(), GameModes::Crewmate);
    DebugOptions::LoadLevelByNumber(2);  // second level of its mission: the role is the mission's
    EXPECT_EQ(levels.CurrentMissionData()->PlayedMode(), GameModes::Crewmate);
}

TEST_F(DebugLevelLoadingTest, LoadMissionLoadsTheChosenLevelOfTheChosenMission) {
    struct Case {
        int mission;
        int levelInMission;
        int globalIndex;
    };
    // Missions are counted across worlds, so mission 3 is the first of world 2. The entry is the
    // mission's first index plus the level minus 1: mission 2 starts at 3, so its level 2 is entry
    // 4. Level 9 of mission 1 is held to that mission's 3 levels and gives entry 2.
    const std::vector<Case> cases = {
        {2, 2, 4},  // world 1, mission 2, level 2
        {3, 1, 5},  // world 2
        {1, 9, 2},  // past the mission's end: its last level
        {0, 0, 0},  // both read 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "/" + std::to_string(c.levelInMission));
        ASSERT_TRUE(panel.Set("MissionNumber", Value(c.mission)));
        ASSERT_TRUE(panel.Set("LevelNumberInMission", Value(c.levelInMission)));
        ASSERT_TRUE(panel.Press("LoadMission"));
        EXPECT_EQ(CurrentGlobalIndex(), c.globalIndex);
    }
}

}  // namespace

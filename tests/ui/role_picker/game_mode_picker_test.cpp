// The role picker: when it shows, what each button chooses (adverts, the
// tutorial role, the random memory), pre-selection by the referee, the
// set-up error reports and the level-start analytics.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/level_management/session_keys.h"
#include "core/seams/power_up_picker_events.h"
#include "core/seams/role_picker_seam.h"
#include "tests/ui/start_gate/level_ui_scene.h"

namespace Corvale::UI::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds two readers to the level scene of the base class. The tests build on one order: GoToLevel
// picks the level, BuildLevel creates its UI, and WaitForPicker lets the buttons arrive before
// Press. Flags on config are set before BuildLevel, as the picker decides its buttons and advert
// offers while the level is built.
class GameModePickerTest : public LevelUiTest {
protected:
    // A picker without a canvas counts as hidden, so the handle is tested before it is asked.
    bool PickerShown() const {
        const engine::ui::Canvas* canvas = picker->m_Canvas.Get();
        return canvas && canvas->IsShown();
    }
    // The match is on the capitalised method name, not on the advert ids, which are lower case. It
    // catches both ReportRewardedOffer and ShowRewarded, so an empty result means that no advert
    // was offered and none was played.
    std::vector<std::string> AdvertCalls() {
        std::vector<std::string> texts;
        for (const auto& text : services().calls().Texts("publisher")) {
            if (text.find("Rewarded") != std::string::npos) texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(GameModePickerTest, ShowsAtTheStartAndRaisesItsButtonsFromBelowTheScreen) {
    GoToLevel(2);
    BuildLevel();
    EXPECT_TRUE(PickerShown());
    EXPECT_EQ(picker->ShownPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(picker->HiddenPosition(), (engine::Vec2{0, -350}));  // height 300 + 50
    // Read before WaitForPicker, while the panel is still on its way from -350 to 0. The bound of
    // -100 is loose on purpose: it proves a start well below the rest position without fixing the
    // speed of the move.
    EXPECT_LT(buttonPanel->AnchoredPosition().y, -100);
    WaitForPicker();
    EXPECT_NEAR(buttonPanel->AnchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(vignette->Color().a, 1, 1e-3);
    EXPECT_TRUE(picker->IsBreathing());
    // freeRole is on: the advert-free twins replace the advert buttons.
    EXPECT_FALSE(protector->gameObject().ActiveSelf());
    EXPECT_FALSE(devil->gameObject().ActiveSelf());
    EXPECT_TRUE(protectorFree->gameObject().ActiveSelf());
    EXPECT_TRUE(devilFree->gameObject().ActiveSelf());
}

TEST_F(GameModePickerTest, AChoiceSetsTheRoleAndTheLevelEntryAndHidesThePicker) {
    GoToLevel(7);  // the second level of mission 2
    BuildLevel();
    WaitForPicker();
    Press(devilFree);
    EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Imposter);
    EXPECT_EQ(State(), LevelStates::GameModeSet);
    EXPECT_EQ(levels->CurrentLevelData()->PlayedMode, GameModes::Imposter);
    // Level 7 is not the first level of its mission, and the choice is kept in the level entry
    // only. The pre-selection test on level 6 is the counterpart in which the mission key is
    // written.
    EXPECT_FALSE(engine::Prefs::HasKey(LevelManagement::SessionKeys::MissionPlayedModeKey));
    EXPECT_THAT(picked, ElementsAre(GameModes::Imposter));
    EXPECT_FALSE(picker->IsBreathing());
    // The choice itself takes effect at once, but the picker leaves by animation. The extra 0.1 s
    // puts the checks past its end, when the canvas is off and the panel is back at its hidden
    // position.
    test.StepRealSeconds(kOut + 0.1);
    EXPECT_FALSE(PickerShown());
    EXPECT_NEAR(buttonPanel->AnchoredPosition().y, -350, 1e-3);
}

TEST_F(GameModePickerTest, WithFreeRoleTheRoleButtonsChooseAtOnceWithoutAdverts) {
    struct Case {
        const char* button;
        GameModes role;
    };
    for (const Case& c :
         {Case{"protector", GameModes::Crewmate}, Case{"devil", GameModes::Imposter}}) {
        SCOPED_TRACE(c.button);
        GoToLevel(2);
        BuildLevel();
        WaitForPicker();
        // The case names the role's button, but the press goes to the free twin, because freeRole
        // leaves the advert buttons inactive.
        Press(std::string(c.button) == "protector" ? protectorFree : devilFree);
        EXPECT_EQ(Managers::GameMode::Mode(), c.role);
        EXPECT_THAT(AdvertCalls(), IsEmpty());
    }
}

TEST_F(GameModePickerTest, WithoutFreeRoleARoleButtonPlaysItsAdvertAndChoosesWhenItRewards) {
    config->freeRole = false;
    GoToLevel(2);
    BuildLevel();
    // Offers are reported while the level is built, devil first, and ElementsAre fixes that order.
    // This has to be read before a press, since playing an advert adds a ShowRewarded text to the
    // same list.
    EXPECT_THAT(AdvertCalls(),
                ElementsAre(R"(publisher.ReportRewardedOffer("ad_rewarded_devil"))",
                            R"(publisher.ReportRewardedOffer("ad_rewarded_protector"))"));
    WaitForPicker();
    Press(protector);
    EXPECT_TRUE(picker->IsWaitingForAdvert());
    // A press during the advert is ignored.
    Press(devil);
    Press(random);
    EXPECT_THAT(picked, IsEmpty());
    test.StepRealSeconds(1.1);  // the advert closes, rewarded
    EXPECT_THAT(picked, ElementsAre(GameModes::Crewmate));
    EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Crewmate);
    // The single call shows that pressing devil during the protector advert neither started a
    // second advert nor queued one for later.
    EXPECT_EQ(Calls("publisher", "ShowRewarded").size(), 1u);
    EXPECT_EQ(Calls("publisher", "ShowRewarded")[0]->args[0].AsText(), "ad_rewarded_protector");
}

TEST_F(GameModePickerTest, AnUnrewardedAdvertChoosesNothingAndTheButtonsWorkAgain) {
    config->freeRole = false;
    services().publisher().Advert("ad_rewarded_devil").earned = false;
    GoToLevel(2);
    BuildLevel();
    WaitForPicker();
    Press(devil);
    test.StepRealSeconds(1.1);
    EXPECT_THAT(picked, IsEmpty());
    // The waiting flag must drop even when nothing was earned. While it is set, presses are
    // ignored, so the second press below would otherwise have no effect.
    EXPECT_FALSE(picker->IsWaitingForAdvert());
    services().publisher().Advert("ad_rewarded_devil").earned = true;
    Press(devil);
    test.StepRealSeconds(1.1);
    EXPECT_THAT(picked, ElementsAre(GameModes::Imposter));
}

TEST_F(GameModePickerTest, AnAdvertThatIsNotReadyLeavesTheButtonDoingNothing) {
    config->freeRole = false;
    services().publisher().Advert("ad_rewarded_protector").ready = false;
    GoToLevel(2);
    BuildLevel();
    WaitForPicker();
    Press(protector);
    // Longer than the 1.1 s in which a playing advert closes in the tests above, so a late choice
    // would show up here.
    test.StepRealSeconds(1.5);
    EXPECT_THAT(picked, IsEmpty());
    EXPECT_FALSE(picker->IsWaitingForAdvert());
    EXPECT_TRUE(Calls("publisher", "ShowRewarded").empty());
}

// The memory is static and outlives each rebuilt level, so one draw on each of levels 2, 3 and 4
// makes a run of three. The first two give imposter as drawn; the third is flipped to crewmate.
TEST_F(GameModePickerTest, TheRandomMemoryFlipsTheThirdIdenticalDrawAcrossLevels) {
    std::vector<GameModes> roles;
    for (int level = 2; level <= 4; ++level) {
        GoToLevel(level);
        BuildLevel();
        WaitForPicker();
        ScriptDraws({false});  // every draw says imposter
        Press(random);
        roles.push_back(Managers::GameMode::Mode());
    }
    EXPECT_THAT(roles, ElementsAre(GameModes::Imposter, GameModes::Imposter, GameModes::Crewmate));
    // The memory keeps the draw, not the role given.
    EXPECT_EQ(RandomRoleMemory::LastGameMode(), GameModes::Imposter);
    // Three identical draws leave the streak at 2, not 3. Had the memory stored the flipped role
    // instead, the last mode would read crewmate and the run would have been broken.
    EXPECT_EQ(RandomRoleMemory::LastModeStreak(), 2);
}

// Traced through the script: imposter is drawn four times, and draws three and four are flipped to
// crewmate. Crewmate is then drawn three times: the first two stand and the third is flipped to
// imposter. The last imposter draw starts a new run and stands. Without the fixture, the test has
// to reset the static memory itself, before and after.
TEST(RandomRoleMemory, FlipsEveryDrawFromTheThirdInARowUntilAnotherDrawComes) {
    RandomRoleMemory::ResetForTests();
    auto generator = std::make_unique<engine::ScriptedRandomGenerator>(true);
    const std::vector<bool> crewmateDraws{false, false, false, false, true, true, true, false};
    // Each pick takes one scripted integer: 0 makes the draw crewmate and 99 makes it imposter.
    // The values must be pushed before the generator is moved into the scope below.
    for (bool crewmate : crewmateDraws) generator->PushInts({crewmate ? 0 : 99});
    engine::ScopedRandomGenerator scope(std::move(generator));
    std::vector<GameModes> roles;
    for (size_t i = 0; i < crewmateDraws.size(); ++i) roles.push_back(RandomRoleMemory::Pick());
    using enum GameModes;
    EXPECT_THAT(roles, ElementsAre(Imposter, Imposter, Crewmate, Crewmate, Crewmate, Crewmate,
                                   Imposter, Imposter));
    RandomRoleMemory::ResetForTests();
}

TEST_F(GameModePickerTest, OnATutorialLevelEveryButtonChoosesTheTutorialRoleWithoutAnAdvert) {
    config->freeRole = false;
    LevelSetup setup;
    setup.tutorial = true;
    setup.tutorialRole = GameModes::Imposter;
    // Random comes last because the check after the loop reads the last remembered draw, and only
    // the random button draws.
    for (const char* button : {"protector", "devil", "random"}) {
        SCOPED_TRACE(button);
        GoToLevel(2, LevelType::Tutorial);
        BuildLevel(setup);
        // No advert offers and no twins on a tutorial level.
        EXPECT_TRUE(protector->gameObject().ActiveSelf());
        WaitForPicker();
        // The draw differs from the tutorial role on purpose: imposter can then only come from the
        // tutorial override. The protector pass proves the same for a fixed button, while devil
        // would give imposter either way.
        ScriptDraws({true});  // the random button draws crewmate
        const std::string name = button;
        Press(name == "protector" ? protector : name == "devil" ? devil : random);
        EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Imposter);
    }
    EXPECT_THAT(AdvertCalls(), IsEmpty());
    // The random button's draw is remembered as drawn.
    EXPECT_EQ(RandomRoleMemory::LastGameMode(), GameModes::Crewmate);
}

TEST_F(GameModePickerTest, APreSelectedRoleIsPickedAndStoredWithoutThePicker) {
    GoToLevel(6);  // the first level of mission 2
    BuildLevel();
    // An ASSERT, so that the test stops here instead of calling an empty seam on the next line.
    ASSERT_TRUE(Seams::RolePickerSeam::PreSelectModeAndHide);
    Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Crewmate);
    EXPECT_THAT(picked, ElementsAre(GameModes::Crewmate));
    EXPECT_THAT(announced, ElementsAre(GameModes::Crewmate));
    EXPECT_EQ(Managers::GameMode::Mode(), GameModes::Crewmate);
    EXPECT_EQ(engine::Prefs::GetInt(LevelManagement::SessionKeys::MissionPlayedModeKey), 2);
    EXPECT_EQ(levels->CurrentMissionData()->PlayedMode(), GameModes::Crewmate);
    EXPECT_EQ(levels->CurrentLevelData()->PlayedMode, GameModes::Crewmate);
    // The object is switched off within the call, with no hide animation to wait for. The second
    // that follows would reveal a show that had only been delayed.
    EXPECT_FALSE(picker->gameObject().ActiveSelf());
    test.StepRealSeconds(1);
    EXPECT_FALSE(PickerShown());
    // A tap where its random button was chooses nothing.
    test.Click(*random->GetComponent<engine::ui::RectTransform>());
    EXPECT_THAT(picked, ElementsAre(GameModes::Crewmate));
}

TEST_F(GameModePickerTest, APreSelectionOfNoRoleIsRefusedAndThePlayerPicks) {
    GoToLevel(7);
    BuildLevel();
    // The cast makes a value that stands for no playable role. It must be refused like UnSet, each
    // with its own error, which gives the count of 2 below.
    for (GameModes none : {GameModes::UnSet, static_cast<GameModes>(7)}) {
        Seams::RolePickerSeam::PreSelectModeAndHide(none);
    }
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "cannot pre-select the role UnSet"));
    EXPECT_THAT(picked, IsEmpty());
    EXPECT_TRUE(picker->gameObject().ActiveSelf());
    WaitForPicker();
    Press(protectorFree);
    EXPECT_THAT(picked, ElementsAre(GameModes::Crewmate));
}

TEST_F(GameModePickerTest, ATaskBeforeSettingTheRoleRunsTheContinuationOnce) {
    GoToLevel(2);
    BuildLevel();
    std::function<void()> held;
    // The hook receives the rest of the choice as a continuation and decides when it runs. Until
    // then the role is not announced and the state stays LevelInitialized.
    picker->TaskBeforeSettingGameMode = [&](std::function<void()> setGameMode) {
        held = std::move(setGameMode);
    };
    WaitForPicker();
    Press(protectorFree);
    EXPECT_THAT(picked, IsEmpty());
    EXPECT_EQ(State(), LevelStates::LevelInitialized);
    ASSERT_TRUE(held);
    held();
    // A hook may call its continuation twice. The second call changes nothing and only logs the
    // warning checked below.
    held();
    EXPECT_THAT(picked, ElementsAre(GameModes::Crewmate));
    EXPECT_EQ(State(), LevelStates::GameModeSet);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning, "the role is set already"));
}

TEST_F(GameModePickerTest, WithOnlyMissionsSimplifiedItShowsAfterThePowerUpPickerCloses) {
    config->isMissionSimplified = true;
    GoToLevel(6);
    BuildLevel();
    test.StepRealSeconds(2);
    EXPECT_FALSE(picker->IsVisible());
    Seams::PowerUpPickerEvents::Closed.Raise();
    // The picker follows the close after a delay: it is still hidden at 0.3 s and shown at 0.4 s,
    // so the two steps bracket the delay.
    test.StepRealSeconds(0.3);
    EXPECT_FALSE(picker->IsVisible());
    test.StepRealSeconds(0.1);
    EXPECT_TRUE(PickerShown());
    // A second close shows nothing more.
    Seams::PowerUpPickerEvents::Closed.Raise();
    WaitForPicker();
    Press(devilFree);
    // Well past the delay after a close, so a second show left over from the repeated signal would
    // be visible by now.
    test.StepRealSeconds(1);
    EXPECT_FALSE(PickerShown());
}

TEST_F(GameModePickerTest, ItShowsAtOnceWheneverThePowerUpPickerDoesNotComeFirst) {
    struct Case {
        const char* name;
        bool meta;
        bool mission;
        int level;
        bool tutorial;
    };
    // Each row breaks one condition of the test above, which needs missions simplified, meta not
    // simplified, the first level of a mission and no tutorial. With any one of them gone, the
    // picker shows without waiting for the close signal.
    const Case cases[] = {{"meta simplified", true, true, 6, false},
                          {"nothing simplified", false, false, 6, false},
                          {"a later level", false, true, 7, false},
                          {"a tutorial", false, true, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->isMetaSimplified = c.meta;
        config->isMissionSimplified = c.mission;
        GoToLevel(c.level);
        LevelSetup setup;
        setup.tutorial = c.tutorial;
        setup.tutorialRole = GameModes::Crewmate;
        BuildLevel(setup);
        EXPECT_TRUE(PickerShown());
    }
}

TEST_F(GameModePickerTest, ThePickerReportsLevelSetUpErrorsWithTheirExactTexts) {
    struct Case {
        const char* name;
        bool bonusRV;
        int level;
        LevelType type;
        LevelSetup setup;
        const char* button;
        std::vector<std::string> errors;
    };
    LevelSetup bonusScene;
    bonusScene.sceneName = "Level_13";
    bonusScene.bonus = true;
    LevelSetup scene11;
    scene11.sceneName = "Level_11";
    LevelSetup tutorialScene;
    tutorialScene.sceneName = "Level_04";
    tutorialScene.tutorial = true;
    tutorialScene.tutorialRole = GameModes::Imposter;
    // The rows with an empty list matter as much as the others: they keep the reports from
    // spreading to devil on level 11 or to protector on the bonus level 13 with bonus adverts.
    const Case cases[] = {
        {"protector on 11 with bonus adverts",
         true,
         11,
         LevelType::Regular,
         scene11,
         "protector",
         {"Bonus level as crewmate. 1.0.0 No: 11, Name: Level_11, Bonus: False, LVMT: Regular"}},
        {"random on 13 without bonus adverts",
         false,
         13,
         LevelType::Bonus,
         bonusScene,
         "random",
         {"Bonus level as random. 1.0.0 No: 13, Name: Level_13, Bonus: True, LVMT: Bonus"}},
        {"devil on 11 reports nothing", true, 11, LevelType::Regular, scene11, "devil", {}},
        {"protector on 13 with bonus adverts",
         true,
         13,
         LevelType::Bonus,
         bonusScene,
         "protector",
         {}},
        {"random on the imposter tutorial",
         false,
         4,
         LevelType::Tutorial,
         tutorialScene,
         "random",
         {"Imposter tutorial as random. No: 4, Name: Level_04, Tutorial: True, Type: Imposter. "
          "LVMT: Tutorial. Parent: LevelUI"}},
        {"protector on the imposter tutorial",
         false,
         4,
         LevelType::Tutorial,
         tutorialScene,
         "protector",
         {"Imposter tutorial as crewmate. No: 4, Name: Level_04, Tutorial: True, Type: Imposter. "
          "LVMT: Tutorial. Parent: LevelUI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls recorded for the previous case would otherwise be counted among this one's errors.
        services().calls().Clear();
        config->isBonusLevelRV = c.bonusRV;
        GoToLevel(c.level, c.type);
        BuildLevel(c.setup);
        WaitForPicker();
        // The draw is imposter, which agrees with the imposter tutorial. The report expected there
        // therefore depends on the random button being pressed, not on the role it drew.
        ScriptDraws({false});
        const std::string name = c.button;
        const bool tutorial = c.setup.tutorial;
        // Tutorial levels have no free twins, so the plain buttons are pressed there; elsewhere
        // freeRole is on and the twins stand in. The random button has no twin.
        Press(name == "random"      ? random
              : name == "protector" ? (tutorial ? protector : protectorFree)
                                    : (tutorial ? devil : devilFree));
        EXPECT_EQ(ErrorEvents(), c.errors);
        for (const auto* call : Calls("analytics", "ErrorEvent")) {
            EXPECT_EQ(call->args.at(0).AsText(), "Critical");
        }
    }
}

TEST_F(GameModePickerTest, TheLevelStartReportsTheButtonThatChoseTheRole) {
    struct Case {
        const char* name;
        int level;
        bool preselect;
        const char* button;
        std::string json;
    };
    const Case cases[] = {
        {"random, the first level of a mission", 6, false, "random",
         R"({"LevelType":"Regular","PlayMode":"Imposter","PlayType":"Fresh","ButtonPress":"Random"})"},
        {"protector, a later level", 7, false, "protector",
         R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"Crewmate"})"},
        {"pre-selected", 8, true, "",
         R"({"LevelType":"Regular","PlayMode":"Imposter","PlayType":"Fresh","ButtonPress":"Imposter"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoToLevel(c.level);
        BuildLevel();
        // Cleared after the build and before the choice, so that the counts below cover only what
        // the choice and the level start send.
        services().calls().Clear();
        if (c.preselect) {
            Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Imposter);
        } else {
            WaitForPicker();
            ScriptDraws({false});
            Press(std::string(c.button) == "random" ? random : protectorFree);
        }
        // Gives the picker time to leave the screen before the drag that starts the level.
        test.StepRealSeconds(0.5);
        Drag();
        ASSERT_EQ(State(), LevelStates::LevelStarted);
        const auto started = Calls("publisher", "LevelStarted");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]->args[0].AsText(), "2");  // the mission number
        EXPECT_EQ(started[0]->args[1].AsInt(), c.level);
        EXPECT_EQ(started[0]->args[2].AsInt(), 0);
        EXPECT_EQ(started[0]->args[3].AsText(), c.json);
        const std::vector<std::string> analytics = services().calls().Texts("analytics");
        EXPECT_THAT(analytics, ::testing::Contains(R"(analytics.ProgressionEvent("Start", ")" +
                                                   std::to_string(c.level) + R"("))"));
        // The two events number the level differently: for level 6 the progression event says 6
        // and the design event says Level_Started_5. The short raw string at the end only adds the
        // closing quote and bracket.
        EXPECT_THAT(analytics, ::testing::Contains(R"(analytics.DesignEvent("Level_Started_)" +
                                                   std::to_string(c.level - 1) + R"("))"));
        const auto missionStarted = Calls("publisher", "TagEvent");
        // Of the three cases only level 6 opens a mission, so levels 7 and 8 must send no tag
        // event at all.
        if (c.level == 6) {
            ASSERT_EQ(missionStarted.size(), 1u);
            // The JSON goes through ServiceArg so that its inner quotes are written just as the
            // call log writes a text argument. The 5 belongs to level 6, one lower as in the
            // design event.
            EXPECT_EQ(missionStarted[0]->Text(), R"(publisher.TagEvent("mission_started", 5, 0, )" +
                                                     engine::ServiceArg(c.json).Text() +
                                                     R"(, ""))");
            EXPECT_TRUE(test.log().Contains("Mission Started"));
        } else {
            EXPECT_TRUE(missionStarted.empty());
        }
    }
}

TEST_F(GameModePickerTest, AnUntrackedLevelSendsNoLevelStartEvents) {
    // Level 6 is the strictest choice: as the first level of a mission it would normally send
    // mission_started as well as the level events, so all three kinds are shown to be held back.
    GoToLevel(6);
    BuildLevel();
    LevelManagement::LevelManager::SetPlayingUntrackedLevel(true);
    services().calls().Clear();
    WaitForPicker();
    Press(devilFree);
    test.StepRealSeconds(0.5);
    Drag();
    // The level must really have started, or the empty lists below would prove nothing.
    ASSERT_EQ(State(), LevelStates::LevelStarted);
    EXPECT_TRUE(Calls("publisher", "LevelStarted").empty());
    EXPECT_TRUE(Calls("publisher", "TagEvent").empty());
    EXPECT_TRUE(services().calls().Texts("analytics").empty());
}

}  // namespace
}  // namespace Corvale::UI::Testing

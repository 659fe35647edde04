// The referee on a real level scene, driven frame by frame: the level opens,
// readies once the role is known, starts, ends exactly once for each cause,
// and a revive reopens it.
//
// The scene is the third mission's first level (a regular level), loaded as
// the progression would load it, with the application object of the loading
// scene made here.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/input/input_controller.h"
#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/seams/power_up_picker_events.h"
#include "engine/core/enum_info.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/asset.h"
#include "engine/services/prefs.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "foundation/vibration/haptic_vibration.h"
#include "tests/support/gem_wallet.h"
#include "tests/support/process_state.h"

namespace Corvale::Managers {
namespace {

using Character::Abilities::ReducedByType;
using Character::Controllers::CharacterManager;
using Character::Controllers::PlayerController;
using Character::Roles::Crewmate;
using Character::Roles::Imposter;
using LevelManagement::LevelManager;

// The ninth scene fits the position that Open sets for level index 0: two missions of four levels
// come before it, so 8 levels are completed and this is number 9.
constexpr const char* kScene = "scenes/Level_09.json";
constexpr int kMissionsBefore = 2;
// 5.5 times 1.1 gives 6.05 units a second, the speed expected of the crewmate at full stick.
constexpr float kCrewmateWalk = 5.5f * 1.1f;

// SetUp makes the application object alone; a test then calls Open for the scene it needs. From
// there on trace collects the events in the order they are raised, and tests compare slices of it,
// so both the order and the absence of an event can be checked.
class RefereeScene : public ::testing::Test {
protected:
    void SetUp() override { OpenApplication(); }

    // The application object, as the loading scene leaves it.
    void OpenApplication() {
        // The singletons and saved values touched here belong to the process and not to the test
        // world, so they are reset before the application is made and again in TearDown.
        Corvale::Testing::ResetLevelProcessState();
        AssetSingletons::GameLayerMasks::OnStartup();
        engine::World& world = test.world();
        config =
            world.System<engine::AssetStore>().Load<GameConfigABTest>("tuning/GameConfigABTest");
        // A failed ASSERT in a helper returns from that helper alone. Called from SetUp it also
        // keeps the test body from running, but a helper called from a test body does not end that
        // test.
        ASSERT_NE(config, nullptr);
        test.Build([&](engine::World& w) {
            engine::GameObject& application = w.CreateGameObject("GameController");
            application.AddComponent<GameController>(
                [&](GameController& controller) { controller.m_GameConfig = config; });
            // Open loads a scene afterwards and then still depends on this object, for instance to
            // hear LevelLoaded, so it has to survive the load.
            w.KeepAcrossLoads(application);
            Corvale::Testing::AddGemWallet(w, 0);
        });
        test.Frame();
    }

    // Makes the third mission's level `levelIndex` current, with `storedRole` as the role
    // saved for the mission, and loads `scene`, the scene of that level.
    void Open(const char* scene, int levelIndex, GameModes storedRole = GameModes::UnSet,
              int world = 1, int mission = 0) {
        // The role is stored before Initialize and before the scene loads, so it is already in
        // place when the level looks for the role the mission was played in.
        engine::Prefs::SetInt(LevelManagement::SessionKeys::MissionPlayedModeKey,
                              static_cast<int>(storedRole));
        LevelManager& progression = *LevelManager::Instance();
        LevelManagement::MissionInfo info;
        info.WorldIndex = world;  // two missions a world
        info.MissionIndex = mission;
        info.LevelIndex = levelIndex;
        info.TotalMissionCompleted = kMissionsBefore;
        // Missions hold four levels, so level index 2 of the third mission has 4 * 2 + 2 = 10
        // completed levels before it and is played in Level_11.
        info.TotalLevelCompleted = 4 * kMissionsBefore + levelIndex;
        progression.SetMissionInfo(info);
        progression.Initialize();
        ASSERT_NE(progression.CurrentLevelData(), nullptr);
        // Initialize brings positions that are out of range back into it, so an index that does
        // not exist would quietly select another level. This check turns that into a failure.
        ASSERT_EQ(progression.CurrentLevelData()->m_LevelIndex, levelIndex);

        // Subscribed before the load so that the event cannot be missed. The listeners further
        // down have to wait until after it, since the objects they attach to come with the scene.
        GameController::Instance()->LevelLoaded.Add([this] { trace.push_back("LevelLoaded"); });
        ASSERT_TRUE(test.LoadScene(scene));
        // These are plain pointers to objects owned by the loaded scene. They are good until
        // another scene is loaded or the world goes away.
        state = LevelState::Instance();
        level = LevelController::Instance();
        registry = CharacterManager::Instance();
        player = PlayerController::Instance();
        ASSERT_TRUE(state && level && registry && player);
        state->LevelStateChanged.Add([this](LevelStates s) {
            trace.push_back("LevelStateChanged(" + std::string(engine::EnumName(s)) + ")");
        });
        // Besides the result, the listener notes what IsCompleted says while the event is being
        // raised, which shows whether the flag is set before listeners run.
        level->GameCompleted.Add([this](bool success) {
            trace.push_back(success ? "GameCompleted(true)" : "GameCompleted(false)");
            flagsAtCompletion.push_back(level->IsCompleted());
        });
        level->PlayerRevived.Add([this] { trace.push_back("PlayerRevived"); });
    }

    void TearDown() override { Corvale::Testing::ResetLevelProcessState(); }

    // Sets the role as the role picker does and runs the frame that readies the level.
    void Ready(GameModes mode) {
        GameMode::SetMode(mode);
        test.Frame();
    }

    // Sets the state directly, without the user interface that would lead to it. The level should
    // be ready by then, so tests call Ready first unless the level gets its role by itself.
    void Start() {
        state->SetState(LevelStates::LevelStarted);
        test.Frame();
    }

    // Returns whether the hit was accepted; it is refused for a while after a revive. Against 100
    // health a hit of 51 leaves 49, so it takes two accepted hits to kill.
    bool Hit(int amount) {
        return player->HealthBar->DecreaseHealth(amount, ReducedByType::Melee, false);
    }

    // The axes keep their values from frame to frame, so one call holds the stick until the next.
    // Stick(0, 0) lets go of it.
    void Stick(float x, float y) {
        test.input().SetAxis(Input::InputController::kHorizontalAxis, x);
        test.input().SetAxis(Input::InputController::kVerticalAxis, y);
    }

    size_t Vibrations() { return test.services().os().Vibrations().size(); }

    // Callers note trace.size() before an action and pass it here to see just what the action
    // added. The mark must not exceed the current size.
    std::vector<std::string> TraceFrom(size_t from) const {
        return {trace.begin() + static_cast<long>(from), trace.end()};
    }

    // Compares addresses, so it finds this very component and not merely a crewmate that looks the
    // same.
    bool IsAlive(const Crewmate& crewmate) const {
        const auto& alive = registry->AliveCrewmates();
        return std::any_of(alive.begin(), alive.end(),
                           [&](const engine::Ref<Crewmate>& c) { return c.Get() == &crewmate; });
    }

    engine::testing::TestWorld test{0.02};
    GameConfigABTest* config = nullptr;
    LevelState* state = nullptr;
    LevelController* level = nullptr;
    CharacterManager* registry = nullptr;
    PlayerController* player = nullptr;
    // Filled by the listeners that Open adds, and by tests that add entries of their own, such as
    // "GameReady".
    std::vector<std::string> trace;
    std::vector<bool> flagsAtCompletion;
};

// Opens the first level with no stored role, so the level stays unready until a test calls Ready.
// The steps of the base SetUp are repeated here in place of a call to it.
class RefereeOnFirstLevel : public RefereeScene {
protected:
    void SetUp() override {
        OpenApplication();
        Open(kScene, 0);
    }
};

TEST_F(RefereeOnFirstLevel, OpensAndWaitsForItsRole) {
    test.Frame();
    EXPECT_EQ(state->State(), LevelStates::LevelInitialized);
    // Both events come from the frame and not from the load: the state listener was added after
    // LoadScene returned, yet it hears the first state, and hears it before LevelLoaded.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"LevelStateChanged(LevelInitialized)", "LevelLoaded"}));
    EXPECT_FALSE(level->IsReady());
    EXPECT_EQ(registry->All().size(), 1u);  // the player alone
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Current Level Index: 0"));

    const engine::Vec3 from = player->transform().Position();
    // The stick is held for half a second, which would carry a walking crewmate about 3 units.
    // Staying within 0.01 shows that input has no effect before the role is set and the level
    // started.
    Stick(1, 0);
    test.StepScaledSeconds(0.5);
    EXPECT_LT(engine::Distance(player->transform().Position(), from), 0.01f);
    EXPECT_TRUE(test.log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(RefereeOnFirstLevel, TheRoleReadiesTheLevelOnce) {
    test.Frame();
    std::vector<std::string> atGameModeSet;
    // The handle is kept so that the listener can be removed at the end. GameModeSet is static
    // while the lambda refers to locals of this test, and a later SetMode would otherwise call
    // into a finished one.
    auto modeSet = GameMode::GameModeSet.Add([&](GameModes) {
        atGameModeSet.push_back(std::string(engine::EnumName(state->State())));
        // The player starts out with a component for either role, and choosing crewmate removes
        // the Imposter. Finding it here means the event is raised before the unused role is
        // dropped.
        atGameModeSet.push_back(player->gameObject().GetComponent<Imposter>() ? "both roles"
                                                                              : "one role");
    });
    size_t npcsAtReady = 0;
    bool imposterAtReady = false;
    bool playerIsCrewmateAtReady = false;
    std::string stateAtReady;
    level->GameReady.Add([&] {
        // The player is registered too, so 5 characters mean 4 NPCs.
        npcsAtReady = registry->All().size() - 1;
        // The null check has to come first, since the tag is read through the pointer. The tag
        // proves that the imposter is one of the NPCs and not the player.
        imposterAtReady =
            registry->Imposter() != nullptr && registry->Imposter()->gameObject().CompareTag("Npc");
        playerIsCrewmateAtReady = player->Role() && player->Role() == player->Crewmate();
        stateAtReady = engine::EnumName(state->State());
        trace.push_back("GameReady");
    });
    // Leaves the two opening events out of the comparison.
    const size_t before = trace.size();

    Ready(GameModes::Crewmate);
    EXPECT_EQ(atGameModeSet, (std::vector<std::string>{"LevelInitialized", "both roles"}));
    // The referee hears the state change first and readies the level inside it.
    EXPECT_EQ(TraceFrom(before),
              (std::vector<std::string>{"GameReady", "LevelStateChanged(GameModeSet)"}));
    EXPECT_EQ(stateAtReady, "GameModeSet");
    EXPECT_TRUE(playerIsCrewmateAtReady);
    EXPECT_EQ(npcsAtReady, 4u);
    EXPECT_TRUE(imposterAtReady);
    EXPECT_TRUE(level->IsReady());
    EXPECT_EQ(player->gameObject().GetComponent<Imposter>(), nullptr);
    EXPECT_NE(player->gameObject().GetComponent<Crewmate>(), nullptr);

    // Announcing the same role again, and then the other one, must neither raise GameReady a
    // second time nor spawn more characters: the registry stays at 5, and a warning is logged
    // instead.
    Ready(GameModes::Crewmate);
    Ready(GameModes::Imposter);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "GameReady"), 1);
    EXPECT_EQ(registry->All().size(), 5u);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning, "after the level was readied"));
    GameMode::GameModeSet.Remove(modeSet);
}

TEST_F(RefereeOnFirstLevel, TheStartRecordsItAndTheStickMovesThePlayerUntilAWall) {
    test.Frame();
    Ready(GameModes::Crewmate);
    // Puts the player at a known distance from the wall. The frame that follows lets the new
    // position settle before the level starts.
    player->transform().SetPosition({0, 0, 0});
    test.Frame();
    Start();
    EXPECT_TRUE(level->IsStarted());
    // The margin covers the frame that Start runs after setting the state.
    EXPECT_NEAR(level->LevelStartedAt(), test.world().clock().Time(), 0.05);
    // The default of -1 differs from the expected 0, so a key that was never written cannot pass
    // for the first level.
    EXPECT_EQ(
        engine::Prefs::GetInt(LevelManagement::SessionKeys::LastPlayedLevelIndexInMissionKey, -1),
        0);

    Stick(1, 0);
    // Speed is read after two frames, while the player is still far from the wall; later the wall
    // would have stopped it.
    test.Frames(2);
    const engine::Rigidbody& body = *player->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(body.Velocity().x, kCrewmateWalk, 0.2f);
    // Two seconds at 6.05 would cover about 12 units, so ending near 3.5 - 0.4 = 3.1 means the
    // wall held the player back.
    test.StepScaledSeconds(2);
    // The wall inside the room stands at x 3.5..4.5; the capsule's radius is 0.4.
    EXPECT_NEAR(player->transform().Position().x, 3.1f, 0.1f);
    Stick(0, 0);
}

TEST_F(RefereeOnFirstLevel, CatchingTheImposterWinsOnceWithoutTheFailureVibration) {
    test.Frame();
    Ready(GameModes::Crewmate);
    Start();
    Imposter* imposter = registry->Imposter();
    ASSERT_NE(imposter, nullptr);
    // An alarm is started first, so that the count of 0 after the win shows that completing the
    // level stopped it.
    AudioController::PlayAlarm();
    const size_t before = trace.size();

    // Raises the event itself, with the player as the catcher, so the test covers the referee's
    // answer without having to stage a chase.
    imposter->GotCaught.Raise(engine::Ref<Crewmate>(player->Crewmate()));
    // GameCompleted is raised before the state changes, and the flag is already true at that
    // moment. A listener can rely on IsCompleted inside GameCompleted but will not yet find the
    // state at LevelCompleted.
    EXPECT_EQ(TraceFrom(before), (std::vector<std::string>{"GameCompleted(true)",
                                                           "LevelStateChanged(LevelCompleted)"}));
    EXPECT_EQ(flagsAtCompletion, std::vector<bool>{true});
    EXPECT_TRUE(level->IsSuccess());
    EXPECT_TRUE(level->IsImposterCaught());
    EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 0);

    const size_t settled = trace.size();
    // Tries the other endings on a level that is already won: a second catch, an escape, and two
    // hits that could kill. None may add an event or turn the success into a failure. The results
    // of Hit are ignored because a refused hit would serve as well.
    imposter->GotCaught.Raise(engine::Ref<Crewmate>(player->Crewmate()));
    level->ImposterGotAway();
    Hit(51);
    // Time passes between the hits and after them, so that a late reaction such as a vibration
    // would have appeared before the checks.
    test.StepRealSeconds(1);
    Hit(51);
    test.StepRealSeconds(1);
    EXPECT_EQ(TraceFrom(settled), std::vector<std::string>{});
    EXPECT_TRUE(level->IsSuccess());
    // The result screen's success buzz alone: no failure waveform.
    ASSERT_EQ(Vibrations(), 1u);
    EXPECT_EQ(test.services().os().Vibrations()[0].timings,
              (std::vector<int64_t>{0, 30, 30, 70, 70, 50}));
}

TEST_F(RefereeOnFirstLevel, DeathByHealthLosesARevivePutsThePlayerBackAndASecondDeathLosesAgain) {
    test.Frame();
    Ready(GameModes::Crewmate);
    Start();
    int killed = 0;
    player->Crewmate()->GotKilled += [&] { ++killed; };
    // Records whether the crewmate is already dead when GameCompleted is raised, so that listeners
    // can depend on it.
    std::vector<bool> deadAtCompletion;
    level->GameCompleted.Add(
        [&](bool) { deadAtCompletion.push_back(player->Crewmate()->IsDead()); });
    const size_t before = trace.size();

    // The first hit leaves 49 of 100 health and must not end the level. The second has to be
    // accepted as well, so 0.7 seconds pass between them.
    ASSERT_TRUE(Hit(51));
    test.StepRealSeconds(0.7);
    EXPECT_FALSE(level->IsCompleted());
    ASSERT_TRUE(Hit(51));
    EXPECT_EQ(TraceFrom(before), (std::vector<std::string>{"GameCompleted(false)",
                                                           "LevelStateChanged(LevelCompleted)"}));
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(deadAtCompletion, std::vector<bool>{true});
    EXPECT_FALSE(level->IsSuccess());
    test.StepRealSeconds(1);
    EXPECT_GE(Vibrations(), 1u);

    const size_t revived = trace.size();
    // A revive clears the completed flag and returns the player to the living but raises no state
    // change, so the state remains LevelCompleted. After a revive, IsCompleted and not the state
    // tells whether the level is over.
    level->RevivePlayer();
    EXPECT_EQ(TraceFrom(revived), std::vector<std::string>{"PlayerRevived"});
    EXPECT_FALSE(player->Crewmate()->IsDead());
    EXPECT_TRUE(IsAlive(*player->Crewmate()));
    EXPECT_FALSE(level->IsCompleted());
    EXPECT_EQ(state->State(), LevelStates::LevelCompleted);

    test.StepScaledSeconds(1);
    EXPECT_FALSE(Hit(10));  // refused for two seconds after the revive
    // 1.6 seconds have now passed since the revive. Full health shows both that the revive
    // restored it and that the refused hit took nothing.
    test.StepScaledSeconds(0.6);
    EXPECT_EQ(player->HealthBar->Health(), 100);
    const engine::Vec3 from = player->transform().Position();
    // Movement works again although the state still reads LevelCompleted.
    Stick(0, 1);
    test.StepScaledSeconds(0.5);
    EXPECT_GT(engine::Distance(player->transform().Position(), from), 1.0f);
    Stick(0, 0);

    // Brings the time since the revive to 1 + 0.6 + 0.5 + 0.5 = 2.6 seconds, past the two in which
    // hits are refused. Without this wait the next hit would come close to that limit.
    test.StepScaledSeconds(0.5);
    ASSERT_TRUE(Hit(51));
    test.StepRealSeconds(0.7);
    ASSERT_TRUE(Hit(51));
    // The reopened level can be lost like a new one: the death and the failed completion are
    // reported a second time.
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(deadAtCompletion, (std::vector<bool>{true, true}));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "GameCompleted(false)"), 2);
    EXPECT_TRUE(level->IsCompleted());
}

TEST_F(RefereeOnFirstLevel, AsTheImposterOnlyTheLastKillWins) {
    test.Frame();
    Ready(GameModes::Imposter);
    Start();
    Imposter* imposter = player->Imposter();
    ASSERT_NE(imposter, nullptr);
    // When the player is the imposter, the registry refers to the player's own component and no
    // NPC takes that part.
    ASSERT_EQ(registry->Imposter(), imposter);
    // A copy, because the loop below removes entries from the registry's own list while it walks
    // through this one.
    std::vector<engine::Ref<Crewmate>> crewmates = registry->AliveCrewmates();
    ASSERT_EQ(crewmates.size(), 5u);

    for (size_t i = 0; i < crewmates.size(); ++i) {
        SCOPED_TRACE(i);
        Crewmate& victim = *crewmates[i];
        // What the kill does to the registry before it announces itself.
        auto& alive = registry->AliveCrewmates();
        // Changes the registry through the reference taken above; a copy would leave the count of
        // the living at five, and the last kill would not be seen as the last.
        alive.erase(std::remove(alive.begin(), alive.end(), crewmates[i]), alive.end());
        registry->DeadCrewmates().push_back(crewmates[i]);
        imposter->KilledCrewmate.Raise(Imposter::Crewmates{crewmates[i]},
                                       victim.transform().Position());
        // With five crewmates this is false for i from 0 to 3 and true at i = 4, so a win that
        // comes too early fails as surely as one that never comes.
        EXPECT_EQ(level->IsCompleted(), i + 1 == crewmates.size());
    }
    EXPECT_TRUE(level->IsSuccess());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "GameCompleted(true)"), 1);
}

// A bonus level ends when the player reaches its end point, once however often it does; a
// power-up level spawns no NPC and ends in success when the power-up picker closes.
TEST_F(RefereeScene, TheBonusEndPointWinsOnce) {
    Open("scenes/Level_11.json", 2);
    test.Frame();
    EXPECT_EQ(GameMode::Mode(), GameModes::Imposter);  // a bonus level is played as the imposter
    // No call to Ready is needed: the role was set during the frame above without a picker.
    Start();
    // Going back to the origin between the visits makes the second one a new arrival at the end
    // point and not a continued stay. The frames give physics time to notice each move.
    for (int visit = 0; visit < 2; ++visit) {
        player->transform().SetPosition({0, 0, 8});
        test.Frames(3);
        player->transform().SetPosition({0, 0, 0});
        test.Frames(3);
    }
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_TRUE(level->IsSuccess());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "GameCompleted(true)"), 1);
}

TEST_F(RefereeScene, APowerUpLevelHasNoNpcAndWinsWhenThePickerCloses) {
    // World 0, mission 1 is the second mission. With a role stored for it, the level becomes ready
    // in its first frame without Ready.
    Open("scenes/Level_07.json", 2, GameModes::Crewmate, 0, 1);
    test.Frame();
    ASSERT_TRUE(level->IsReady());
    EXPECT_EQ(registry->All().size(), 1u);
    Start();
    // Opening the picker must not end the level. Closing it does, and the second Closed checks
    // that a repeat is ignored.
    Seams::PowerUpPickerEvents::Opened.Raise();
    EXPECT_FALSE(level->IsCompleted());
    Seams::PowerUpPickerEvents::Closed.Raise();
    Seams::PowerUpPickerEvents::Closed.Raise();
    EXPECT_TRUE(level->IsSuccess());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "GameCompleted(true)"), 1);
}

// One stored role and what should come of it. The name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores; error is null when no error may be logged.
struct PreSelectCase {
    const char* name;
    GameModes stored;
    GameModes expected;
    const char* error;
};

class RoleOnALaterLevel : public RefereeScene,
                          public ::testing::WithParamInterface<PreSelectCase> {};

// On a mission's later level the role the mission was played in is chosen again; without a
// role picker the referee sets it itself. A stored role that is neither is refused.
TEST_P(RoleOnALaterLevel, IsTheOneTheMissionWasPlayedIn) {
    const PreSelectCase& c = GetParam();
    Open("scenes/Level_10.json", 1, c.stored);
    test.Frame();
    EXPECT_EQ(GameMode::Mode(), c.expected);
    // The level is ready exactly when a role could be set. In the refused case it goes on waiting
    // for the player to choose.
    EXPECT_EQ(level->IsReady(), c.expected != GameModes::UnSet);
    const auto errors = test.log().Texts(engine::LogLevel::Error);
    if (c.error) {
        // Compares the whole list, so a second error or a changed wording fails too.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    } else {
        EXPECT_TRUE(errors.empty());
    }
}

// Covers both real roles and the one value that is neither. For UnSet the mode stays UnSet, and
// the message names the refused value.
INSTANTIATE_TEST_SUITE_P(
    StoredRoles, RoleOnALaterLevel,
    ::testing::Values(PreSelectCase{"Imposter", GameModes::Imposter, GameModes::Imposter, nullptr},
                      PreSelectCase{"Crewmate", GameModes::Crewmate, GameModes::Crewmate, nullptr},
                      PreSelectCase{
                          "UnSet", GameModes::UnSet, GameModes::UnSet,
                          "The stored role 'UnSet' cannot be pre-selected; the player chooses"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tutorial announces its role at the start and again when its picker confirms it; the
// level is readied once.
TEST_F(RefereeScene, ATutorialAnnouncesItsRoleTwiceAndIsReadiedOnce) {
    // A default MissionInfo serves as the position of the very first level. Open is not used,
    // since it would set the totals of a later mission and store a role.
    LevelManagement::MissionInfo first;
    LevelManager::Instance()->SetMissionInfo(first);
    LevelManager::Instance()->Initialize();
    ASSERT_TRUE(test.LoadScene("scenes/Level_01.json"));
    LevelController* tutorial = LevelController::Instance();
    ASSERT_NE(tutorial, nullptr);
    int readied = 0;
    tutorial->GameReady.Add([&] { ++readied; });
    int announced = 0;
    // Added after the load but before the first frame, which is early enough to count the
    // tutorial's own announcement. Like the other listeners on this static event it has to be
    // removed before its locals go away.
    auto counted = GameMode::GameModeSet.Add([&](GameModes) { ++announced; });
    test.Frame();
    // Plays the part of the picker confirming the role: the first announcement comes from the
    // level itself, the second from this call.
    GameMode::SetMode(GameModes::Crewmate);
    test.Frame();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(readied, 1);
    // Repeating the announcement is normal in a tutorial, so it must pass without the warning that
    // a regular level logs.
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Warning, "after the level was readied"));
    GameMode::GameModeSet.Remove(counted);
}

}  // namespace
}  // namespace Corvale::Managers

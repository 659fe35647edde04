// The camera director on a real level scene: which action camera is live as
// the level moves on and as the roles act.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/follow_target_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "engine/time/time.h"
#include "tests/core/cameras/camera_scene.h"

namespace Corvale::Cameras::Testing {
namespace {

// One row of the state table: the level and switches to load with, then the camera expected to be
// live after Load, after Ready and after Start.
struct StateCase {
    const char* name;
    int levelIndex;
    LevelType type;
    bool missionSimplified;
    bool metaSimplified;
    const char* initialized;
    const char* modeSet;
    const char* started;
};

class DirectorStates : public CameraScene, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DirectorStates, PicksTheLiveCameraByStateLevelAndSimplification) {
    const StateCase& c = GetParam();
    // The switches must be set before Load, because the first expected camera is read as soon as
    // Load returns.
    config->isMissionSimplified = c.missionSimplified;
    config->isMetaSimplified = c.metaSimplified;
    Load(c.levelIndex, c.type);
    EXPECT_EQ(Live(), c.initialized);
    Ready(GameModes::Imposter);
    EXPECT_EQ(Live(), c.modeSet);
    Start();
    EXPECT_EQ(Live(), c.started);
    // The brain follows the director: the live virtual camera is the current one's.
    test.Frame();
    auto* brain = cameras->GetComponentInChildren<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    // The director's choice and the brain's are separate: the director names a current camera, and
    // the brain shows a virtual one. Both are checked, along with the live priority on the chosen
    // camera.
    EXPECT_EQ(brain->ActiveVirtualCamera(), director->CurrentCamera()->m_Camera.Get());
    EXPECT_EQ(director->CurrentCamera()->m_Camera->Priority(), ActionCamera::kLivePriority);
}

// The first regular level shows the picking camera once the mode is set, and a later one never
// does. With missions simplified the first level shows it one state earlier, and with both
// switches on it is skipped. A power-up level stays on it throughout.
const StateCase kStateCases[] = {
    {"FirstRegular", 0, LevelType::Regular, false, false, "LevelStartCamera",
     "PowerUpPickingCamera", "FollowCamera"},
    {"LaterRegular", 1, LevelType::Regular, false, false, "LevelStartCamera", "LevelStartCamera",
     "FollowCamera"},
    {"PowerUpLevel", 1, LevelType::PowerUp, false, false, "PowerUpPickingCamera",
     "PowerUpPickingCamera", "PowerUpPickingCamera"},
    {"FirstMissionSimplified", 0, LevelType::Regular, true, false, "PowerUpPickingCamera",
     "LevelStartCamera", "FollowCamera"},
    {"LaterMissionSimplified", 1, LevelType::Regular, true, false, "LevelStartCamera",
     "LevelStartCamera", "FollowCamera"},
    {"BothSimplified", 0, LevelType::Regular, true, true, "LevelStartCamera", "LevelStartCamera",
     "FollowCamera"},
};

// GoogleTest appends the case name to the test name, so names must be unique within the table and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cameras, DirectorStates, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Director : public CameraScene {
protected:
    // An imposter level started with its crewmates in place.
    void StartAsImposter() {
        // Index 1 is a later level, where the table above expects no power-up picking between
        // loading and starting.
        Load(1);
        Ready(GameModes::Imposter);
        Start();
        WaitForNpcs();
        ASSERT_EQ(Live(), "FollowCamera");
        // Two are needed so that one kill still leaves somebody alive to be counted, and so that
        // the last-crewmate test has others to mark dead.
        ASSERT_GE(Registry().AliveCrewmates().size(), 2u);
    }

    // The alive list must not be empty here, which StartAsImposter checks beforehand.
    Character::Roles::Imposter::Crewmates FirstCrewmate() {
        return {Registry().AliveCrewmates().front()};
    }

    void Kill(const Character::Roles::Imposter::Crewmates& victims) {
        // Only the event is raised; no crewmate is marked dead. The registry goes on listing the
        // victims as alive, which the counts expected below depend on.
        player->Imposter()->KilledCrewmate.Raise(victims, engine::Vec3{});
    }
};

TEST_F(Director, AKillFramesTheBodiesAndHandsBackAfterTheDisguiseCooldown) {
    StartAsImposter();
    const auto victims = FirstCrewmate();
    Kill(victims);
    EXPECT_EQ(Live(), "KillCamera");
    KillCamera* kill = director->GetCamera<KillCamera>();
    // The duration is read from the role's data, so the steps below follow a change of the
    // cooldown.
    const float cooldown = player->Imposter()->m_Data->m_KillSkinCoolDown;
    EXPECT_FLOAT_EQ(kill->Duration(), cooldown);
    ASSERT_NE(kill->m_TargetGroup.Get(), nullptr);
    const engine::TargetGroup& group = *kill->m_TargetGroup;
    // The order in the group matters: the player comes first and the bodies follow.
    EXPECT_EQ(group.Member(0).m_Target.Get(), &player->transform());
    EXPECT_EQ(group.Member(1).m_Target.Get(), &victims.front()->transform());
    EXPECT_EQ(kill->DeadCount(), 1);
    // The victim is still in the alive list, so the kill camera has to leave it out: with 4 listed
    // and 1 killed, 3 count as alive.
    EXPECT_EQ(kill->AliveCount(), static_cast<int>(Registry().AliveCrewmates().size()) - 1);
    EXPECT_EQ(director->LastCamera()->GetType().Name(), "FollowCamera");

    // A second kill retargets but keeps the timer: the hand-back stays due
    // the cooldown after the first kill.
    ASSERT_TRUE(test.StepScaledSeconds(cooldown / 2));
    const auto everyone = Registry().AliveCrewmates();
    Kill(everyone);
    EXPECT_EQ(Live(), "KillCamera");
    // The bodies are counted once: the alive list repeats them and adds nothing.
    EXPECT_EQ(kill->DeadCount(), static_cast<int>(everyone.size()));
    EXPECT_EQ(kill->AliveCount(), 0);
    // The total is now the cooldown less 0.1 s, and the next step takes it to 0.1 s past. Had the
    // second kill restarted the timer, the hand-back would be due at one and a half cooldowns and
    // the last check would fail.
    ASSERT_TRUE(test.StepScaledSeconds(cooldown / 2 - 0.1));
    EXPECT_EQ(Live(), "KillCamera");
    ASSERT_TRUE(test.StepScaledSeconds(0.2));
    EXPECT_EQ(Live(), "FollowCamera");
}

TEST_F(Director, AKillInsideAVentLeavesTheVentCameraLive) {
    StartAsImposter();
    // The venting flag and the vent camera are set separately, and both must be in place before
    // the kill is raised.
    player->SetIsVenting(true);
    director->SetCameraToAction(director->GetCamera<VentCamera>());
    Kill(FirstCrewmate());
    EXPECT_EQ(Live(), "VentCamera");
}

TEST_F(Director, TheKillComingBackFramesTheLastCrewmateOnlyWhenOneIsLeft) {
    StartAsImposter();
    // The chase camera check below depends on this option, so the test stops here if the scene has
    // it switched off.
    ASSERT_TRUE(director->m_FocusLastNpc);
    player->Imposter()->KillAbilityChanged.Raise(true);
    EXPECT_EQ(Live(), "FollowCamera");  // several alive
    // A copy is taken, so the registry may drop the dead from its own list during the loop.
    // Starting at 1 spares the first crewmate: with 3 alive, entries 1 and 2 die and entry 0 is
    // the one to be framed.
    auto alive = Registry().AliveCrewmates();
    for (size_t i = 1; i < alive.size(); ++i) alive[i]->SetIsDead(true);
    // The event is raised a second time because the deaths alone are not expected to change the
    // camera; the ability coming back is what asks for the framing.
    player->Imposter()->KillAbilityChanged.Raise(true);
    EXPECT_EQ(Live(), "ChaseCamera");
    ChaseCamera* chase = director->GetCamera<ChaseCamera>();
    EXPECT_TRUE(chase->UsesCustomWeight());
    EXPECT_EQ(chase->CustomWeight(), (engine::Vec2{0, 2}));
    EXPECT_EQ(chase->m_TargetGroup->MemberCount(), 2);
    EXPECT_EQ(chase->m_TargetGroup->Member(1).m_Target.Get(), &alive.front()->transform());
}

TEST_F(Director, ACrewmateCatchingTheNpcImposterGoesBackToFollowing) {
    Load(1);
    Ready(GameModes::Crewmate);
    Start();
    WaitForNpcs();
    Character::Roles::Imposter* npc = Registry().Imposter();
    ASSERT_NE(npc, nullptr);
    // The director is moved off the follow camera first, so the check after the catch can pass
    // only through a real switch.
    director->SetCameraToAction(director->GetCamera<LevelStartCamera>());
    npc->GotCaught.Raise(engine::Ref<Character::Roles::Crewmate>(player->Crewmate()));
    EXPECT_EQ(Live(), "FollowCamera");
    // Another crewmate's catch changes nothing.
    director->SetCameraToAction(director->GetCamera<LevelStartCamera>());
    npc->GotCaught.Raise(Registry().AliveCrewmates().back());
    EXPECT_EQ(Live(), "LevelStartCamera");
}

TEST_F(Director, ABonusLevelEndsOnTheShopCameraAfterTheFollowersLeave) {
    Load(1, LevelType::Regular, true);
    Ready(GameModes::Imposter);
    Start();
    engine::GameObject& follower = test.Create("Follower");
    // The follower has to be registered before the level completes, since its presence at that
    // moment decides between the rescue camera and going straight to the shop.
    Registry().FollowingNPC().emplace_back(
        &follower.AddComponent<Character::Abilities::FollowTargetController>());
    Managers::LevelState::Instance()->SetState(LevelStates::LevelCompleted);
    EXPECT_EQ(Live(), "BonusRescueCamera");
    Managers::LevelController::Instance()->OnAllFollowingNPCExitted();
    // With scaled time frozen, only a delay counted in real time can run out. The switch must fall
    // between 0.9 s and 0.9 + 0.2 = 1.1 s after the followers have left.
    engine::Time::SetTimeScale(0);  // real time
    test.StepRealSeconds(0.9);
    EXPECT_EQ(Live(), "BonusRescueCamera");
    test.StepRealSeconds(0.2);
    EXPECT_EQ(Live(), "BonusShopCamera");
}

TEST_F(Director, ABonusLevelWithoutFollowersGoesToTheShopAtOnce) {
    Load(1, LevelType::Regular, true);
    Ready(GameModes::Imposter);
    Start();
    // No time is stepped between this and the check, so the shop camera must be chosen within the
    // state change itself.
    Managers::LevelState::Instance()->SetState(LevelStates::LevelCompleted);
    EXPECT_EQ(Live(), "BonusShopCamera");
}

TEST_F(Director, SettingTheCurrentCameraAgainChangesNothing) {
    Load(1);
    ActionCamera* start = director->CurrentCamera();
    ASSERT_NE(start, nullptr);
    director->SetCameraToAction(director->GetCamera<FollowCamera>());
    // If the repeat were taken as a change, the last camera would become FollowCamera. It must
    // remain the starting one, and the null request after it must not disturb that either.
    director->SetCameraToAction(director->GetCamera<FollowCamera>());
    director->SetCameraToAction(nullptr);
    EXPECT_EQ(director->LastCamera(), start);
    EXPECT_FALSE(start->IsLive());
    // The replaced camera must also drop to the idle priority, or it would go on competing with
    // the new one.
    EXPECT_EQ(start->m_Camera->Priority(), ActionCamera::kIdlePriority);
    EXPECT_TRUE(test.log().Contains("Setting Camera to Action FollowCamera"));
    // Only classes deriving directly from ActionCamera are asked for.
    EXPECT_EQ(director->GetCamera(ActionCamera::StaticType()), nullptr);
    EXPECT_EQ(director->GetCamera(CameraController::StaticType()), nullptr);
}

// Configuration --------------------------------------------------------------

struct ConfigCase {
    const char* name;
    bool zoomedOut;
    // The angle is the cameras' downward tilt in degrees, read from the local x rotation and
    // shared by the follow, kill and chase cameras.
    float angle;
    engine::Vec3 follow;
    engine::Vec3 kill;
    engine::Vec3 chase;
    // The kill camera has two distance ranges, one for the bodies and another for crewmates still
    // alive; the chase camera has just one.
    engine::Vec2 killDead;
    engine::Vec2 killAlive;
    engine::Vec2 chaseRange;
};

class CameraConfigs : public CameraScene, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(CameraConfigs, TheRemoteSwitchPicksTheConfiguration) {
    const ConfigCase& c = GetParam();
    config->zoomedOutCamera = c.zoomedOut;
    Load(1);
    auto* follow = director->GetCamera<FollowCamera>()->m_Camera.Get();
    auto* kill = director->GetCamera<KillCamera>();
    auto* chase = director->GetCamera<ChaseCamera>();
    EXPECT_EQ(follow->FollowOffset(), c.follow);
    EXPECT_EQ(kill->m_Camera->FollowOffset(), c.kill);
    EXPECT_EQ(chase->m_Camera->FollowOffset(), c.chase);
    EXPECT_NEAR(follow->transform().LocalEulerAngles().x, c.angle, 1e-3);
    EXPECT_NEAR(kill->m_Camera->transform().LocalEulerAngles().x, c.angle, 1e-3);
    EXPECT_NEAR(chase->m_Camera->transform().LocalEulerAngles().x, c.angle, 1e-3);
    EXPECT_EQ(kill->m_DistanceRange, c.killDead);
    EXPECT_EQ(kill->m_DistanceRangeForAliveCrewmates, c.killAlive);
    EXPECT_EQ(chase->m_DistanceRange, c.chaseRange);
}

// Row B, with the switch on, moves the cameras up and back and widens each range: the follow
// offset goes from 12 up and 12 back to 16 up and 15 back, and the angle from 40 to 48.
const ConfigCase kConfigCases[] = {
    {"A", false, 40, {0, 12, -12}, {0, 13, -11.7f}, {0, 14, -12.5f}, {2, 10}, {4, 12}, {3, 12}},
    {"B", true, 48, {0, 16, -15}, {0, 17, -14.5f}, {0, 18, -15.5f}, {3, 13}, {5, 15}, {4, 15}},
};

INSTANTIATE_TEST_SUITE_P(Cameras, CameraConfigs, ::testing::ValuesIn(kConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraScene, TheDebugOverridesWinOverTheConfiguration) {
    // The zoomed-out configuration is switched on so that its own values, such as an angle of 48,
    // would show up if the overrides of 30 and {0, 9, -9} did not win.
    config->zoomedOutCamera = true;
    CameraController::OverrideCameraSettings = true;
    CameraController::OverrideCameraAngle = 30;
    CameraController::OverrideCameraFollowPos = {0, 9, -9};
    Load(1);
    // The casts give the three cameras one common pointer type, which the braced list needs.
    for (ActionCamera* camera : {static_cast<ActionCamera*>(director->GetCamera<FollowCamera>()),
                                 static_cast<ActionCamera*>(director->GetCamera<KillCamera>()),
                                 static_cast<ActionCamera*>(director->GetCamera<ChaseCamera>())}) {
        EXPECT_EQ(camera->m_Camera->FollowOffset(), (engine::Vec3{0, 9, -9}));
        EXPECT_NEAR(camera->m_Camera->transform().EulerAngles().x, 30, 1e-3);
    }
    CameraController::OverrideCameraFollowPos = {0, 7, -7};
    // A position changed after loading is passed on to the cameras by this call, with no need to
    // load the level again.
    director->UpdateOverrideCameraPos();
    EXPECT_EQ(director->GetCamera<FollowCamera>()->m_Camera->FollowOffset(),
              (engine::Vec3{0, 7, -7}));
}

}  // namespace
}  // namespace Corvale::Cameras::Testing

// The camera director's role reactions against the player's vent and chase:
// inside a vent nothing takes the vent camera away; the player imposter's
// chase goes to the chase camera with its authored weights; the NPC
// imposter's chase matters only when the player's own chase controller is
// among the chasers, which a level without one never has.
#include <string>

#include <gtest/gtest.h>

#include "characters/controllers/player_chase_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "tests/core/cameras/camera_scene.h"

namespace Corvale::Cameras::Testing {
namespace {

using Character::Controllers::PlayerChaseController;
using Character::Roles::Imposter;

enum class Reaction { Kill, ChaseStarted, ChaseEnded, LastCrewmate };

struct VentCase {
    const char* name;
    Reaction reaction;
    bool venting;
    const char* live;
};

class ImposterReactions : public CameraScene, public ::testing::WithParamInterface<VentCase> {
protected:
    void StartAsImposter() {
        Load(1);
        Ready(GameModes::Imposter);
        Start();
        WaitForNpcs();
        ASSERT_EQ(Live(), "FollowCamera");
        ASSERT_GE(Registry().AliveCrewmates().size(), 2u);
    }

    // The player inside a vent, as its controller puts it there.
    void GetIntoVent() {
        player->SetIsVenting(true);
        director->SetCameraToAction(director->GetCamera<VentCamera>());
    }

    void Act(Reaction reaction) {
        Imposter& imposter = *player->Imposter();
        switch (reaction) {
            case Reaction::Kill:
                imposter.KilledCrewmate.Raise({Registry().AliveCrewmates().front()},
                                              engine::Vec3{});
                break;
            case Reaction::ChaseStarted:
                imposter.ChaseStateChanged.Raise(true, {});
                break;
            case Reaction::ChaseEnded:
                imposter.ChaseStateChanged.Raise(false, {});
                break;
            case Reaction::LastCrewmate: {
                auto alive = Registry().AliveCrewmates();
                for (size_t i = 1; i < alive.size(); ++i) alive[i]->SetIsDead(true);
                imposter.KillAbilityChanged.Raise(true);
                break;
            }
        }
    }
};

TEST_P(ImposterReactions, InsideAVentTheVentCameraStaysLive) {
    const VentCase& c = GetParam();
    StartAsImposter();
    if (c.venting) GetIntoVent();
    Act(c.reaction);
    EXPECT_EQ(Live(), c.live);
    // Frames later the live camera has not handed itself back either.
    test.Frames(3);
    EXPECT_EQ(Live(), c.live);
}

const VentCase kVentCases[] = {
    {"Kill", Reaction::Kill, false, "KillCamera"},
    {"KillWhileVenting", Reaction::Kill, true, "VentCamera"},
    {"ChaseStarted", Reaction::ChaseStarted, false, "ChaseCamera"},
    {"ChaseStartedWhileVenting", Reaction::ChaseStarted, true, "VentCamera"},
    // Either chase state frames the chase (the chasers given, none here).
    {"ChaseEnded", Reaction::ChaseEnded, false, "ChaseCamera"},
    {"ChaseEndedWhileVenting", Reaction::ChaseEnded, true, "VentCamera"},
    {"LastCrewmate", Reaction::LastCrewmate, false, "ChaseCamera"},
    {"LastCrewmateWhileVenting", Reaction::LastCrewmate, true, "VentCamera"},
};

INSTANTIATE_TEST_SUITE_P(Cameras, ImposterReactions, ::testing::ValuesIn(kVentCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ChaseCameras : public ImposterReactions {};

// The player imposter's chase uses the chase camera's authored weights, not
// the last crewmate's custom pair, and frames the player alone when no
// chaser is handed over.
TEST_F(ChaseCameras, TheImpostersChaseUsesTheAuthoredWeights) {
    StartAsImposter();
    ChaseCamera* chase = director->GetCamera<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    chase->SetCustomWeightRange(true, {0, 2});
    Act(Reaction::ChaseStarted);
    EXPECT_EQ(Live(), "ChaseCamera");
    EXPECT_FALSE(chase->UsesCustomWeight());
    ASSERT_NE(chase->m_TargetGroup.Get(), nullptr);
    EXPECT_EQ(chase->m_TargetGroup->MemberCount(), 1);
    EXPECT_EQ(chase->m_TargetGroup->Member(0).m_Target.Get(), &player->transform());
    EXPECT_EQ(chase->m_TargetGroup->Member(0).m_Weight, chase->m_PlayerWeight);
}

struct CrewmateChaseCase {
    const char* name;
    bool chaseController;
    bool chasing;
};

class CrewmateChase : public CameraScene,
                      public ::testing::WithParamInterface<CrewmateChaseCase> {};

// Chasers that do not include the player's own chase controller leave the
// camera alone, whether or not the level has one and whatever its state.
TEST_P(CrewmateChase, AChaseWithoutThePlayerLeavesTheCamera) {
    const CrewmateChaseCase& c = GetParam();
    Load(1);
    PlayerChaseController* own = nullptr;
    if (c.chaseController) {
        test.Build([&](engine::World&) {
            own = &player->gameObject().AddComponent<PlayerChaseController>();
        });
    }
    Ready(GameModes::Crewmate);
    Start();
    WaitForNpcs();
    Imposter* npc = Registry().Imposter();
    ASSERT_NE(npc, nullptr);
    if (own) own->SetChasing(c.chasing);
    npc->ChaseStateChanged.Raise(true, {});
    EXPECT_EQ(Live(), "FollowCamera");
    npc->ChaseStateChanged.Raise(false, {});
    EXPECT_EQ(Live(), "FollowCamera");
    EXPECT_FALSE(test.log().Contains("Setting Camera to Action ChaseCamera"));
}

INSTANTIATE_TEST_SUITE_P(Cameras, CrewmateChase,
                         ::testing::Values(CrewmateChaseCase{"NoChaseController", false, false},
                                           CrewmateChaseCase{"NotChasing", true, false},
                                           CrewmateChaseCase{"Chasing", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvale::Cameras::Testing

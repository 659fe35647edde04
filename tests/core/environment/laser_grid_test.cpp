// Laser fences: the lay-out they give their pillars, knobs, lines and volume;
// the burn's damage by switch; burning the crewmate player of the sample level
// once per interval and never while it is invisible or dead; the moving
// fence's lasers cut at an obstacle; switching off.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "characters/controllers/player_controller.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/environment/laser_grid.h"
#include "core/environment/moving_laser_grid.h"
#include "core/input/input_controller.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/asset.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "foundation/utilities/trigger_event_launcher.h"
#include "foundation/vibration/haptic_vibration.h"
#include "tests/support/process_state.h"

namespace Corvale::Environment {
namespace {

using Character::Controllers::PlayerController;
using Direction = LaserGrid::SourcePillarDirection;
using LineType = LaserGrid::LaserLineType;

// Plain pointers into one built fence, so a test can check each part without searching the scene.
// The objects belong to the TestWorld passed to BuildFence, so a Fence must not be used after that
// world is gone. Index i means the same place in both knob sets: 0 and 1 are the low and high
// knobs at the right pillar, 2 and 3 those at the left.
struct Fence {
    LaserGrid* grid = nullptr;
    engine::BoxCollider* trigger = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* slider = nullptr;
    std::vector<engine::Transform*> knobs1;
    std::vector<engine::Transform*> knobs2;
    std::vector<engine::LineRenderer*> lines;
};

// A fence with every part, its lay-out set by `setup`, built at `at`.
Fence BuildFence(engine::testing::TestWorld& test, engine::Vec3 at,
                 const std::function<void(LaserGrid&)>& setup) {
    Fence f;
    // The parts are created first and the grid last, because the grid's references are filled from
    // pointers that must already be set. All parts hang under the slider rather than the root, so
    // moving that one transform carries pillars, knobs, lines and volume together while the root
    // stays where it was put.
    test.Build([&](engine::World& w) {
        engine::GameObject& root = w.CreateGameObject("LaserGrid");
        root.transform().SetPosition(at);
        engine::GameObject& slider = w.CreateGameObject("Slider", &root.transform());
        f.slider = &slider.transform();
        engine::Transform& parts = slider.transform();
        engine::GameObject& volume = w.CreateGameObject("Volume", &parts);
        // Height 2 around a centre at y 1 makes the volume reach from y 0 to 2, which takes in all
        // laser heights the lay-out test expects (0.3 to 1.7). The x values are only placeholders:
        // the lay-out test expects the grid to replace them with its width and offset.
        f.trigger = &volume.AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) {
            b.m_IsTrigger = true;
            b.m_Size = {1, 2, 1};
            b.m_Center = {0, 1, 0};
        });
        auto& relay = volume.AddComponent<Pellbrook::Utilities::TriggerEventLauncher>();
        f.left = &w.CreateGameObject("PillarL", &parts).transform();
        f.right = &w.CreateGameObject("PillarR", &parts).transform();
        // The left pillar faces away from the span.
        f.left->SetLocalRotation(engine::Quat::Euler(0, 180, 0));
        for (int i = 0; i < 4; ++i) {
            f.knobs1.push_back(&w.CreateGameObject("Knob1", &parts).transform());
            f.knobs2.push_back(&w.CreateGameObject("Knob2", &parts).transform());
            // With world space off, the line points are relative to the line's own transform. They
            // therefore move with the slider, and the tests can compare them with the same local
            // numbers wherever the fence is built.
            f.lines.push_back(&w.CreateGameObject("Line", &parts)
                                   .AddComponent<engine::LineRenderer>(
                                       [](engine::LineRenderer& l) { l.m_UseWorldSpace = false; }));
        }
        f.grid = &root.AddComponent<LaserGrid>([&](LaserGrid& g) {
            g.m_Trigger = engine::Ref<engine::BoxCollider>(f.trigger);
            g.m_TriggerEventLauncher =
                engine::Ref<Pellbrook::Utilities::TriggerEventLauncher>(&relay);
            g.m_PillarL = engine::Ref<engine::Transform>(f.left);
            g.m_PillarR = engine::Ref<engine::Transform>(f.right);
            for (int i = 0; i < 4; ++i) {
                // The loop index ties the three lists together, so the order here must match the
                // order the expected tables use.
                g.m_LaserKnobSet1.emplace_back(f.knobs1[static_cast<size_t>(i)]);
                g.m_LaserKnobSet2.emplace_back(f.knobs2[static_cast<size_t>(i)]);
                g.m_LaserLines.emplace_back(f.lines[static_cast<size_t>(i)]);
            }
            g.m_MoveFrom = engine::Ref<engine::Transform>(f.slider);
            // Runs after the wiring above, so a test can override any of it as well as set the
            // width, type and timing.
            setup(g);
        });
    });
    return f;
}

using Segment = std::vector<engine::Vec3>;

TEST(LaserGridLayout, PillarsKnobsLinesAndVolumeBySourceAndLineType) {
    // One lay-out and its expected result. All positions are local to the slider, whose origin is
    // the inner face of the source pillar: with the left pillar as source the span runs from x 0
    // to 3, with the right one from -3 to 0.
    struct Case {
        const char* name;
        Direction source;
        LineType type;
        // Pillar centres stand 0.15 outside the span, so a span of 0 to 3 puts them at -0.15 and
        // 3.15. The offset is half the width, signed toward the far pillar: 1.5 or -1.5.
        float leftX, rightX, offset;
        // Each segment starts at the right pillar's face and ends at the left one's, whichever
        // pillar is the source. Straight fences use four heights; crossed ones keep the outer two
        // level lines and turn the last two into diagonals between 0.3 and 1.7.
        std::vector<Segment> lines;
        // Crossed lasers start and end at the heights of the first knob set, so the second set has
        // nothing to mark and is expected to be hidden.
        bool secondKnobsShown;
    };
    // Width 3: r and l are the inner faces of the pillars.
    const Case cases[] = {
        {"left, straight",
         Direction::Left,
         LineType::Straight,
         -0.15f,
         3.15f,
         1.5f,
         {{{3, 0.3f, 0}, {0, 0.3f, 0}},
          {{3, 1.7f, 0}, {0, 1.7f, 0}},
          {{3, 0.76f, 0}, {0, 0.76f, 0}},
          {{3, 1.23f, 0}, {0, 1.23f, 0}}},
         true},
        {"right, straight",
         Direction::Right,
         LineType::Straight,
         -3.15f,
         0.15f,
         -1.5f,
         {{{0, 0.3f, 0}, {-3, 0.3f, 0}},
          {{0, 1.7f, 0}, {-3, 1.7f, 0}},
          {{0, 0.76f, 0}, {-3, 0.76f, 0}},
          {{0, 1.23f, 0}, {-3, 1.23f, 0}}},
         true},
        {"left, crossed",
         Direction::Left,
         LineType::Crossed,
         -0.15f,
         3.15f,
         1.5f,
         {{{3, 0.3f, 0}, {0, 0.3f, 0}},
          {{3, 1.7f, 0}, {0, 1.7f, 0}},
          {{3, 0.3f, 0}, {0, 1.7f, 0}},
          {{3, 1.7f, 0}, {0, 0.3f, 0}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld test;
        // No frame is run between this build and the checks, so the whole lay-out has to be
        // finished by the time Build returns.
        const Fence f = BuildFence(test, {}, [&](LaserGrid& g) {
            g.m_SourcePillar = c.source;
            g.m_LaserLineType = c.type;
            g.m_Width = 3;
        });
        EXPECT_FLOAT_EQ(f.grid->Offset(), c.offset);
        EXPECT_NEAR(f.left->LocalPosition().x, c.leftX, 1e-5f);
        EXPECT_NEAR(f.right->LocalPosition().x, c.rightX, 1e-5f);
        EXPECT_FLOAT_EQ(f.left->LocalPosition().y, 1);
        EXPECT_FLOAT_EQ(f.trigger->m_Size.x, 3);
        EXPECT_FLOAT_EQ(f.trigger->m_Center.x, c.offset);
        // Undoes the 0.15 between pillar centre and inner face: for the left source r = 3.15 -
        // 0.15 = 3 and l = -0.15 + 0.15 = 0; for the right source r = 0 and l = -3.
        const float r = c.rightX - 0.15f;
        const float l = c.leftX + 0.15f;
        const engine::Vec3 knobs1[] = {{r, 0.3f, 0}, {r, 1.7f, 0}, {l, 0.3f, 0}, {l, 1.7f, 0}};
        const engine::Vec3 knobs2[] = {{r, 0.76f, 0}, {r, 1.23f, 0}, {l, 0.76f, 0}, {l, 1.23f, 0}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_LT(engine::Distance(f.knobs1[i]->LocalPosition(), knobs1[i]), 1e-5f) << i;
            // Checked for crossed fences too: the second knobs are still placed at their heights
            // although they are inactive.
            EXPECT_LT(engine::Distance(f.knobs2[i]->LocalPosition(), knobs2[i]), 1e-5f) << i;
            EXPECT_EQ(f.knobs2[i]->gameObject().ActiveSelf(), c.secondKnobsShown);
            ASSERT_EQ(f.lines[i]->PositionCount(), 2);
            for (int p = 0; p < 2; ++p) {
                EXPECT_LT(engine::Distance(f.lines[i]->GetPosition(p),
                                           c.lines[i][static_cast<size_t>(p)]),
                          1e-5f)
                    << "line " << i << " point " << p;
            }
        }
    }
}

TEST(LaserGridDamage, FifteenWithHealthNotKeptElseEight) {
    for (bool nonPersistent : {true, false}) {
        // DamageAmount is called without any grid, so the switch reaches it through process-wide
        // state. That state outlives the world of the previous pass and has to be cleared before
        // the next controller is built.
        Corvale::Testing::ResetLevelProcessState();
        engine::testing::TestWorld test;
        auto& config =
            static_cast<Managers::GameConfigABTest&>(test.world().System<engine::AssetStore>().Add(
                "test/fence-config", std::make_unique<Managers::GameConfigABTest>()));
        // Set before the controller is created, so there is no moment at which the controller
        // holds the config with the other value.
        config.nonPersistentHealth = nonPersistent;
        test.Build([&](engine::World& w) {
            w.CreateGameObject("GameController")
                .AddComponent<Managers::GameController>(
                    [&](Managers::GameController& c) { c.m_GameConfig = &config; });
        });
        EXPECT_EQ(LaserGrid::DamageAmount(), nonPersistent ? 15 : 8);
    }
    Corvale::Testing::ResetLevelProcessState();
}

// The sample level with the crewmate player started, standing in a fence.
class FenceOnTheSampleLevel : public ::testing::Test {
protected:
    // The steps depend on each other: the controller with its config comes first, then the
    // mission, the scene, the mode and finally the started level, with frames between them so each
    // takes effect before the next. A failed ASSERT here makes gtest skip the test body, while
    // TearDown still runs.
    void SetUp() override {
        Corvale::Testing::ResetLevelProcessState();
        AssetSingletons::GameLayerMasks::OnStartup();
        engine::World& world = test.world();
        config = world.System<engine::AssetStore>().Load<Managers::GameConfigABTest>(
            "tuning/GameConfigABTest");
        ASSERT_NE(config, nullptr);
        // Selects the burn of 15 rather than 8, which the health numbers in the tests below count
        // on.
        config->nonPersistentHealth = true;
        test.Build([&](engine::World& w) {
            engine::GameObject& application = w.CreateGameObject("GameController");
            application.AddComponent<Managers::GameController>(
                [&](Managers::GameController& c) { c.m_GameConfig = config; });
            // LoadScene follows, and the controller carrying the config has to survive it.
            w.KeepAcrossLoads(application);
        });
        test.Frame();
        LevelManagement::LevelManager& progression = *LevelManagement::LevelManager::Instance();
        LevelManagement::MissionInfo info;
        info.LevelIndex = 1;
        info.TotalLevelCompleted = 1;
        progression.SetMissionInfo(info);
        progression.Initialize();
        ASSERT_TRUE(test.LoadScene("scenes/Level_02.json"));
        test.Frame();
        Managers::GameMode::SetMode(Managers::GameModes::Crewmate);
        test.Frame();
        Managers::LevelState::Instance()->SetState(Managers::LevelStates::LevelStarted);
        test.Frame();
        player = PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        // Health() follows this reference without a check of its own.
        ASSERT_NE(player->HealthBar.Get(), nullptr);
    }
    void TearDown() override { Corvale::Testing::ResetLevelProcessState(); }

    Fence FenceAroundThePlayer(float interval) {
        // Shifts the root by half the width so that the player stands mid-span: for a player at x
        // 4 the root is at 2.5 and the fence covers 2.5 to 5.5. The source pillar is left at its
        // default, so this relies on that default spanning toward +x.
        return BuildFence(test, player->transform().Position() - engine::Vec3{1.5f, 0, 0},
                          [&](LaserGrid& g) {
                              g.m_Width = 3;
                              g.m_DamageInterval = interval;
                          });
    }
    // Burns are counted by their sound, so these tests hold only while each burn plays this clip
    // exactly once.
    int Burns() {
        return test.world().System<engine::AudioSystem>().PlayCount("ElectricLaserHitSFX");
    }
    int Health() { return player->HealthBar->Health(); }

    // The step of 0.02 s is the finest timing the tests can see; the frame counts and tolerances
    // below are derived from it.
    engine::testing::TestWorld test{0.02};
    Managers::GameConfigABTest* config = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(FenceOnTheSampleLevel, BurnsOncePerIntervalAndNeverWhileInvisibleOrDead) {
    FenceAroundThePlayer(1.0f);
    std::vector<float> burnedAt;
    std::vector<int> healthAt;
    int seen = 0;
    // At most 1.02 s passes between burns, so burns near 1.02, 2.04 and 3.06 s all fit into the
    // 175 frames.
    for (int frame = 0; frame < 175; ++frame) {  // 3.5 s
        test.Frame();
        // Health is sampled in the same frame as the new sound. Two burns within one frame would
        // give a single sample and show up as a drop of 30 in the check below.
        if (Burns() != seen) {
            seen = Burns();
            burnedAt.push_back(engine::Time::Now());
            healthAt.push_back(Health());
        }
    }
    ASSERT_GE(burnedAt.size(), 3u);  // from 1 s of game time on, then every second
    for (size_t i = 1; i < burnedAt.size(); ++i) {
        EXPECT_GT(burnedAt[i] - burnedAt[i - 1], 1.0f);
        // The interval can only be seen to have passed on a frame boundary, so a gap may exceed it
        // by one frame: 1.0 + 0.02, plus 0.001 for float rounding.
        EXPECT_LE(burnedAt[i] - burnedAt[i - 1], 1.0f + 0.021f);
        EXPECT_EQ(healthAt[i - 1] - healthAt[i], 15);
    }
    // One burn of 15 from a full 100. Later samples go on to 70 and 55, so the player is still
    // alive for the invisible part.
    EXPECT_EQ(healthAt[0], 85);

    // Invisible: no burn; visible again: burning resumes.
    player->PlayerGotInvisible(true);
    ASSERT_TRUE(Managers::LevelController::Instance()->IsPlayerInvisible());
    const int before = Burns();
    const int health = Health();
    // Longer than two intervals, so a missing burn cannot be explained by the fence merely waiting
    // for its next turn.
    test.StepScaledSeconds(2.5);
    EXPECT_EQ(Burns(), before);
    EXPECT_EQ(Health(), health);
    player->PlayerGotInvisible(false);
    test.StepScaledSeconds(0.1);
    // The interval ran out while the player was hidden, so the burn comes within 0.1 s instead of
    // a full second later. It is exactly one, because the next would need another interval.
    EXPECT_EQ(Burns(), before + 1);

    // Dead: no burn.
    player->SetIsDead(true);
    const int dead = Burns();
    test.StepScaledSeconds(2.5);
    EXPECT_EQ(Burns(), dead);
}

TEST_F(FenceOnTheSampleLevel, TurnedOffItStopsBurningForGood) {
    const Fence f = FenceAroundThePlayer(0.5f);
    test.StepScaledSeconds(0.6);  // the first burn comes after 0.5 s of game time
    ASSERT_GE(Burns(), 1);
    f.grid->TurnOff();
    f.grid->TurnOff();  // one switch-off pending at a time
    // Switching off is delayed: the volume is still enabled after 0.1 s and must be disabled by
    // 0.25 s.
    test.StepScaledSeconds(0.1);
    EXPECT_TRUE(f.trigger->Enabled());
    test.StepScaledSeconds(0.15);
    EXPECT_FALSE(f.trigger->Enabled());
    for (engine::LineRenderer* line : f.lines) EXPECT_FALSE(line->Enabled());
    // Four plays for a fence of four lines. A second pending switch-off would raise the count.
    EXPECT_EQ(test.world().System<engine::AudioSystem>().PlayCount("ElectricLaserOffSFX"), 4);
    // Taken only now, since the fence may still burn during the delay before it goes off.
    const int burns = Burns();
    // Four intervals of 0.5 s, enough for several burns if the fence were still live.
    test.StepScaledSeconds(2);
    EXPECT_EQ(Burns(), burns);
}

TEST(MovingLaserGrid, SlidesAndCutsItsLasersAtTheFirstObstacle) {
    Corvale::Testing::ResetLevelProcessState();
    engine::testing::TestWorld test{0.02};
    AssetSingletons::GameLayerMasks::OnStartup();
    // A wall 2 units to the left of the right-hand source pillar, reaching
    // z -1.5 .. 0.5: the fence's slide runs 0 .. -2 along z.
    engine::GameObject* wall = nullptr;
    test.Build([&](engine::World& w) {
        wall = &w.CreateGameObject("Wall");
        // The wall must be on a layer the fence's ray looks for; on another one the lasers would
        // keep their full width and the cut below would not appear.
        wall->SetLayer(11);
        wall->transform().SetPosition({-2.25f, 1, -0.5f});
        wall->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) {
            b.m_Size = {0.5f, 2, 2};
        });
    });
    // The wall is built and given a frame before the fence exists, so it is already in place when
    // the fence first looks for obstacles.
    test.Frame();
    const Fence f = BuildFence(test, {}, [](LaserGrid& g) {
        g.m_SourcePillar = Direction::Right;
        g.m_LaserType = LaserGrid::LaserType::Moving;
        g.m_Width = 3;
        g.m_MoveDistance = 2;
        g.m_MoveStartFrom = 0;
        g.m_MoveDuration = 2;
    });
    EXPECT_TRUE(f.grid->IsMoving());
    test.Frames(3);
    // The ray leaves the pillar at x 0.15; the wall's face stands at x -2.
    EXPECT_NEAR(f.trigger->m_Size.x, 2.15f, 0.01f);
    // The measured 0.15 - (-2) = 2.15 serves as both volume width and laser length, laid out from
    // x 0 toward -x. The centre is thus at -1.075 and the lasers end at -2.15, within the wall's
    // thickness.
    EXPECT_NEAR(f.trigger->m_Center.x, -2.15f / 2, 0.01f);
    EXPECT_NEAR(f.lines[0]->GetPosition(0).x, 0, 1e-5f);
    EXPECT_NEAR(f.lines[0]->GetPosition(1).x, -2.15f, 0.01f);
    // Slid past the wall, the lasers span the whole width.
    test.StepScaledSeconds(1.8);
    // About 1.86 s into a 2 s slide, the fence is beyond the wall's edge at z -1.5. The cut has to
    // be undone there, not kept from the last hit.
    EXPECT_LT(f.slider->LocalPosition().z, -1.6f);
    EXPECT_NEAR(f.trigger->m_Size.x, 3, 1e-4f);
    EXPECT_NEAR(f.lines[0]->GetPosition(1).x, -3, 1e-4f);
    // Back and forth.
    test.StepScaledSeconds(1.5);
    // Some 3.36 s in, the fence is on its way back; at an even pace it would be near z -0.64.
    EXPECT_GT(f.slider->LocalPosition().z, -1.0f);
    f.grid->TurnOffNow();
    // Unlike TurnOff, this takes effect at once: no frame runs between the call and the check.
    EXPECT_FALSE(f.grid->IsMoving());
    const float stopped = f.slider->LocalPosition().z;
    test.StepScaledSeconds(0.5);
    EXPECT_FLOAT_EQ(f.slider->LocalPosition().z, stopped);
    Corvale::Testing::ResetLevelProcessState();
}

}  // namespace
}  // namespace Corvale::Environment

#pragma once
// PointsLevel: a small level world for the level's marked places: the
// character registry, bare crewmates (the NPC tuning, no body) that count as
// living or dead, static boxes as floors on the ground layer and a navigation
// mesh baked from them, and builders for hiding and alert points.
//
// Frames last kFrameSeconds (an exact binary fraction, so game time adds up
// without rounding). The alert-point registry and the process-wide role are
// emptied before and after each test.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/controllers/character_manager.h"
#include "characters/roles/crewmate.h"
#include "core/configuration/game_layers.h"
#include "core/constants/crewmate_data.h"
#include "core/environment/alert_point.h"
#include "core/environment/hiding_point.h"
#include "core/environment/hiding_points_manager.h"
#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/colliders.h"
#include "engine/scene/asset.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "tests/support/process_state.h"

namespace Corvale::Environment::Testing {

using Character::Controllers::CharacterManager;
using Character::Roles::Crewmate;

class PointsLevel : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 0.125;
    static constexpr const char* kCrewmateData = "tuning/CrewmateData_NPC";
    // The main floor spans x and z in [-10, 10]; the island, out of reach,
    // spans x in [25, 35] and z in [-5, 5]. Both tops lie at y 0.
    static constexpr engine::Vec3 kIslandCentre{30, 0, 0};

    PointsLevel() : test(kFrameSeconds) {
        Corvale::Testing::ResetLevelProcessState();
        AlertPoint::ClearRegistry();
        test.Build([&](engine::World& w) {
            registry = &w.CreateGameObject("Characters").AddComponent<CharacterManager>();
        });
    }
    ~PointsLevel() override {
        AlertPoint::ClearRegistry();
        Corvale::Testing::ResetLevelProcessState();
    }

    engine::GameObject& AddBox(std::string name, engine::Vec3 centre, engine::Vec3 size) {
        engine::GameObject& box = test.Create(std::move(name));
        box.SetLayer(Configuration::GameLayers::GROUND);
        box.transform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>(
            [size](engine::BoxCollider& collider) { collider.m_Size = size; });
        return box;
    }

    // The main floor and the island, baked (the island is not connected).
    void BuildFloors() {
        AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        AddBox("Island", {kIslandCentre.x, -0.5f, 0}, {10, 1, 10});
        Bake();
    }
    // A walkway from the main floor to the island, baked.
    void BuildBridge() {
        AddBox("Bridge", {17.5f, -0.5f, 0}, {17, 1, 4});
        Bake();
    }
    void Bake() {
        test.Frame();
        ASSERT_TRUE(engine::BakeNavMeshFromScene(
            test.world(), engine::LayerMask::FromLayers({Configuration::GameLayers::GROUND})));
    }

    // A crewmate role alone on an object at `at`; a living one is registered
    // as the bodies register theirs, a dead one only among the dead.
    Crewmate& AddCrewmate(engine::Vec3 at, bool alive = true) {
        auto* data =
            test.world().System<engine::AssetStore>().Load<Constants::CrewmateData>(kCrewmateData);
        EXPECT_NE(data, nullptr);
        engine::GameObject& object = test.Create("Crewmate");
        object.transform().SetPosition(at);
        Crewmate& crewmate =
            object.AddComponent<Crewmate>([data](Crewmate& role) { role.m_Data = data; });
        if (alive) {
            crewmate.SetAsActived();
        } else {
            registry->DeadCrewmates().emplace_back(&crewmate);
        }
        return crewmate;
    }

    // A manager at the origin with one hiding point per position, in order,
    // built in one creation batch as a scene load builds them.
    HidingPointsManager& AddHidingPoints(const std::vector<engine::Vec3>& positions) {
        HidingPointsManager* manager = nullptr;
        test.Build([&](engine::World& w) {
            engine::GameObject& root = w.CreateGameObject("HidingPoints");
            manager = &root.AddComponent<HidingPointsManager>();
            for (size_t i = 0; i < positions.size(); ++i) {
                engine::GameObject& point =
                    w.CreateGameObject("Hiding " + std::to_string(i), &root.transform());
                point.transform().SetPosition(positions[i]);
                point.AddComponent<HidingPoint>();
            }
        });
        return *manager;
    }

    // The index of `point` among the manager's points, -1 for none.
    static int IndexOf(const HidingPointsManager& manager, const HidingPoint* point) {
        const auto& points = manager.HidingPoints();
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i].Get() == point) return static_cast<int>(i);
        }
        return -1;
    }

    // An alert point at `at`; it registers when it starts (the next frame).
    AlertPoint& AddAlertPoint(engine::Vec3 at) {
        engine::GameObject& object = test.Create("Alert point");
        object.transform().SetPosition(at);
        return object.AddComponent<AlertPoint>();
    }

    // Runs frames until game time stands on the next whole second after the
    // current one, so later steps of whole seconds add up exactly.
    void AlignTime() {
        const double now = test.clock().Time();
        test.SetRealDelta(std::floor(now) + 1 - now);
        test.Frame();
        test.SetRealDelta(kFrameSeconds);
    }
    // One frame of `seconds` of game time.
    void Step(double seconds) {
        test.SetRealDelta(seconds);
        test.Frame();
        test.SetRealDelta(kFrameSeconds);
    }

    engine::testing::TestWorld test;
    CharacterManager* registry = nullptr;
};

}  // namespace Corvale::Environment::Testing

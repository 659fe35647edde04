// The authoring markers: evade points hide themselves, rooms note whether the
// player's crewmate stands inside.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/roles/imposter.h"
#include "core/environment/evade_point.h"
#include "core/environment/evade_points_manager.h"
#include "core/environment/room.h"
#include "engine/physics/rigidbody.h"
#include "tests/core/environment_points/points_level.h"

namespace Corvale::Environment::Testing {
namespace {

using engine::Vec3;

using EvadePointsTest = PointsLevel;

TEST_F(EvadePointsTest, PointsAreCollectedAtCreationAndDeactivateThemselvesOnStart) {
    EvadePointsManager* manager = nullptr;
    std::vector<EvadePoint*> points;
    engine::GameObject* off = nullptr;
    engine::GameObject* plain = nullptr;
    test.Build([&](engine::World& w) {
        engine::GameObject& root = w.CreateGameObject("EvadePoints");
        // The manager is added before any child exists, and Off is deactivated only after it has
        // its point. The list still ends up as A and B, so the points are gathered when the build
        // completes, not when the component is added.
        manager = &root.AddComponent<EvadePointsManager>();
        for (const char* name : {"A", "B"}) {
            points.push_back(
                &w.CreateGameObject(name, &root.transform()).AddComponent<EvadePoint>());
        }
        off = &w.CreateGameObject("Off", &root.transform());
        off->AddComponent<EvadePoint>();
        off->SetActive(false);
        // Has no EvadePoint, so its staying active below shows that the points switch themselves
        // off and the manager does not hide its children wholesale.
        plain = &w.CreateGameObject("Plain", &root.transform());
    });
    ASSERT_EQ(manager->EvadePoints().size(), 2u);
    EXPECT_EQ(manager->EvadePoints()[0].Get(), points[0]);
    EXPECT_EQ(manager->EvadePoints()[1].Get(), points[1]);
    EXPECT_TRUE(points[0]->gameObject().ActiveSelf()) << "not before its start";

    test.Frame();
    for (EvadePoint* point : points) EXPECT_FALSE(point->gameObject().ActiveSelf());
    EXPECT_TRUE(manager->gameObject().ActiveSelf());
    EXPECT_TRUE(plain->ActiveSelf());
    // The list was taken once and keeps its entries after their objects go inactive, so users of
    // the manager can still read the points.
    EXPECT_EQ(manager->EvadePoints().size(), 2u);
}

enum class RoleKind { None, Crewmate, Imposter };

// One kind of body sent through the room. The tag goes on whichever object holds the collider,
// while the role always sits on the body itself; noticed is the expected state for as long as the
// body is inside.
struct RoomCase {
    const char* name;
    const char* colliderTag;
    bool colliderOnChild;
    RoleKind role;
    bool noticed;
};

class RoomTest : public PointsLevel {
protected:
    // The room reaches 3 units from the origin along x, so a body here stands 9 units beyond its
    // edge.
    static constexpr Vec3 kOutside{12, 0, 0};

    RoomTest() {
        engine::GameObject& object = test.Create("Room");
        object.AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.m_Size = {6, 4, 6};
            box.m_IsTrigger = true;
        });
        room = &object.AddComponent<Room>();
    }

    // A moving body at kOutside with the case's role and collider.
    engine::GameObject& AddBody(const RoomCase& c) {
        engine::GameObject& body = test.Create("Body");
        body.transform().SetPosition(kOutside);
        // Kinematic and free of gravity, the body is only where the test puts it and cannot fall
        // out of the room between frames.
        body.AddComponent<engine::Rigidbody>([](engine::Rigidbody& rigid) {
            rigid.m_IsKinematic = true;
            rigid.m_UseGravity = false;
        });
        if (c.role == RoleKind::Crewmate) {
            body.AddComponent<Crewmate>([this](Crewmate& role) {
                role.m_Data =
                    test.world().System<engine::AssetStore>().Load<Constants::CrewmateData>(
                        kCrewmateData);
            });
        } else if (c.role == RoleKind::Imposter) {
            body.AddComponent<Character::Roles::Imposter>();
        }
        engine::GameObject& holder =
            c.colliderOnChild ? test.Create("Hitbox", &body.transform()) : body;
        // With a child collider the body keeps its default tag, so the room has to read the tag
        // from the collider's object but find the role further up the hierarchy.
        holder.SetTag(c.colliderTag);
        holder.AddComponent<engine::SphereCollider>();
        return body;
    }

    Room* room = nullptr;
};

TEST_F(RoomTest, OnlyThePlayersCrewmateColliderTogglesTheRoom) {
    // A body is noticed only with both a Player-tagged collider and the Crewmate role on it or its
    // parent. The four negative cases each break one of these: wrong role, default tag, another
    // tag, no role at all.
    const std::vector<RoomCase> cases = {
        {"player's crewmate", "Player", false, RoleKind::Crewmate, true},
        {"player collider on a child of the crewmate", "Player", true, RoleKind::Crewmate, true},
        {"player as the imposter", "Player", false, RoleKind::Imposter, false},
        {"untagged crewmate", "Untagged", false, RoleKind::Crewmate, false},
        {"tagged child of a crewmate body's other trigger", "KillRangeTrigger", true,
         RoleKind::Crewmate, false},
        {"player-tagged object without a role", "Player", false, RoleKind::None, false},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& body = AddBody(c);
        test.Frames(2);
        EXPECT_FALSE(room->Visible());

        body.transform().SetPosition({1, 0, 1});
        test.Frames(2);
        EXPECT_EQ(room->Visible(), c.noticed) << "entered";

        // Still within the room's 3 units on each side. Movement inside must leave the state alone
        // rather than flip it.
        body.transform().SetPosition({1, 0, -1});
        test.Frames(2);
        EXPECT_EQ(room->Visible(), c.noticed) << "moved inside";

        body.transform().SetPosition(kOutside);
        test.Frames(2);
        EXPECT_FALSE(room->Visible()) << "left";
        // All cases share one room, so the body is removed at once and cannot affect the next
        // case.
        test.world().DestroyImmediate(body);
    }
}

}  // namespace
}  // namespace Corvale::Environment::Testing

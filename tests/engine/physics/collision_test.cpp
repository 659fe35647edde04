// Collision enter, stay and exit: contact points, normals, relative velocity,
// routing to the body's object, and which pairs never collide.
#include <gmock/gmock.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Collisions : public PhysicsTest {
public:
    Collisions() {
        floor = &Object("Floor", {0, -0.5f, 0}, 10);
        AddBox(*floor, {20, 1, 20});
        Log(*floor);
    }

    GameObject* floor = nullptr;
};

TEST_F(Collisions, ABallLandsStaysAndLeaves) {
    GameObject& ball = Object("Ball", {0, 1.5f, 0});
    AddSphere(ball, 0.5f);
    Rigidbody& body = AddBody(ball, false);
    ContactLog& log = Log(ball);
    ASSERT_TRUE(test.StepUntil([&] { return !journal.empty(); }, 100));
    ASSERT_THAT(journal, ElementsAre(::testing::EndsWith("Floor.CollisionEnter(Ball)"),
                                     ::testing::EndsWith("Ball.CollisionEnter(Floor)")));

    const Collision& landing = log.collisions.at(0);
    EXPECT_EQ(landing.collider.Get(), floor->GetComponent<BoxCollider>());
    EXPECT_EQ(landing.rigidbody.Get(), nullptr);
    EXPECT_EQ(landing.gameObject(), floor);
    ASSERT_FALSE(landing.contacts.empty());
    for (const ContactPoint& contact : landing.contacts) {
        EXPECT_TRUE(Near(contact.normal, {0, 1, 0}, 1e-3f));  // out of the floor
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
        EXPECT_LE(contact.separation, PhysicsWorld::kContactOffset);
        EXPECT_EQ(contact.thisCollider.Get(), ball.GetComponent<SphereCollider>());
        EXPECT_EQ(contact.otherCollider.Get(), floor->GetComponent<BoxCollider>());
    }
    EXPECT_LT(landing.relativeVelocity.y, -3.0f);  // the impact speed, not the resolved one

    const Collision& felt = floor->GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_EQ(felt.rigidbody.Get(), &body);
    EXPECT_TRUE(Near(felt.contacts.at(0).normal, {0, -1, 0}, 1e-3f));  // out of the ball
    EXPECT_TRUE(Near(felt.relativeVelocity, -landing.relativeVelocity, 1e-5f));

    journal.clear();
    Steps(30);
    EXPECT_EQ(journal.size(), 60u);  // a stay on each side every step, and nothing else
    EXPECT_THAT(journal.back(), ::testing::EndsWith("Ball.CollisionStay(Floor)"));

    journal.clear();
    ball.transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre(::testing::EndsWith("Floor.CollisionExit(Ball)"),
                                     ::testing::EndsWith("Ball.CollisionExit(Floor)")));
    EXPECT_THAT(log.collisions.back().contacts, IsEmpty());
}

TEST_F(Collisions, StaticAndKinematicCollidersNeverCollide) {
    GameObject& platform = Object("Platform", {0, 0.4f, 0});
    AddBox(platform, {1, 1, 1});
    AddBody(platform, true);
    Log(platform);
    GameObject& crate = Object("Crate", {0.5f, 0.4f, 0});
    AddBox(crate, {1, 1, 1});
    AddBody(crate, true);
    Log(crate);
    Steps(5);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Collisions, AChildColliderReportsToItsObjectAndToTheBody) {
    GameObject& cart = Object("Cart", {0, 3, 0});
    AddBody(cart, false);
    Log(cart);
    GameObject& wheel = Object("Wheel", {0, 2.5f, 0}, 0, &cart.transform());
    AddSphere(wheel, 0.5f);
    Log(wheel);
    ASSERT_TRUE(test.StepUntil([&] { return !journal.empty(); }, 200));
    EXPECT_THAT(journal, ElementsAre(::testing::EndsWith("Floor.CollisionEnter(Wheel)"),
                                     ::testing::EndsWith("Wheel.CollisionEnter(Floor)"),
                                     ::testing::EndsWith("Cart.CollisionEnter(Floor)")));
    Steps(50);
    EXPECT_NEAR(cart.transform().Position().y, 1.0f, 0.02f);  // resting on its wheel
}

TEST_F(Collisions, EachColliderOfABodyFollowsItsOwnLayer) {
    constexpr int kGhost = 8;
    physics().SetLayersCollide(kGhost, 10, false);
    // A table whose leg is a ghost for the floor: the leg sinks in and the
    // table top holds the body up.
    GameObject& table = Object("Table", {0, 2, 0});
    AddBody(table, false);
    AddBox(Object("Leg", {0, 1.5f, 0}, kGhost, &table.transform()), {0.2f, 1, 0.2f});
    AddBox(Object("Top", {0, 2, 0}, 0, &table.transform()), {2, 0.2f, 2});
    Steps(100);
    // The top (half height 0.1) lies on the floor; the ghost leg sank into it.
    EXPECT_NEAR(table.transform().Position().y, 0.1f, 0.02f);
}

}  // namespace
}  // namespace engine::physicstest

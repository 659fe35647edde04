// Rigid bodies: a character capsule standing, walking, hitting a wall and
// jumping; constraints; kinematic bodies; code moving bodies.
#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physicstest {
namespace {

// Layer of the floor, and the only layer in Walker's ground ray; the wall and the characters stay
// on layer 0, so that ray cannot report them.
constexpr int kGround = 10;

// Moves its body the way a character controller does: every physics step it
// sets the horizontal velocity and keeps the vertical one; it jumps when told
// while a ground ray finds the floor.
class Walker : public Behaviour {
public:
    // Only x and z are used; a y component is ignored, because the body's own vertical velocity is
    // kept.
    Vec3 walk;
    // A request for one step: it is cleared even when the body is in the air, so an early jump is
    // dropped and not stored until landing.
    bool jump = false;
    bool grounded = false;

protected:
    void OnPhysicsStep() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        RaycastHit hit;
        // The ray starts 0.5 above the feet, so standing on the floor measures 0.5 and the 0.6
        // limit leaves 0.1 of slack. The reach of 4 alone would count a character well up in the
        // air as grounded.
        grounded = Physics::Raycast(transform().Position() + Vec3{0, 0.5f, 0}, Vec3::Down(), hit, 4,
                                    LayerMask::FromLayers({kGround})) &&
                   hit.distance <= 0.6f;
        // Passing back the current y lets gravity and jumps build up over the steps; a fixed 0
        // here would cancel them each step.
        body.SetVelocity({walk.x, body.Velocity().y, walk.z});
        if (jump && grounded) body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
        jump = false;
    }
};

class Bodies : public PhysicsTest {
public:
    Bodies() {
        // The box is 1 thick and centred at y = -0.5, which puts the walking surface at y = 0.
        AddBox(Object("Floor", {0, -0.5f, 0}, kGround), {40, 1, 40});
        AddBox(Object("Wall", {4, 2, 0}), {1, 4, 10});  // face at x = 3.5
    }

    // A capsule character (radius 0.5, height 2, feet at the origin) at
    // `position`, rotation frozen.
    GameObject& Character(Vec3 position) {
        GameObject& character = Object("Character", position);
        AddCapsule(character, 0.5f, 2, {0, 1, 0});
        Rigidbody& body = AddBody(character, false);
        body.m_Constraints = RigidbodyConstraints::FreezeRotation;
        // Walker dereferences the Rigidbody without a null check, so an object that carries it
        // needs a body before its first physics step.
        character.AddComponent<Walker>();
        return character;
    }
};

TEST_F(Bodies, ACapsuleFallsOntoTheFloorAndStands) {
    GameObject& character = Character({0, 3, 0});
    // Ten steps of 0.02 s: free fall gives 0.5 * 9.81 * 0.2^2 = 0.196, and about 0.216 if each
    // step updates velocity before position, so y ends just under 2.8.
    Steps(10);
    EXPECT_LT(character.transform().Position().y, 2.8f);  // falling
    // Falling 3 units takes about 0.78 s, or 39 steps; the rest is time to settle.
    Steps(100);
    EXPECT_TRUE(Near(character.transform().Position(), {0, 0, 0}, 0.03f));
    EXPECT_NEAR(character.GetComponent<Rigidbody>()->Velocity().y, 0, 0.05f);
    EXPECT_TRUE(character.GetComponent<Walker>()->grounded);
}

TEST_F(Bodies, ACapsuleWalksUntilTheWallStopsIt) {
    GameObject& character = Character({0, 0.05f, 0});
    Walker& walker = *character.GetComponent<Walker>();
    Steps(10);
    walker.walk = {3, 0, 0};
    Steps(25);  // half a second: 1.5 units
    EXPECT_NEAR(character.transform().Position().x, 1.5f, 0.1f);
    // Unblocked, two more seconds at 3 units/s would carry the capsule to about x = 7.5, so
    // stopping at 3.5 - 0.5 = 3 is the wall's doing.
    Steps(100);
    const Vec3 stopped = character.transform().Position();
    EXPECT_NEAR(stopped.x, 3.0f, 0.05f);  // the capsule's side against the wall's face
    EXPECT_NEAR(stopped.y, 0.0f, 0.05f);
    // Walker still drives the capsule into the wall on every step, so this catches creeping into
    // the wall or tipping over.
    Steps(20);
    EXPECT_NEAR(character.transform().Position().x, stopped.x, 0.01f);
    EXPECT_TRUE(ApproximatelyEqual(character.transform().Rotation(), Quat::Identity()));
}

TEST_F(Bodies, ACapsuleJumpsAndLandsAgain) {
    GameObject& character = Character({0, 0.05f, 0});
    Walker& walker = *character.GetComponent<Walker>();
    Steps(20);
    // A jump asked for while not grounded would be thrown away, and the peak below would then mean
    // nothing.
    ASSERT_TRUE(walker.grounded);
    walker.jump = true;
    float peak = 0;
    // The height is sampled after each step because the top of the arc falls somewhere inside the
    // loop. The whole flight lasts 2 * 5 / 9.81 = 1.02 s, about 51 steps, so after 40 steps the
    // character is still near y = 0.86 and not grounded.
    for (int step = 0; step < 40; ++step) {
        Steps(1);
        peak = std::max(peak, character.transform().Position().y);
    }
    // v^2 / 2g = 25 / 19.62.
    EXPECT_NEAR(peak, 1.27f, 0.1f);
    EXPECT_FALSE(walker.grounded);
    Steps(60);
    EXPECT_NEAR(character.transform().Position().y, 0.0f, 0.05f);
    EXPECT_TRUE(walker.grounded);
}

struct ConstraintCase {
    const char* name;
    // Raw sum of RigidbodyConstraints flags, cast to the enum in the test: 116 is FreezeRotation
    // with FreezePositionY, 126 is FreezeAll.
    int constraints;
    bool moves;  // horizontally, after a push
};

class Constraints : public Bodies, public ::testing::WithParamInterface<ConstraintCase> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConstraintCase; without it a failure would print the struct as raw bytes.
void PrintTo(const ConstraintCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(Constraints, KeepTheRotationFrozen) {
    // A box set spinning and pushed off centre into a post.
    AddBox(Object("Post", {0, 1, 3}), {0.2f, 2, 0.2f});
    // The centre is 0.3 to the side of the post, so the hit would turn a crate that was free to
    // rotate. Gravity is on, and only the frozen height keeps the crate up.
    GameObject& crate = Object("Crate", {0.3f, 1.0f, 0});
    crate.transform().SetRotation(Quat::Euler(0, 30, 0));
    AddBox(crate, {1, 1, 1});
    Rigidbody& body = AddBody(crate, false);
    body.m_Constraints = static_cast<RigidbodyConstraints>(GetParam().constraints);
    body.SetAngularVelocity({1, 2, 3});
    body.AddForce({0, 0, 4}, ForceMode::Impulse);
    const Quat rotation = crate.transform().Rotation();
    Steps(100);
    EXPECT_TRUE(ApproximatelyEqual(crate.transform().Rotation(), rotation));
    EXPECT_EQ(body.AngularVelocity(), Vec3::Zero());
    // The simulation's box did not turn either: a ray grazing its side finds
    // the side where the transform says it is.
    const Transform& t = crate.transform();
    RaycastHit hit;
    // The ray starts 2 out from the centre and the side is 0.5 out, hence 1.5. It runs 0.45 off
    // the middle, close to the edge, where a turn of only 0.005 rad shifts the side by more than
    // the 0.002 tolerance.
    ASSERT_TRUE(
        Physics::Raycast(t.Position() + t.Right() * 2 + t.Forward() * 0.45f, -t.Right(), hit, 3));
    EXPECT_EQ(hit.collider.Get(), crate.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 1.5f, 2e-3f);
    EXPECT_EQ(crate.transform().Position().y, 1.0f);  // position y is frozen too
    const float travelled = crate.transform().Position().z;
    if (GetParam().moves) {
        EXPECT_GT(travelled, 1.0f);
    } else {
        EXPECT_EQ(travelled, 0.0f);
        EXPECT_EQ(body.Velocity(), Vec3::Zero());
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, Constraints,
                         ::testing::Values(ConstraintCase{"RotationAndHeight116", 116, true},
                                           ConstraintCase{"Everything126", 126, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ConstraintFlagsAreSumsOfTheAxes) {
    using C = RigidbodyConstraints;
    // Ties the raw numbers used by the Constraints cases to the named flags, so a renumbered flag
    // fails here with a clear cause.
    EXPECT_EQ(static_cast<int>(C::FreezeRotation | C::FreezePositionY), 116);
    EXPECT_EQ(static_cast<int>(C::FreezeAll), 126);
    EXPECT_TRUE(HasConstraints(static_cast<C>(116), C::FreezeRotationY));
    EXPECT_FALSE(HasConstraints(static_cast<C>(116), C::FreezePositionX));
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        Vec3 expected;
    };
    const float step = Clock::kDefaultFixedDeltaTime;
    // With a push of 2, a mass of 4 and a step of 0.02 the expected speeds are 0.01, 0.04, 0.5 and
    // 2: only Force and Impulse divide by mass, only Force and Acceleration scale with the step.
    for (const Case& c :
         {Case{ForceMode::Force, {2 * step / 4, 0, 0}},
          Case{ForceMode::Acceleration, {2 * step, 0, 0}},
          Case{ForceMode::Impulse, {2.0f / 4, 0, 0}}, Case{ForceMode::VelocityChange, {2, 0, 0}}}) {
        GameObject& puck = Object("Puck", {0, 10, -10});
        AddSphere(puck, 0.5f);
        Rigidbody& body = AddBody(puck, false, false);
        body.m_Mass = 4;
        body.AddForce({2, 0, 0}, c.mode);
        Steps(1);
        EXPECT_TRUE(Near(body.Velocity(), c.expected, 1e-5f)) << static_cast<int>(c.mode);
        Steps(1);  // applied once only
        EXPECT_TRUE(Near(body.Velocity(), c.expected, 1e-5f)) << static_cast<int>(c.mode);
        // The next case creates its puck at the same spot, so this one has to be gone by then or
        // the two would overlap.
        world().Destroy(puck);
        Steps(1);
    }
}

TEST_F(Bodies, GravityAndDragFollowTheSettings) {
    GameObject& floating = Object("Floating", {0, 10, -10});
    AddSphere(floating, 0.5f);
    Rigidbody& body = AddBody(floating, false, false);
    body.m_Drag = 1;
    body.SetVelocity({1, 0, 0});
    Steps(1);
    // Drag divides the velocity by 1 + drag * step, giving 0.98039; multiplying by 1 - drag * step
    // would give 0.98, which the tolerance tells apart.
    EXPECT_TRUE(Near(body.Velocity(), {1 / (1 + 0.02f), 0, 0}, 1e-5f));
    EXPECT_EQ(floating.transform().Position().y, 10.0f);

    physics().SetGravity({0, -2, 0});
    body.m_UseGravity = true;
    body.m_Drag = 0;
    body.SetVelocity(Vec3::Zero());
    // One second at 2 units/s^2 covers 1 unit; summed step by step with velocity updated first it
    // is 1.02, which the 0.03 tolerance allows.
    Steps(50);
    EXPECT_NEAR(body.Velocity().y, -2.0f, 1e-3f);
    EXPECT_NEAR(floating.transform().Position().y, 9.0f, 0.03f);
}

TEST_F(Bodies, CodeMovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
    GameObject& puck = Object("Puck", {0, 10, -10});
    AddSphere(puck, 0.5f);
    Rigidbody& body = AddBody(puck, false, false);
    body.SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(puck.transform().Position().x, 0.2f, 1e-4f);
    puck.transform().SetPosition({-5, 10, -10});
    Steps(10);
    EXPECT_NEAR(puck.transform().Position().x, -4.8f, 1e-4f);
    body.MovePosition({7, 10, -10});
    EXPECT_NEAR(puck.transform().Position().x, -4.8f, 1e-4f);  // not before the step
    // The step applies the pending move and then the kept velocity: 7 + 1 * 0.02 = 7.02.
    Steps(1);
    EXPECT_NEAR(puck.transform().Position().x, 7.02f, 1e-4f);
    EXPECT_TRUE(Near(body.Velocity(), {1, 0, 0}, 1e-5f));
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject& ball = Object("Ball", {0, 0.5f, 0});
    AddSphere(ball, 0.5f);
    AddBody(ball, false);
    GameObject& pusher = Object("Pusher", {-2, 0.5f, 0});
    AddBox(pusher, {1, 1, 1});
    Rigidbody& body = AddBody(pusher, true);
    body.SetVelocity({100, 0, 0});  // ignored while kinematic
    Steps(10);
    EXPECT_EQ(pusher.transform().Position(), (Vec3{-2, 0.5f, 0}));
    // Each target is read from the transform, so every move needs its own step before the next.
    // Fifty moves of 0.04 bring the box from x = -2 to 0; its face is then at 0.5, and a ball of
    // radius 0.5 touching it has its centre near 1.
    for (int step = 0; step < 50; ++step) {
        body.MovePosition(pusher.transform().Position() + Vec3{0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_GT(ball.transform().Position().x, 0.9f);  // pushed ahead of the box
}

TEST_F(Bodies, TurningKinematicOffLetsTheBodyFall) {
    GameObject& crate = Object("Crate", {0, 5, -10});
    AddBox(crate, {1, 1, 1});
    Rigidbody& body = AddBody(crate, true);
    // Gravity is enabled on this body all along; being kinematic is what holds it at exactly 5.
    Steps(20);
    EXPECT_EQ(crate.transform().Position().y, 5.0f);
    body.m_IsKinematic = false;
    Steps(100);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.05f);
    body.m_IsKinematic = true;
    crate.transform().SetPosition({0, 3, -10});
    Steps(20);
    EXPECT_EQ(crate.transform().Position().y, 3.0f);
}

TEST_F(Bodies, AColliderParentedUnderABodyMovesWithIt) {
    GameObject& cart = Object("Cart", {0, 5, -10});
    Rigidbody& body = AddBody(cart, true);
    GameObject& crate = Object("Crate", {5, 5, -10});
    BoxCollider& box = AddBox(crate, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 9, -10}, Vec3::Down(), hit, 5));
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // Parenting keeps the crate's world position, 5 to the right of the cart, so moving the cart
    // to x = 10 takes the crate to 15.
    crate.transform().SetParent(&cart.transform());
    cart.transform().SetPosition({10, 5, -10});
    ASSERT_TRUE(Physics::Raycast({15, 9, -10}, Vec3::Down(), hit, 5));
    EXPECT_EQ(hit.collider.Get(), &box);
    EXPECT_EQ(hit.rigidbody(), &body);
    // The ray ends at y = 4, above the floor, so a hit could only come from a crate left at its
    // old place.
    EXPECT_FALSE(Physics::Raycast({5, 9, -10}, Vec3::Down(), 5));
}

}  // namespace
}  // namespace engine::physicstest

#pragma once
// Helpers for physics tests: a world that runs exactly one physics step per
// frame, shape builders and a behaviour that journals contact callbacks.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/test_world.h"

namespace engine::physicstest {

// Journals every contact callback of its object as
// "<step> <object>.<Hook>(<other collider's object>)".
class ContactLog : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<Collision> collisions;  // every collision callback's argument

protected:
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { NoteCollision("CollisionExit", c); }

private:
    void Note(const char* hook, const Collider& other);
    void NoteCollision(const char* hook, const Collision& collision);
};

// Fixture members are public so that tables of cases can drive them.
class PhysicsTest : public ::testing::Test {
public:
    PhysicsTest() : test(Clock::kDefaultFixedDeltaTime) {}

    World& world() { return test.world(); }
    PhysicsWorld& physics() { return world().System<PhysicsWorld>(); }
    // Runs `steps` frames of one physics step each.
    void Steps(int steps) { test.Frames(steps); }

    GameObject& Object(const std::string& name, Vec3 position, int layer = 0,
                       Transform* parent = nullptr);
    BoxCollider& AddBox(GameObject& object, Vec3 size, bool trigger = false);
    SphereCollider& AddSphere(GameObject& object, float radius, bool trigger = false);
    CapsuleCollider& AddCapsule(GameObject& object, float radius, float height, Vec3 center);
    Rigidbody& AddBody(GameObject& object, bool kinematic, bool gravity = true);
    ContactLog& Log(GameObject& object);

    testing::TestWorld test;
    std::vector<std::string> journal;
};

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace engine::physicstest

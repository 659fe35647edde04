/*
 * Builds the objects of the physics tests and turns their contact callbacks into lines of text.
 * The shape and body builders set their fields inside the AddComponent callback, and Log uses the
 * same way to point a ContactLog at the fixture's journal. All logged objects therefore write to
 * one list, whose order is the order of the callbacks. Collision callbacks also keep their full
 * argument for later checks.
 */
#include "tests/engine/physics/physics_fixture.h"

#include <fmt/format.h>

namespace engine::physicstest {
namespace {

int StepNumber(const World& world) {
    const Clock& clock = world.clock();
    // Rounded because the quotient can land just below a whole number, and a plain cast would turn
    // 3.9999 into 3.
    return static_cast<int>(std::lround(clock.FixedTime() / clock.FixedDeltaTime()));
}

}  // namespace

void ContactLog::Note(const char* hook, const Collider& other) {
    // Without a journal no line is written, but NoteCollision still stores the collision.
    if (journal) {
        journal->push_back(
            fmt::format("{} {}.{}({})", StepNumber(world()), Name(), hook, other.Name()));
    }
}

void ContactLog::NoteCollision(const char* hook, const Collision& collision) {
    collisions.push_back(collision);
    Collider* other = collision.collider.Get();
    Note(hook, *other);
}

GameObject& PhysicsTest::Object(const std::string& name, Vec3 position, int layer,
                                Transform* parent) {
    GameObject& object = world().CreateGameObject(name, parent);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object;
}

BoxCollider& PhysicsTest::AddBox(GameObject& object, Vec3 size, bool trigger) {
    return object.AddComponent<BoxCollider>([&](BoxCollider& box) {
        box.m_Size = size;
        box.m_IsTrigger = trigger;
    });
}

SphereCollider& PhysicsTest::AddSphere(GameObject& object, float radius, bool trigger) {
    return object.AddComponent<SphereCollider>([&](SphereCollider& sphere) {
        sphere.m_Radius = radius;
        sphere.m_IsTrigger = trigger;
    });
}

CapsuleCollider& PhysicsTest::AddCapsule(GameObject& object, float radius, float height,
                                         Vec3 center) {
    return object.AddComponent<CapsuleCollider>([&](CapsuleCollider& capsule) {
        capsule.m_Radius = radius;
        capsule.m_Height = height;
        capsule.m_Center = center;
    });
}

Rigidbody& PhysicsTest::AddBody(GameObject& object, bool kinematic, bool gravity) {
    return object.AddComponent<Rigidbody>([&](Rigidbody& body) {
        body.m_IsKinematic = kinematic;
        body.m_UseGravity = gravity;
    });
}

ContactLog& PhysicsTest::Log(GameObject& object) {
    return object.AddComponent<ContactLog>([this](ContactLog& log) { log.journal = &journal; });
}

}  // namespace engine::physicstest

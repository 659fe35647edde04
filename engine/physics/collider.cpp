/*
 * Enters the collider in the physics world on activation, removes it on deactivation, and works
 * out its layer, body, pose and shape from the object afresh on every call.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

int Collider::Layer() const {
    return gameObject().Layer();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The search starts at the collider's own object and passes over disabled bodies, so a
    // disabled one leaves the collider to an enabled ancestor.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
            if (body->Enabled()) return body;
        }
    }
    return nullptr;
}

ShapePose Collider::PoseFor(Vec3 lossyScale) const {
    const Transform& t = transform();
    const Quat rotation = t.Rotation();
    // The centre is scaled before it is rotated: centre x 1 under scale 2 sits 2 units along the
    // rotated x axis.
    return {t.Position() + rotation * Scale(LocalCenter(), lossyScale), rotation};
}

ShapePose Collider::WorldPose() const {
    return PoseFor(transform().LossyScale());
}

ColliderShape Collider::WorldShape() const {
    return Shape(transform().LossyScale());
}

void Collider::OnActivate() {
    world().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDeactivate() {
    if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Collider, "Collider") {
    type.Field("m_IsTrigger", &engine::Collider::m_IsTrigger);
}

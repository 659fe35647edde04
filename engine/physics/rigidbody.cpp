/*
 * Gathers what code asks of a body until the next physics step, and joins or leaves the
 * PhysicsWorld as the component is activated and deactivated. The four force modes are reduced to
 * two sums, newtons and newton-seconds. Only the settings are registered as fields; velocities and
 * pending forces are not.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

ENGINE_DEFINE_ENUM(ForceMode, "ForceMode", Force, Acceleration, Impulse, VelocityChange)
ENGINE_DEFINE_ENUM(RigidbodyConstraints, "RigidbodyConstraints", None, FreezePositionX,
                   FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY,
                   FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            // Mass is multiplied in now, so a mass changed before the step alters the result. With
            // mass 2, an acceleration of 3 adds 6 newtons, and a 0.02 step gives 6 / 2 x 0.02 =
            // 0.06 m/s.
            _force += force * Mass();
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _impulse += force * Mass();
            break;
    }
}

Vec3 Rigidbody::Position() const {
    return transform().Position();
}

Quat Rigidbody::Rotation() const {
    return transform().Rotation();
}

void Rigidbody::OnActivate() {
    world().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDeactivate() {
    // FindSystem may give null, and then there is nothing to leave.
    if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Rigidbody, "Rigidbody") {
    using engine::Rigidbody;
    type.Field("m_Mass", &Rigidbody::m_Mass);
    type.Field("m_Drag", &Rigidbody::m_Drag);
    type.Field("m_AngularDrag", &Rigidbody::m_AngularDrag);
    type.Field("m_UseGravity", &Rigidbody::m_UseGravity);
    type.Field("m_IsKinematic", &Rigidbody::m_IsKinematic);
    type.Field("m_Constraints", &Rigidbody::m_Constraints);
}

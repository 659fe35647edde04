#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) move as
// one body under physics.
//
// - The body counts while it is enabled and its object is active; otherwise
//   its colliders belong to the next body up, or are static geometry. Its
//   mass centre is the object's origin; its inertia comes from the bounding
//   box of its solid colliders. A body with no solid collider still moves but
//   touches nothing.
// - Dynamic (m_IsKinematic false): gravity (m_UseGravity), forces, contacts and
//   drag move it; after every physics step its object's world position and
//   rotation are written from the simulation (the rotation only while some
//   rotation axis is free). When code moves the object between steps, the body
//   is put there at the next step and keeps its velocity.
// - Kinematic: the body follows its object; the physics world reads the
//   object's pose before every step and pushes dynamic bodies out of its way.
//   Forces and velocities set on it are ignored; Velocity() reads what was last
//   set. Switching a body between kinematic and dynamic keeps Velocity().
// - Velocity, angular velocity (radians per second) and forces apply at the
//   next physics step; Velocity() reads the result of the latest one.
// - Each step a dynamic body's velocity is multiplied by 1 / (1 + m_Drag x
//   step) and its angular velocity by 1 / (1 + m_AngularDrag x step).
// - m_Constraints freezes world axes: a frozen position axis keeps its value
//   and its velocity component reads 0; frozen rotation axes do not turn.
// - MovePosition / MoveRotation place the object at the next physics step (a
//   kinematic body then sweeps dynamic bodies along).
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

enum class ForceMode {
    Force,          // newtons, over the next step: dv = F / mass x step
    Acceleration,   // m/s^2 over the next step: dv = a x step
    Impulse,        // newton-seconds, at once: dv = J / mass
    VelocityChange  // m/s, at once: dv = v
};
ENGINE_ENUM(ForceMode)

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
ENGINE_ENUM(RigidbodyConstraints)

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
// True when every flag of `flags` is set in `constraints`.
constexpr bool HasConstraints(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (static_cast<int>(constraints) & static_cast<int>(flags)) == static_cast<int>(flags);
}

class Rigidbody : public Behaviour {
    ENGINE_TYPE(Rigidbody, Behaviour)
public:
    static constexpr float kMinMass = 1e-4f;

    float m_Mass = 1.0f;  // kilograms; values below kMinMass count as kMinMass
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;

    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity) { _velocity = velocity; }
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 velocity) { _angularVelocity = velocity; }

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // The object's world pose.
    Vec3 Position() const;
    Quat Rotation() const;
    void MovePosition(Vec3 position) { _movePosition = position; }
    void MoveRotation(Quat rotation) { _moveRotation = rotation; }

    float Mass() const { return m_Mass < kMinMass ? kMinMass : m_Mass; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsScene;

    Vec3 _velocity;
    Vec3 _angularVelocity;
    // Pending until the next step, in newtons and newton-seconds.
    Vec3 _force;
    Vec3 _impulse;
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;
};

}  // namespace engine

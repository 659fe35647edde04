#pragma once
// Collider: the base of every collision shape placed on an object.
//
// - A collider takes part in physics while it is enabled, its object is active
//   in the hierarchy and neither is being destroyed. Its layer is its object's
//   layer (0-31); its scale is its object's lossy scale (collider_shape.h).
// - It belongs to the rigid body it moves with (AttachedRigidbody): the
//   nearest enabled Rigidbody on its object or an ancestor. A collider with
//   none is static geometry. Colliders of one rigid body never touch each
//   other; contacts and triggers of a collider on a child object are also
//   delivered to the body's object (physics_world.h).
// - With m_IsTrigger it detects overlaps (enter, stay, exit) but stops
//   nothing, and queries skip it unless asked to include triggers.
#include "engine/core/behaviour.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
    ENGINE_TYPE(Collider, Behaviour)
public:
    bool m_IsTrigger = false;

    int Layer() const;
    Rigidbody* AttachedRigidbody() const;

    // The geometry under a given lossy scale, and its frame's offset from the
    // object's origin in local (unscaled) units.
    virtual ColliderShape Shape(Vec3 lossyScale) const = 0;
    virtual Vec3 LocalCenter() const { return Vec3::Zero(); }

    // Where the shape's frame sits for a given lossy scale of the object, and
    // the current placement and scaled shape.
    ShapePose PoseFor(Vec3 lossyScale) const;
    ShapePose WorldPose() const;
    ColliderShape WorldShape() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine

#pragma once
// Transform: position, rotation and scale of a game object and its place in the
// hierarchy. Every game object has exactly one, created with it.
// Axes: x right, y up, z forward. World values compose the parent chain:
// world = parent's local-to-world matrix x local TRS. LossyScale is the product
// of the local scales up the chain (exact without rotated non-uniform scales).
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
    ENGINE_TYPE(Transform, Component)
public:
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    // Turns the object so that its forward axis points along `direction`.
    void SetForward(Vec3 direction);

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    void Translate(Vec3 offset, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Re-parents (nullptr: to the top level). With `keepWorldPlacement` the
    // world position, rotation and scale stay as they were; otherwise the local
    // values stay. Refused (logged) for a parent inside this hierarchy or one
    // being destroyed.
    bool SetParent(Transform* parent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Increases on every change of this transform's local values.
    uint64_t Version() const { return _version; }

private:
    friend class GameObject;
    friend class World;

    void Touch() { ++_version; }

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _version = 0;
};

}  // namespace engine

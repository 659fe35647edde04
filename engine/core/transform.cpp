/*
 * Stores only local position, rotation and scale, and derives world values by recursing up the
 * parent chain on every call, with nothing cached. World setters convert their argument into the
 * parent's space and end in the local setters, which raise the version. SetParent updates both
 * sides of the parent-child link together, and the upward and downward walks rely on that link
 * being free of cycles.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Divides per axis and yields 0 for a zero divisor, so a flattened parent gives no infinity or
// NaN: 6 / 2 is 3, but 6 / 0 becomes 0.
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto divide = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Normalizing here keeps rounding error from building up when Rotate multiplies onto the
    // stored value again and again.
    _localRotation = rotation.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    Touch();
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    // The parent's matrix stands on the left so that the local TRS applies first. A child at local
    // x 1 under an unrotated root at x 10 with scale 2 lands at 10 + 2 * 1 = 12.
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vec3 Transform::Position() const {
    // Only the parent's matrix is needed, because an object's own rotation and scale do not move
    // its origin.
    return _parent ? _parent->LocalToWorldMatrix().MultiplyPoint3x4(_localPosition)
                   : _localPosition;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->WorldToLocalMatrix().MultiplyPoint3x4(position) : position);
}

Quat Transform::Rotation() const {
    return _parent ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quat rotation) {
    // World rotation is parent * local, so local is inverse(parent) * world; quaternion products
    // do not commute, so the order matters.
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
    return _parent ? Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(Vec3 direction) {
    // A direction shorter than about 1e-6 (squared, 1e-12) gives no usable heading, so the
    // rotation is kept.
    if (direction.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, Vec3::Up()));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(world);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    return LocalToWorldMatrix().MultiplyVector(local);
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    return WorldToLocalMatrix().MultiplyVector(world);
}

void Transform::Translate(Vec3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat delta = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left to turn about the world axes.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat delta = Quat::AngleAxis(degrees, axis);
    // Rotates the offset from the pivot, then adds the pivot back: from (3,0,0) around (1,0,0),
    // 180 degrees about up turns offset 2 into -2 and gives (-1,0,0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 direction = target - Position();
    if (direction.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == _parent) return true;
    // A cycle would make the parent walks in Root, Position and IsChildOf run forever.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent '{}' under its own hierarchy ('{}')", Name(), parent->Name());
        return false;
    }
    if (parent && parent->gameObject()._destroying) {
        Log::Error("Cannot parent '{}' under '{}', which is being destroyed", Name(),
                   parent->Name());
        return false;
    }
    // These must be read before the link changes, since they are computed through the old parent.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    // The whole subtree takes over the new parent's scene id; moving to the top level leaves the
    // ids as they were.
    if (parent) {
        parent->_children.push_back(this);
        const int scene = parent->gameObject().SceneId();
        gameObject().VisitHierarchy([scene](GameObject& object) { object._sceneId = scene; });
    }
    if (keepWorldPlacement) {
        // The fields are written directly, so the version rises once per re-parenting, through the
        // Touch below.
        _localPosition =
            parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(worldPosition) : worldPosition;
        _localRotation =
            parent ? (Inverse(parent->Rotation()) * worldRotation).Normalized() : worldRotation;
        _localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
    }
    Touch();
    // Called last, so that anything the world runs in response sees the final parent and
    // placement.
    gameObject().world().OnActiveChanged(gameObject());
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        // For "arm/hand" the first pass looks up "arm" and leaves "hand"; the second finds no
        // slash, takes the rest as the name and stops. An empty path skips the loop and returns
        // nullptr.
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the index counts among the other siblings: moving A to 1 in A,
    // B, C gives B, A, C, and anything above 2 means last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Transform, "Transform") {
    using engine::Transform;
    // The local and world properties write the same stored fields, so setting one changes what the
    // other reads. World scale is left out, as LossyScale has no setter.
    type.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    type.Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation);
    type.Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    type.Property("position", &Transform::Position, &Transform::SetPosition);
    type.Property("rotation", &Transform::Rotation, &Transform::SetRotation);
}

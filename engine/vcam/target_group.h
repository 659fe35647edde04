#pragma once
// TargetGroup: a set of transforms, each with a weight and a radius, that a
// virtual camera can follow or look at as one: the group's own transform is
// moved to the group's centre every late update (before the brain runs) and
// by DoUpdate().
//
// Rules:
// - Counted members are those whose transform is alive and whose weight is
//   above 0. The centre is the weight-averaged position of the counted
//   members; the bounding radius is the radius of the smallest sphere around
//   the centre holding every counted member's sphere (position, radius).
//   With no counted member the centre is the group's own position and the
//   radius 0.
// - A transform is a member at most once: adding it again changes nothing.
// - Index access outside the members throws std::out_of_range; so does a
//   range (Members(start, count)) with a negative start or count or reaching
//   past the end, with a message starting "Invalid start index of length".
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"

namespace engine {

struct TargetGroupMember {
    ENGINE_RECORD(TargetGroupMember)
    Ref<Transform> m_Target;
    float m_Weight = 1.0f;
    float m_Radius = 0.5f;
};

class TargetGroup : public Behaviour {
    ENGINE_TYPE(TargetGroup, Behaviour)
public:
    static constexpr int kExecutionOrder = -200;

    std::vector<TargetGroupMember> m_Targets;

    int ExecutionOrder() const override { return kExecutionOrder; }

    int MemberCount() const { return static_cast<int>(m_Targets.size()); }
    const TargetGroupMember& Member(int index) const;
    TargetGroupMember& Member(int index);
    // Members [start, start + count).
    std::span<TargetGroupMember> Members(int start, int count);

    // False (and no change) when the transform is already a member.
    bool AddMember(Transform& target, float weight, float radius);
    // Removes the transform's entry; false when it is not a member.
    bool RemoveMember(const Transform& target);
    // The member's index, or -1.
    int FindMember(const Transform& target) const;
    void Clear() { m_Targets.clear(); }
    void SetWeight(int index, float weight) { Member(index).m_Weight = weight; }
    void SetRadius(int index, float radius) { Member(index).m_Radius = radius; }

    bool IsEmpty() const;
    Vec3 Center() const;
    float BoundingRadius() const;
    // The box around every counted member's sphere (an empty box at the
    // group's position when none counts).
    engine::Bounds BoundingBox() const;

    // Moves the group's transform to the centre now.
    void DoUpdate();

protected:
    void OnLateUpdate() override { DoUpdate(); }

private:
    template <typename F>
    void ForEachCounted(F&& visit) const;
};

}  // namespace engine

/*
 * Keeps a list of weighted targets and derives a centre, a radius and a box from those that count.
 * The geometry methods and IsEmpty share one filter, ForEachCounted, so they agree on who counts,
 * while index access and MemberCount see the whole list, including entries whose transform is
 * gone. Nothing is cached: each query reads the targets' current positions.
 */
#include "engine/vcam/target_group.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/transform.h"

namespace engine {

template <typename F>
void TargetGroup::ForEachCounted(F&& visit) const {
    for (const TargetGroupMember& member : m_Targets) {
        const Transform* target = member.m_Target.Get();
        if (target && member.m_Weight > 0) visit(*target, member);
    }
}

const TargetGroupMember& TargetGroup::Member(int index) const {
    if (index < 0 || index >= MemberCount()) {
        throw std::out_of_range(fmt::format("TargetGroup '{}': member {} is outside the {} members",
                                            Name(), index, MemberCount()));
    }
    return m_Targets[static_cast<size_t>(index)];
}

TargetGroupMember& TargetGroup::Member(int index) {
    return const_cast<TargetGroupMember&>(std::as_const(*this).Member(index));
}

std::span<TargetGroupMember> TargetGroup::Members(int start, int count) {
    // Comparing with MemberCount() - count avoids the overflow that start + count could cause.
    // With 3 members, start 2 and count 2 throws (2 > 1), while start 3 and count 0 gives an empty
    // span.
    if (start < 0 || count < 0 || start > MemberCount() - count) {
        throw std::out_of_range(
            fmt::format("Invalid start index of length: start {} and count {} do not fit the {} "
                        "members of TargetGroup '{}'",
                        start, count, MemberCount(), Name()));
    }
    // The span points into m_Targets, so adding or removing members can invalidate it.
    return std::span<TargetGroupMember>(m_Targets).subspan(static_cast<size_t>(start),
                                                           static_cast<size_t>(count));
}

bool TargetGroup::AddMember(Transform& target, float weight, float radius) {
    if (FindMember(target) >= 0) return false;
    m_Targets.push_back({Ref<Transform>(&target), weight, radius});
    return true;
}

bool TargetGroup::RemoveMember(const Transform& target) {
    const int index = FindMember(target);
    if (index < 0) return false;
    // Later members move down one place, so indices held by callers go stale.
    m_Targets.erase(m_Targets.begin() + index);
    return true;
}

int TargetGroup::FindMember(const Transform& target) const {
    for (int i = 0; i < MemberCount(); ++i) {
        if (m_Targets[static_cast<size_t>(i)].m_Target.Get() == &target) return i;
    }
    return -1;
}

bool TargetGroup::IsEmpty() const {
    bool empty = true;
    ForEachCounted([&empty](const Transform&, const TargetGroupMember&) { empty = false; });
    return empty;
}

Vec3 TargetGroup::Center() const {
    Vec3 sum;
    float weights = 0;
    ForEachCounted([&](const Transform& target, const TargetGroupMember& member) {
        sum += target.Position() * member.m_Weight;
        weights += member.m_Weight;
    });
    // Weights 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3. The test also avoids a division by zero
    // when nobody counts.
    return weights > 0 ? sum / weights : transform().Position();
}

float TargetGroup::BoundingRadius() const {
    const Vec3 center = Center();
    float radius = 0;
    ForEachCounted([&](const Transform& target, const TargetGroupMember& member) {
        // Weight matters here only through the centre. With the centre at 3, members at 0 and 4
        // and radii of 0.5, the result is max(3.5, 1.5) = 3.5.
        radius = std::max(radius, Distance(center, target.Position()) + member.m_Radius);
    });
    return radius;
}

engine::Bounds TargetGroup::BoundingBox() const {
    bool any = false;
    engine::Bounds box{transform().Position(), Vec3::Zero()};
    ForEachCounted([&](const Transform& target, const TargetGroupMember& member) {
        const Vec3 reach{member.m_Radius, member.m_Radius, member.m_Radius};
        const engine::Bounds sphere{target.Position(), reach};
        if (any) {
            box.Encapsulate(sphere);
        } else {
            // The first counted member replaces the starting box instead of growing it; otherwise
            // the group's own position would always be included.
            box = sphere;
            any = true;
        }
    });
    return box;
}

void TargetGroup::DoUpdate() {
    transform().SetPosition(Center());
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::TargetGroupMember, "TargetGroupMember") {
    using engine::TargetGroupMember;
    type.Field("m_Target", &TargetGroupMember::m_Target);
    type.Field("m_Weight", &TargetGroupMember::m_Weight);
    type.Field("m_Radius", &TargetGroupMember::m_Radius);
}

ENGINE_DEFINE_TYPE(engine::TargetGroup, "TargetGroup") {
    type.Field("m_Targets", &engine::TargetGroup::m_Targets);
}

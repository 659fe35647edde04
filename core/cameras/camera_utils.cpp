/*
 * Works out how strongly each member of a target group counts in the framing from its distance to
 * the player. A camera fills the group through Clear and AddRange, then calls UpdateTargetWeights,
 * which takes each weight from WeightAt and writes it into the member. No state is kept here; the
 * group holds the result.
 */
#include "core/cameras/camera_utils.h"

#include <algorithm>
#include <stdexcept>

namespace Corvale::Cameras {

void Utils::Clear(engine::TargetGroup& group) {
    group.Clear();
}

void Utils::AddRange(engine::TargetGroup& group, const std::vector<engine::Transform*>& targets,
                     float weight, float radius) {
    for (engine::Transform* target : targets) {
        if (target) group.AddMember(*target, weight, radius);
    }
}

// With range (2, 10), minWeight 0.2 and maxWeight 1, a distance of 6 gives t = 0.5 and a weight of
// 0.6.
float Utils::WeightAt(float distance, float minWeight, float maxWeight, engine::Vec2 range) {
    const float nearDistance = range.x;
    const float farDistance = range.y;
    if (distance <= nearDistance) return maxWeight;
    // Must come before the division below, which would divide by zero when far equals near.
    if (farDistance <= nearDistance) return minWeight;
    const float t =
        std::clamp((distance - nearDistance) / (farDistance - nearDistance), 0.0f, 1.0f);
    return maxWeight + (minWeight - maxWeight) * t;
}

void Utils::UpdateTargetWeights(engine::TargetGroup& group, float minWeight, float maxWeight,
                                const engine::Transform* player, engine::Vec2 range, int startIndex,
                                int count) {
    if (startIndex < 0 || count < 0 || startIndex + count > group.MemberCount()) {
        throw std::invalid_argument("Invalid start index of length");
    }
    for (int i = startIndex; i < startIndex + count; ++i) {
        engine::TargetGroupMember& member = group.Member(i);
        const engine::Transform* target = member.m_Target.Get();
        // The player keeps the weight it was added with, and a member whose target is gone keeps
        // its last one.
        if (!target || target == player) continue;
        const float distance =
            player ? engine::Distance(target->Position(), player->Position()) : 0.0f;
        member.m_Weight = WeightAt(distance, minWeight, maxWeight, range);
    }
}

void Utils::UpdateTargetWeights(engine::TargetGroup& group, float minWeight, float maxWeight,
                                const engine::Transform* player, engine::Vec2 range) {
    UpdateTargetWeights(group, minWeight, maxWeight, player, range, 0, group.MemberCount());
}

}  // namespace Corvale::Cameras

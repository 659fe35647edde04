/*
 * Keeps a target group filled with the player and the chase's characters and reweights it while
 * the camera is live. SetChasers rebuilds the membership and picks the weight pair; OnUpdate then
 * turns distances into weights through Utils. The two meet only in the group and the stored custom
 * pair, so a new pair shows from the next live update.
 */
#include "core/cameras/chase_camera.h"

#include "characters/roles/character_role.h"
#include "core/cameras/camera_utils.h"
#include "engine/log/log.h"

namespace Corvale::Cameras {

void ChaseCamera::SetupCamera() {
    engine::TargetGroup* group = m_TargetGroup.Get();
    Aim(group ? &group->transform() : nullptr);
}

void ChaseCamera::SetChasers(const std::vector<Character::Roles::CharacterRole*>& roles,
                             bool useCustomWeight, engine::Vec2 customWeight) {
    engine::TargetGroup* group = m_TargetGroup.Get();
    // Returning here also leaves the custom pair as it was, because it is stored only at the end.
    if (!group) {
        engine::Log::Error("ChaseCamera '{}' has no target group", Name());
        return;
    }
    Utils::Clear(*group);
    if (engine::Transform* self = playerTransform.Get()) {
        group->AddMember(*self, m_PlayerWeight, kMemberRadius);
    }
    std::vector<engine::Transform*> targets;
    for (Character::Roles::CharacterRole* role : roles) {
        if (role) targets.push_back(&role->transform());
    }
    // Weight 0 is only a starting value: the roles do not count in the framing until the next live
    // OnUpdate weights them.
    Utils::AddRange(*group, targets, 0, kMemberRadius);
    SetCustomWeightRange(useCustomWeight, customWeight);
}

void ChaseCamera::SetCustomWeightRange(bool useCustomWeight, engine::Vec2 customWeight) {
    _useCustomWeight = useCustomWeight;
    _customWeight = customWeight;
}

void ChaseCamera::OnUpdate() {
    engine::TargetGroup* group = m_TargetGroup.Get();
    if (!IsLive() || !group) return;
    // x is the minimum and y the maximum, so a custom pair of (0, 2) gives 2 to a chaser within
    // the near distance and 0 to one at or beyond the far distance.
    const engine::Vec2 weights =
        _useCustomWeight ? _customWeight : engine::Vec2{m_MINWeight, m_MAXWeight};
    Utils::UpdateTargetWeights(*group, weights.x, weights.y, playerTransform.Get(),
                               m_DistanceRange);
}

}  // namespace Corvale::Cameras

// The custom flag and pair are not registered, being run-time state that SetChasers and
// SetCustomWeightRange set.
ENGINE_DEFINE_TYPE(Corvale::Cameras::ChaseCamera, "ChaseCamera") {
    using Corvale::Cameras::ChaseCamera;
    type.Field("m_TargetGroup", &ChaseCamera::m_TargetGroup);
    type.Field("m_PlayerWeight", &ChaseCamera::m_PlayerWeight);
    type.Field("m_MINWeight", &ChaseCamera::m_MINWeight);
    type.Field("m_MAXWeight", &ChaseCamera::m_MAXWeight);
    type.Field("m_DistanceRange", &ChaseCamera::m_DistanceRange);
}

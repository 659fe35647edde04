/*
 * Frames a kill for a limited time and then hands the view to the FollowCamera. SetupCamera
 * restarts the clock and reads the duration, while SetTargets lays the group out as player, dead,
 * alive and records how many of each were added. OnUpdate depends on that layout to give the two
 * sets of crewmates separate weights, and asks the CameraController to switch once time is up.
 */
#include "core/cameras/kill_camera.h"

#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/cameras/action_cameras.h"
#include "core/cameras/camera_controller.h"
#include "core/cameras/camera_utils.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace Corvale::Cameras {

void KillCamera::SetupCamera() {
    engine::TargetGroup* group = m_TargetGroup.Get();
    Aim(group ? &group->transform() : nullptr);
    _timer = 0;
    Character::Controllers::PlayerController* body = player.Get();
    Character::Roles::Imposter* imposter = body ? body->Imposter() : nullptr;
    Character::Roles::ImposterData* data = imposter ? imposter->m_Data.Get() : nullptr;
    if (!data) {
        engine::Log::Warning(
            "KillCamera '{}': the player's imposter or its tuning is missing; "
            "the kill camera hands back at once",
            Name());
    }
    // With a duration of 0 the first live OnUpdate already passes the timer check and switches
    // away.
    _duration = data ? data->m_KillSkinCoolDown : 0;
}

int KillCamera::AddAll(engine::TargetGroup& group, const Crewmates& crewmates) {
    int added = 0;
    for (const auto& crewmate : crewmates) {
        if (Character::Roles::Crewmate* role = crewmate.Get()) {
            // Only successful additions count. A crewmate listed as both dead and alive is
            // therefore counted once, among the dead, who are added first.
            added += group.AddMember(role->transform(), 0, kMemberRadius) ? 1 : 0;
        }
    }
    return added;
}

void KillCamera::SetTargets(const Crewmates& dead, const Crewmates& alive) {
    engine::TargetGroup* group = m_TargetGroup.Get();
    if (!group) {
        engine::Log::Error("KillCamera '{}' has no target group", Name());
        return;
    }
    Utils::Clear(*group);
    if (engine::Transform* self = playerTransform.Get()) {
        group->AddMember(*self, m_PlayerWeight, kMemberRadius);
    }
    // Dead before alive: OnUpdate finds both ranges by this order, so swapping the two calls would
    // give each set the other's weights.
    _deadCrewmates = AddAll(*group, dead);
    _aliveCrewMates = AddAll(*group, alive);
}

void KillCamera::OnUpdate() {
    if (!IsLive()) return;
    if (engine::TargetGroup* group = m_TargetGroup.Get()) {
        // Counted back from the end, so it is right with or without the player in front. With the
        // player, 2 dead and 3 alive, the group has 6 members and first is 1: the dead are members
        // 1 and 2, the alive 3 to 5.
        const int first = group->MemberCount() - _deadCrewmates - _aliveCrewMates;
        engine::Transform* self = playerTransform.Get();
        Utils::UpdateTargetWeights(*group, m_MINWeight, m_MAXWeight, self, m_DistanceRange, first,
                                   _deadCrewmates);
        Utils::UpdateTargetWeights(
            *group, m_MINWeightForAliveCrewmates, m_MaxWeightForAliveCrewmates, self,
            m_DistanceRangeForAliveCrewmates, first + _deadCrewmates, _aliveCrewMates);
    }
    _timer += engine::Time::DeltaTime();
    // Weights are updated before this check, so the framing stays current on the last frame too.
    if (_timer < _duration) return;
    // Without a director the camera stays live and tries again on each later update, as the timer
    // is not reset here.
    if (CameraController* director = CameraController::Instance()) {
        director->SetCameraToAction(director->GetCamera<FollowCamera>());
    }
}

}  // namespace Corvale::Cameras

// The duration is not among these fields, since SetupCamera takes it from the imposter's tuning.
ENGINE_DEFINE_TYPE(Corvale::Cameras::KillCamera, "KillCamera") {
    using Corvale::Cameras::KillCamera;
    type.Field("m_TargetGroup", &KillCamera::m_TargetGroup);
    type.Field("m_PlayerWeight", &KillCamera::m_PlayerWeight);
    type.Field("m_MINWeight", &KillCamera::m_MINWeight);
    type.Field("m_MAXWeight", &KillCamera::m_MAXWeight);
    type.Field("m_DistanceRange", &KillCamera::m_DistanceRange);
    type.Field("m_DistanceRangeForAliveCrewmates", &KillCamera::m_DistanceRangeForAliveCrewmates);
    type.Field("m_MINWeightForAliveCrewmates", &KillCamera::m_MINWeightForAliveCrewmates);
    type.Field("m_MaxWeightForAliveCrewmates", &KillCamera::m_MaxWeightForAliveCrewmates);
}

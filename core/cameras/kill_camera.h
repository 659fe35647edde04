#pragma once
// KillCamera: frames the player, the bodies of a kill and the crewmates still
// alive through a target group, for the player's imposter's disguise cooldown.
// - SetupCamera: the virtual camera follows and looks at the target group; the
//   timer restarts and the duration becomes the player's imposter's
//   m_KillSkinCoolDown (0, logged, without an imposter or its tuning).
// - SetTargets: the group emptied, the player added (weight m_PlayerWeight,
//   radius 0.5), then every dead body and every alive crewmate (weight 0,
//   radius 0.5); the counts are those actually added, so a body listed twice
//   does not push the weight ranges past the group.
// - Every frame while live: the dead bodies weighted with m_MINWeight,
//   m_MAXWeight over m_DistanceRange, the alive crewmates with their own pair
//   and range; once the timer (scaled time) reaches the duration the director
//   switches to the FollowCamera.
#include <vector>

#include "core/cameras/action_camera.h"
#include "engine/math/vec2.h"
#include "engine/vcam/target_group.h"

namespace Corvale::Character::Roles {
class Crewmate;
}

namespace Corvale::Cameras {

class KillCamera final : public ActionCamera {
    ENGINE_TYPE(KillCamera, ActionCamera)
public:
    using Crewmates = std::vector<engine::Ref<Character::Roles::Crewmate>>;
    static constexpr float kMemberRadius = 0.5f;

    // Authored.
    engine::Ref<engine::TargetGroup> m_TargetGroup;
    float m_PlayerWeight = 1;
    float m_MINWeight = 0.2f;
    float m_MAXWeight = 1;
    // (near, far) for dead bodies.
    engine::Vec2 m_DistanceRange;
    engine::Vec2 m_DistanceRangeForAliveCrewmates;
    float m_MINWeightForAliveCrewmates = 0.2f;
    float m_MaxWeightForAliveCrewmates = 1;

    void SetupCamera() override;
    void SetTargets(const Crewmates& dead, const Crewmates& alive);

    float Duration() const { return _duration; }
    float Timer() const { return _timer; }
    int DeadCount() const { return _deadCrewmates; }
    int AliveCount() const { return _aliveCrewMates; }

protected:
    void OnUpdate() override;

private:
    int AddAll(engine::TargetGroup& group, const Crewmates& crewmates);

    float _duration = 0;
    float _timer = 0;
    int _deadCrewmates = 0;
    int _aliveCrewMates = 0;
};

}  // namespace Corvale::Cameras

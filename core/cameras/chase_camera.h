#pragma once
// ChaseCamera: frames the player with the characters of a chase (and the last
// crewmate) through a target group.
// - SetupCamera: the virtual camera follows and looks at the target group.
// - SetChasers: the group emptied, the player added (weight m_PlayerWeight,
//   radius 0.5), then each role's transform (weight 0, radius 0.5); the
//   custom-weight flag and pair stored. SetCustomWeightRange stores them alone.
// - Every frame while live, the members' weights follow the distance rule of
//   Utils over m_DistanceRange, with the custom (min, max) pair when set, else
//   m_MINWeight and m_MAXWeight.
#include <vector>

#include "core/cameras/action_camera.h"
#include "engine/math/vec2.h"
#include "engine/vcam/target_group.h"

namespace Corvale::Character::Roles {
class CharacterRole;
}

namespace Corvale::Cameras {

class ChaseCamera final : public ActionCamera {
    ENGINE_TYPE(ChaseCamera, ActionCamera)
public:
    static constexpr float kMemberRadius = 0.5f;

    // Authored.
    engine::Ref<engine::TargetGroup> m_TargetGroup;
    float m_PlayerWeight = 1;
    float m_MINWeight = 0.2f;
    float m_MAXWeight = 1;
    // (near, far).
    engine::Vec2 m_DistanceRange;

    void SetupCamera() override;

    void SetChasers(const std::vector<Character::Roles::CharacterRole*>& roles,
                    bool useCustomWeight, engine::Vec2 customWeight);
    void SetCustomWeightRange(bool useCustomWeight, engine::Vec2 customWeight);

    bool UsesCustomWeight() const { return _useCustomWeight; }
    engine::Vec2 CustomWeight() const { return _customWeight; }

protected:
    void OnUpdate() override;

private:
    bool _useCustomWeight = false;
    engine::Vec2 _customWeight;
};

}  // namespace Corvale::Cameras

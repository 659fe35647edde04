#pragma once
// LaserGrid: a laser fence, a frame of four laser lines between two pillars
// whose trigger volume burns the player at a fixed interval. A moving fence
// slides back and forth and its lasers stop at the first obstacle. Floor
// buttons switch a fence off for good (TurnOff, TurnOffNow).
//
// Lay-out at creation (the fence's local x runs along the span; the lines
// draw in the fence's local space):
// 1. offset = m_Width / 2, negated when the lasers come from the right pillar;
// 2. the pillars at (offset -+ (m_Width / 2 + 0.15), 1, 0) and the trigger
//    m_Width wide, centred at offset along x;
// 3. with r = right pillar x - 0.15 and l = left pillar x + 0.15: knob set 1
//    at (r, 0.3), (r, 1.7), (l, 0.3), (l, 1.7), set 2 at (r, 0.76),
//    (r, 1.23), (l, 0.76), (l, 1.23);
// 4. Straight: the lines run from r to l at heights 0.3, 1.7, 0.76, 1.23.
//    Crossed: knob set 2 is hidden and the lines run r->l at 0.3, r->l at
//    1.7, (r, 0.3)->(l, 1.7) and (r, 1.7)->(l, 0.3);
// 5. a moving fence puts m_MoveFrom at local z = -m_MoveDistance x
//    m_MoveStartFrom.
// A moving fence (type Moving with m_MoveFrom set) then slides m_MoveFrom
// from local z 0 to -m_MoveDistance over m_MoveDuration (in-out-sine), back
// and forth for ever, starting m_MoveStartFrom x m_MoveDuration into its run.
// On every step of the slide a ray leaves the source pillar against its right
// axis (the source pillar faces away from the span: the left one is turned
// half round), at most m_Width long, on the obstacle-with-see-through mask:
// the lasers and the trigger are cut to the hit distance.
//
// Burning: on each stay report of the trigger relay for a collider tagged
// "Player", when more than m_DamageInterval seconds of game time have passed
// since the last burn (the first burn counts from time 0) and the player is
// neither dead nor invisible: DamageAmount() electric damage to the player's
// health, the time stamped and ElectricLaserHitSFX played.
//
// TurnOff: TurnOffNow 0.2 s of game time later, unless one is pending.
// TurnOffNow: every line hidden, the trigger disabled, ElectricLaserOffSFX once
// per line, and the slide stopped. There is no way back on.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/ref.h"
#include "engine/physics/colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tween.h"

namespace Pellbrook::Utilities {
class TriggerEventLauncher;
}

namespace Corvale::Environment {

class LaserGrid : public engine::Behaviour {
    ENGINE_TYPE(LaserGrid, engine::Behaviour)
public:
    enum class SourcePillarDirection { Left = 0, Right = 1 };
    enum class LaserLineType { Crossed = 0, Straight = 1 };
    enum class LaserType { Basic = 0, Moving = 1 };

    static constexpr float kPillarGap = 0.15f;
    static constexpr float kPillarHeight = 1;
    static constexpr float kLowHeight = 0.3f;
    static constexpr float kHighHeight = 1.7f;
    static constexpr float kMiddleLowHeight = 0.76f;
    static constexpr float kMiddleHighHeight = 1.23f;
    static constexpr double kTurnOffDelay = 0.2;
    static constexpr int kDamageWithNonPersistentHealth = 15;
    static constexpr int kDamage = 8;

    SourcePillarDirection m_SourcePillar = SourcePillarDirection::Left;
    float m_Width = 3;
    engine::Ref<engine::BoxCollider> m_Trigger;
    engine::Ref<Pellbrook::Utilities::TriggerEventLauncher> m_TriggerEventLauncher;
    engine::Ref<engine::Transform> m_PillarL;
    engine::Ref<engine::Transform> m_PillarR;
    // Four emitter knobs each.
    std::vector<engine::Ref<engine::Transform>> m_LaserKnobSet1;
    std::vector<engine::Ref<engine::Transform>> m_LaserKnobSet2;
    // Four lines.
    std::vector<engine::Ref<engine::LineRenderer>> m_LaserLines;
    LaserLineType m_LaserLineType = LaserLineType::Straight;
    LaserType m_LaserType = LaserType::Basic;
    // Seconds of game time between burns.
    float m_DamageInterval = 0;
    // The part that slides along its local z, how far, from which fraction
    // of its run, and the seconds of one way.
    engine::Ref<engine::Transform> m_MoveFrom;
    float m_MoveDistance = 0;
    float m_MoveStartFrom = 0;
    float m_MoveDuration = 0;

    // The damage of one burn: 15 with the switch nonPersistentHealth, else 8.
    static int DamageAmount();

    void Init();
    void UpdateTrigger(float width, float offset);
    void SetLaserLineWidth(float start, float end);
    void TurnOff();
    void TurnOffNow();

    float Offset() const { return _offset; }
    bool IsMoving() const { return _moveTween.IsActive(); }

protected:
    void OnCreate() override;

private:
    void InitializeMoving();
    void UpdateMovingLasers();
    void OnTriggerStay(engine::Collider* other);
    void SetLine(int index, float x0, float y0, float x1, float y1);

    float _offset = 0;
    float _lastDamageGivenAt = 0;
    engine::CallHandle _tween;
    engine::TweenHandle _moveTween;
};
ENGINE_ENUM(LaserGrid::SourcePillarDirection)
ENGINE_ENUM(LaserGrid::LaserLineType)
ENGINE_ENUM(LaserGrid::LaserType)

}  // namespace Corvale::Environment

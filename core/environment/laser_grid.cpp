/*
 * Lays out a laser fence from its width and source side, burns a player who stays in its trigger,
 * and can switch itself off. Creation places the parts, subscribes to the trigger relay and, for a
 * moving fence, starts a looping tween. Each tween update casts a ray and passes the length found
 * to the same line and trigger helpers that the layout uses, so the visible lasers and the burning
 * volume shrink together. Switching off hides the lines and kills the tween, which also ends those
 * updates.
 */
#include "core/environment/laser_grid.h"

#include <cstddef>

#include "characters/abilities/character_health.h"
#include "characters/controllers/player_controller.h"
#include "characters/game_switches.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/managers/audio_controller.h"
#include "core/managers/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/utilities/trigger_event_launcher.h"

namespace Corvale::Environment {

ENGINE_DEFINE_ENUM(LaserGrid::SourcePillarDirection, "LaserGrid.SourcePillarDirection", Left, Right)
ENGINE_DEFINE_ENUM(LaserGrid::LaserLineType, "LaserGrid.LaserLineType", Crossed, Straight)
ENGINE_DEFINE_ENUM(LaserGrid::LaserType, "LaserGrid.LaserType", Basic, Moving)

namespace {

// The sound group is passed as a pointer to member, so the check for a missing audio controller is
// made once, here; without a controller the sound is dropped.
void PlaySound(std::string Managers::AudioController::*group) {
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->*group, 1);
    }
}

// A short knob list or an empty slot is tolerated: that knob is skipped.
void Place(const std::vector<engine::Ref<engine::Transform>>& knobs, size_t index, float x,
           float y) {
    if (index >= knobs.size()) return;
    if (engine::Transform* knob = knobs[index].Get()) knob->SetLocalPosition({x, y, 0});
}

}  // namespace

int LaserGrid::DamageAmount() {
    return Character::SwitchOn(&Managers::GameConfigABTest::nonPersistentHealth)
               ? kDamageWithNonPersistentHealth
               : kDamage;
}

void LaserGrid::OnCreate() {
    // Init has to come first: the moving update reads its laser ends back from the pillar
    // positions set there.
    Init();
    if (Pellbrook::Utilities::TriggerEventLauncher* relay = m_TriggerEventLauncher.Get()) {
        relay->OnTriggerStayEvent.Add(
            *this, [this](engine::Ref<engine::GameObject>, engine::Ref<engine::Collider> other) {
                OnTriggerStay(other.Get());
            });
    } else {
        engine::Log::Error("LaserGrid '{}' has no trigger relay (m_TriggerEventLauncher)", Name());
    }
    // A fence marked Moving but without m_MoveFrom stays still at its full width.
    if (m_LaserType == LaserType::Moving && m_MoveFrom) InitializeMoving();
}

void LaserGrid::Init() {
    engine::Transform* left = m_PillarL.Get();
    engine::Transform* right = m_PillarR.Get();
    // Without both pillars the trigger, knobs and lines keep their authored state, while OnCreate
    // still connects the relay.
    if (!left || !right) {
        engine::Log::Error("LaserGrid '{}' lacks a pillar (m_PillarL, m_PillarR)", Name());
        return;
    }
    // The offset puts the source end of the lasers at local x 0. With width 3 and the left source
    // it is 1.5, the pillars stand at -0.15 and 3.15, and the lines span 0 to 3. With the right
    // source it is -1.5, the pillars stand at -3.15 and 0.15, and the lines span -3 to 0.
    _offset = m_SourcePillar == SourcePillarDirection::Right ? -m_Width / 2 : m_Width / 2;
    left->SetLocalPosition({_offset - m_Width / 2 - kPillarGap, kPillarHeight, 0});
    right->SetLocalPosition({_offset + m_Width / 2 + kPillarGap, kPillarHeight, 0});
    UpdateTrigger(m_Width, _offset);

    const float r = right->LocalPosition().x - kPillarGap;
    const float l = left->LocalPosition().x + kPillarGap;
    Place(m_LaserKnobSet1, 0, r, kLowHeight);
    Place(m_LaserKnobSet1, 1, r, kHighHeight);
    Place(m_LaserKnobSet1, 2, l, kLowHeight);
    Place(m_LaserKnobSet1, 3, l, kHighHeight);
    Place(m_LaserKnobSet2, 0, r, kMiddleLowHeight);
    Place(m_LaserKnobSet2, 1, r, kMiddleHighHeight);
    Place(m_LaserKnobSet2, 2, l, kMiddleLowHeight);
    Place(m_LaserKnobSet2, 3, l, kMiddleHighHeight);

    if (m_LaserLineType == LaserLineType::Straight) {
        SetLaserLineWidth(r, l);
    } else {
        // The crossed lines all end at the corner knobs of set 1, so the middle knobs would have
        // no line to emit.
        for (const engine::Ref<engine::Transform>& knob : m_LaserKnobSet2) {
            if (engine::Transform* k = knob.Get()) k->gameObject().SetActive(false);
        }
        SetLine(0, r, kLowHeight, l, kLowHeight);
        SetLine(1, r, kHighHeight, l, kHighHeight);
        SetLine(2, r, kLowHeight, l, kHighHeight);
        SetLine(3, r, kHighHeight, l, kLowHeight);
    }
    // At creation InitializeMoving replaces this z straight away with the tween's own start.
    if (m_LaserType == LaserType::Moving) {
        if (engine::Transform* moving = m_MoveFrom.Get()) {
            const engine::Vec3 at = moving->LocalPosition();
            moving->SetLocalPosition({at.x, at.y, -m_MoveDistance * m_MoveStartFrom});
        }
    }
}

void LaserGrid::UpdateTrigger(float width, float offset) {
    engine::BoxCollider* trigger = m_Trigger.Get();
    if (!trigger) return;
    // Only x changes; height and depth keep their authored values.
    trigger->m_Size.x = width;
    trigger->m_Center.x = offset;
}

void LaserGrid::SetLaserLineWidth(float start, float end) {
    SetLine(0, start, kLowHeight, end, kLowHeight);
    SetLine(1, start, kHighHeight, end, kHighHeight);
    SetLine(2, start, kMiddleLowHeight, end, kMiddleLowHeight);
    SetLine(3, start, kMiddleHighHeight, end, kMiddleHighHeight);
}

void LaserGrid::SetLine(int index, float x0, float y0, float x1, float y1) {
    // Callers pass 0 to 3, so only the upper bound is checked; a missing line is skipped.
    if (index >= static_cast<int>(m_LaserLines.size())) return;
    engine::LineRenderer* line = m_LaserLines[static_cast<size_t>(index)].Get();
    if (!line) return;
    line->SetPositions({{x0, y0, 0}, {x1, y1, 0}});
}

void LaserGrid::InitializeMoving() {
    engine::Transform& moving = *m_MoveFrom;
    const engine::Vec3 at = moving.LocalPosition();
    // The slide starts from the z it finds, so the offset set by Init must be cleared first. With
    // distance 4 and start fraction 0.25, Init left z at -1, and the slide would otherwise run
    // between -1 and -4 instead of 0 and -4.
    moving.SetLocalPosition({at.x, at.y, 0});
    // The link to the game object matters because the update callback captures this.
    _moveTween = engine::Tweens::LocalMoveZ(moving, -m_MoveDistance, m_MoveDuration)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetLink(gameObject())
                     .OnUpdate([this] { UpdateMovingLasers(); });
    // The fraction is one of time, not of distance. With 0.25, 2 seconds and distance 4 the slide
    // starts 0.5 seconds in, where the easing has covered about 15 percent, so z is about -0.59.
    _moveTween.GoTo(static_cast<double>(m_MoveStartFrom) * m_MoveDuration);
}

void LaserGrid::UpdateMovingLasers() {
    const bool fromRight = m_SourcePillar == SourcePillarDirection::Right;
    engine::Transform* source = fromRight ? m_PillarR.Get() : m_PillarL.Get();
    engine::Transform* left = m_PillarL.Get();
    engine::Transform* right = m_PillarR.Get();
    if (!source || !left || !right) return;
    engine::RaycastHit hit;
    // A ray that hits nothing leaves the lasers at full width.
    float length = m_Width;
    if (engine::Physics::Raycast(
            source->Position(), -source->Right(), hit, m_Width,
            AssetSingletons::GameLayerMasks::ObstacleWithSeeThroughLayerMask())) {
        length = hit.distance;
    }
    if (fromRight) {
        const float r = right->LocalPosition().x - kPillarGap;
        SetLaserLineWidth(r, r - length);
    } else {
        const float l = left->LocalPosition().x + kPillarGap;
        // The right end goes first, as in Init; the source end at l stays fixed while the far end
        // moves.
        SetLaserLineWidth(l + length, l);
    }
    // With the right source and a hit at 2, the lines run from 0 to -2 and the trigger, 2 wide and
    // centred at -1, covers the same span.
    _offset = fromRight ? -length / 2 : length / 2;
    UpdateTrigger(length, _offset);
}

void LaserGrid::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->gameObject().CompareTag("Player")) return;
    const float now = engine::Time::Now();
    // This test precedes the player lookup, so reports between burns cost little. With an interval
    // of 0.5 and a burn at 10.0, reports up to and including 10.5 do nothing.
    if (now - _lastDamageGivenAt <= m_DamageInterval) return;
    Character::Controllers::PlayerController* player =
        other->gameObject().GetComponentInParent<Character::Controllers::PlayerController>();
    // A tagged collider with no controller above it still burns the current player.
    if (!player) player = Character::Controllers::PlayerController::Instance();
    if (!player || player->IsDead()) return;
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    if (referee && referee->IsPlayerInvisible()) return;
    if (Character::Abilities::CharacterHealth* health = player->HealthBar.Get()) {
        health->DecreaseHealth(DamageAmount(), Character::Abilities::ReducedByType::Electric, true);
    }
    // The early returns above leave the stamp alone, so a player who turns visible again inside
    // the trigger can be burned on the next report.
    _lastDamageGivenAt = now;
    PlaySound(&Managers::AudioController::ElectricLaserHitSFX);
}

void LaserGrid::TurnOff() {
    // A repeated call during the delay neither restarts it nor pushes the moment back.
    if (_tween.IsActive()) return;
    engine::CallOptions options;
    options.owner = &gameObject();
    _tween = engine::Schedule::After(
        kTurnOffDelay, [this] { TurnOffNow(); }, options);
}

void LaserGrid::TurnOffNow() {
    for (const engine::Ref<engine::LineRenderer>& laser : m_LaserLines) {
        if (engine::LineRenderer* line = laser.Get()) line->SetEnabled(false);
        if (engine::BoxCollider* trigger = m_Trigger.Get()) trigger->SetEnabled(false);
        PlaySound(&Managers::AudioController::ElectricLaserOffSFX);
    }
    _moveTween.Kill();
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::LaserGrid, "LaserGrid") {
    using Corvale::Environment::LaserGrid;
    // Only the authored settings are registered; the offset, the burn time and the two handles are
    // run-time state.
    type.Field("m_SourcePillar", &LaserGrid::m_SourcePillar);
    type.Field("m_Width", &LaserGrid::m_Width);
    type.Field("m_Trigger", &LaserGrid::m_Trigger);
    type.Field("m_TriggerEventLauncher", &LaserGrid::m_TriggerEventLauncher);
    type.Field("m_PillarL", &LaserGrid::m_PillarL);
    type.Field("m_PillarR", &LaserGrid::m_PillarR);
    type.Field("m_LaserKnobSet1", &LaserGrid::m_LaserKnobSet1);
    type.Field("m_LaserKnobSet2", &LaserGrid::m_LaserKnobSet2);
    type.Field("m_LaserLines", &LaserGrid::m_LaserLines);
    type.Field("m_LaserLineType", &LaserGrid::m_LaserLineType);
    type.Field("m_LaserType", &LaserGrid::m_LaserType);
    type.Field("m_DamageInterval", &LaserGrid::m_DamageInterval);
    type.Field("m_MoveFrom", &LaserGrid::m_MoveFrom);
    type.Field("m_MoveDistance", &LaserGrid::m_MoveDistance);
    type.Field("m_MoveStartFrom", &LaserGrid::m_MoveStartFrom);
    type.Field("m_MoveDuration", &LaserGrid::m_MoveDuration);
    type.Method("TurnOff", &LaserGrid::TurnOff);
    type.Method("TurnOffNow", &LaserGrid::TurnOffNow);
}

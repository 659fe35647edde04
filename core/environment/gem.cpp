/*
 * Moves a gem from where it appears into the player and credits its value on arrival. Spawn
 * reaches GetCollected through a timed hop, SimpleSpawn calls it directly, and a resting gem gets
 * there through the distance check in OnUpdate. GetCollected starts a tween that drives Fly, then
 * Arrive, which pays the wallet and schedules the deactivation. Each path that ends without a
 * player goes through Vanish and pays nothing. Since gems are reused, the spawn methods must reset
 * the flags and the mesh that the last use left behind.
 */
#include "core/environment/gem.h"

#include "characters/controllers/player_controller.h"
#include "core/environment/gem_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"
#include "engine/tween/tweens.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Environment {

using Character::Controllers::PlayerController;

namespace {

// The curve starts at p0, ends at p2 and is pulled towards p1 without reaching it: at t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
engine::Vec3 QuadraticBezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

}  // namespace

void Gem::OnCreate() {
    // A missing mesh or particle system is only logged; later uses test the references, so such a
    // gem still flies and pays.
    if (transform().ChildCount() > 0) {
        _meshObject = &transform().GetChild(0)->gameObject();
    } else {
        engine::Log::Error("Gem '{}': no mesh (its first child) to show", Name());
    }
    _particle = GetComponentInChildren<engine::ParticleSystem>(true);
    if (!_particle) {
        engine::Log::Error("Gem '{}': no particle system for the collect burst", Name());
    }
}

void Gem::OnStart() {
    TakePlayer();
}

void Gem::OnUpdate() {
    CheckForCollection();
}

void Gem::OnDeactivate() {
    StopMoving();
    // Without this, a return left over from the last use could switch the gem off in the middle of
    // its next flight.
    _return.Kill();
    PoolableObject::OnDeactivate();
}

void Gem::TakePlayer() {
    // Spawning repeats this lookup so that a reused gem aims at the current player. If there is
    // none, the earlier reference is kept.
    if (PlayerController* player = PlayerController::Instance()) {
        _playerTransform = &player->transform();
    }
}

void Gem::Place(engine::Vec3 position, int value) {
    _isBeingCollected = false;
    gameObject().SetActive(true);
    // Arrive and Vanish hide the mesh separately from the gem, so activating the gem alone would
    // leave it invisible.
    if (engine::GameObject* mesh = _meshObject.Get()) mesh->SetActive(true);
    _gemValue = value;
    transform().SetPosition(position);
}

void Gem::Spawn(engine::Vec3 from, engine::Vec3 direction, int value) {
    TakePlayer();
    // Set before the gem is activated, so CheckForCollection cannot collect it during the hop. It
    // stays set afterwards, leaving the collecting to the callback below.
    _isBeingSpawned = true;
    _isFromBubble = true;
    Place(from, value);
    // Only the direction of the vector counts, not its length: (0, 0, 10) gives a step of (0, 0,
    // 3). The y part of the step is unused, as height has its own tween.
    const engine::Vec3 step = direction.Normalized() * MOVE_DISTANCE;
    _sequence.Kill();
    const GemManager* wallet = GemManager::Instance();
    const engine::Curve height = wallet ? wallet->YFalloffCurve() : engine::Curve();
    engine::Transform& t = transform();
    const engine::Ref<Gem> self(this);
    _sequence = engine::Tweens::Sequence();
    _sequence.SetTarget(t).SetLink(gameObject());
    // The three moves run side by side, so the rest starts at 0.2 s and the callback fires at 0.5
    // s. The axes are separate tweens so that height can follow its own curve.
    _sequence
        .Append(
            engine::Tweens::MoveX(t, from.x + step.x, kHopDuration).SetEase(engine::Ease::Linear))
        .Join(engine::Tweens::MoveZ(t, from.z + step.z, kHopDuration).SetEase(engine::Ease::Linear))
        .Join(engine::Tweens::MoveY(t, from.y + kHopHeight, kHopDuration).SetEase(height))
        .AppendInterval(kRestAfterHop)
        .AppendCallback([self] {
            if (Gem* gem = self.Get()) gem->GetCollected();
        });
}

void Gem::SimpleSpawn(engine::Vec3 position, int gemValue) {
    _isBeingSpawned = false;
    _isFromBubble = false;
    Place(position, gemValue);
    // The player must be known before GetCollected, which gives up at once when it has no target.
    TakePlayer();
    GetCollected();
}

void Gem::GetCollected() {
    _isBeingCollected = true;
    StopMoving();
    const Managers::LevelController* level = Managers::LevelController::Instance();
    engine::Vec3 target;
    // FlightTarget comes last because it also fills in the target; the flight below relies on that
    // value.
    if (!level || !level->IsStarted() || !FlightTarget(target)) {
        Vanish();
        return;
    }
    _flightStart = transform().Position();
    if (m_UseCurve) {
        // Starting at the aim height makes the flight direction horizontal, so its cross product
        // with up gives a true sideways direction.
        _flightStart.y = target.y;
        const engine::Vec3 dir = (target - _flightStart).Normalized();
        const engine::Vec3 side = engine::Cross(engine::Vec3::Up(), dir).Normalized();
        const engine::Quat turn = engine::Quat::AngleAxis(m_RotationDisplacement * 180, dir);
        // Flying along (0, 0, 1), the side is (1, 0, 0): a displacement of 0 puts the handle at
        // target + (5, 0, 0), and 1 puts it at target + (-5, 0, 0).
        _curveHandlePos = target + kCurveHandleDistance * (turn * side);
    }
    const engine::Ref<Gem> self(this);
    _flight = engine::Tweens::Float(
        0, 1, m_UseCurve ? kCurvedFlightDuration : kStraightFlightDuration, [self](float t) {
            if (Gem* gem = self.Get()) gem->Fly(t);
        });
    // Ease out-quad covers 75% of the path in the first half of the time, so the gem slows as it
    // nears the player.
    _flight.SetEase(engine::Ease::OutQuad)
        .SetTarget(transform())
        .SetLink(gameObject())
        .OnComplete([self] {
            if (Gem* gem = self.Get()) gem->Arrive();
        });
}

bool Gem::FlightTarget(engine::Vec3& target) const {
    const engine::Transform* player = _playerTransform.Get();
    if (!player) return false;
    target = player->Position() + kTargetHeight * engine::Vec3::Up();
    return true;
}

void Gem::Fly(float t) {
    engine::Vec3 target;
    // The target is read again on each step while the start and curve handle stay fixed, so the
    // path bends after a moving player and still ends on it.
    if (!FlightTarget(target)) {
        Vanish();
        return;
    }
    t = engine::Clamp01(t);
    transform().SetPosition(m_UseCurve ? QuadraticBezier(_flightStart, _curveHandlePos, target, t)
                                       : engine::Lerp(_flightStart, target, t));
}

void Gem::Arrive() {
    if (!_playerTransform) {
        Vanish();
        return;
    }
    // Only the mesh is hidden here; the gem itself must stay active for the burst to play until
    // the delayed return.
    if (engine::GameObject* mesh = _meshObject.Get()) mesh->SetActive(false);
    if (engine::ParticleSystem* burst = _particle.Get()) burst->Play();
    Pellbrook::Vibration::HapticVibration::TriggerSelection();
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(
            _isFromBubble ? audio->GemCollectSFX : audio->GemSingleCollectSFX, 1);
    }
    if (GemManager* wallet = GemManager::Instance()) {
        // A gem worth 0 still makes this call, so each arriving gem of a scatter raises the
        // wallet's event.
        wallet->AddGemToCollection(_gemValue);
    } else {
        engine::Log::Warning("Gem '{}': no gem wallet counts its {} gems", Name(), _gemValue);
    }
    engine::CallOptions options;
    options.owner = &gameObject();
    const engine::Ref<Gem> self(this);
    _return = engine::Schedule::After(
        kReturnDelay,
        [self] {
            if (Gem* gem = self.Get()) gem->gameObject().SetActive(false);
        },
        options);
}

void Gem::Vanish() {
    if (engine::GameObject* mesh = _meshObject.Get()) mesh->SetActive(false);
    gameObject().SetActive(false);
}

void Gem::StopMoving() {
    _sequence.Kill();
    _flight.Kill();
    // Catches any tween on this transform that neither handle above refers to.
    engine::Tweens::Kill(transform());
}

void Gem::CheckForCollection() {
    if (_isBeingSpawned || _isBeingCollected) return;
    const engine::Transform* player = _playerTransform.Get();
    if (!player) return;
    if (const PlayerController* controller = PlayerController::Instance();
        controller && controller->IsVenting()) {
        return;
    }
    // The distance includes height and the limit is exclusive: at the default of 2, a gem exactly
    // 2 away stays put.
    if ((player->Position() - transform().Position()).Length() < m_CollectionDistance) {
        GetCollected();
    }
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::Gem, "Gem") {
    using Corvale::Environment::Gem;
    type.Field("m_CollectionDistance", &Gem::m_CollectionDistance);
    type.Field("m_UseCurve", &Gem::m_UseCurve);
    type.Field("m_RotationDisplacement", &Gem::m_RotationDisplacement);
    type.Method("GetCollected", &Gem::GetCollected);
    type.Method("CheckForCollection", &Gem::CheckForCollection);
}

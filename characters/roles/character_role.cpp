/*
 * Carries out what happens to a character's body whatever its role: damage reactions, knock-back,
 * being punched, dying and sinking out of sight. Init hands over the body, and animation, death
 * and caged state are then read through it, so before Init those queries give null or false. Most
 * reactions set their state at once and leave effects to scheduled calls owned by the role. A
 * punch runs as a chain: GotPunched decides the death, ShowPunchImpact shows the blow and
 * PayForPunch settles the gems. Derived roles set their speeds before calling the base Reset and
 * override the death hooks.
 */
#include "characters/roles/character_role.h"

#include <cmath>

#include "characters/abilities/character_emotions.h"
#include "characters/abilities/character_health.h"
#include "characters/controllers/character_controller.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/npc_controller.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/assistant_devil.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/roles/role_feedback.h"
#include "characters/skins/character_skin.h"
#include "characters/weapons/weapon_manager.h"
#include "core/constants/anim_hashes.h"
#include "core/constants/game_tags.h"
#include "core/environment/gem_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_agent.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Character::Roles {

namespace {

using Managers::GameMode;
using Managers::GameModes;

constexpr double kTurnSeconds = 0.4;
constexpr double kKnockBackSeconds = 1.0;
constexpr double kPunchImpactSeconds = 0.55;
constexpr double kThudSeconds = 0.6;
constexpr double kPunchGemsSeconds = 0.5;
constexpr double kSadAfterPunchSeconds = 1.3;
constexpr float kSadSeconds = 2;
constexpr int kPunchGems = 10;
constexpr float kMinDirection = 1e-5f;
constexpr float kDeadBodySink = 2;
constexpr double kDeadBodySinkSeconds = 3;
// FreezeAll is 126; 116 is that less 10, the bits that hold the two horizontal positions. Height
// and rotation stay locked during the push.
constexpr auto kKnockBackConstraints = static_cast<engine::RigidbodyConstraints>(116);

// Drops the height difference, so that turns and pushes worked out from two points stay
// horizontal.
engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

// The unit vector along v, zero when v is (nearly) zero.
engine::Vec3 Direction(engine::Vec3 v) {
    // The threshold avoids dividing by a length of almost zero; callers can test the result for
    // zero to learn that there was no direction.
    return v.Length() < kMinDirection ? engine::Vec3::Zero() : v / v.Length();
}

}  // namespace

void CharacterRole::OnCreate() {
    _skin = GetComponentInChildren<Skins::CharacterSkin>(true);
    _characterEmotions = GetComponent<Abilities::CharacterEmotions>();
}

void CharacterRole::Init(Controllers::CharacterController& body) {
    // Stored before the health bar is checked, so a character without a bar still gets its body
    // and just has no damage reaction.
    _body = &body;
    Abilities::CharacterHealth* bar = body.HealthBar.Get();
    if (!bar) return;
    // The bar's callback outlives this role; it does nothing once the role is gone.
    bar->HealthUpdated += [self = engine::Ref<CharacterRole>(this)](int health, int changedBy,
                                                                    Abilities::ReducedByType type) {
        if (CharacterRole* role = self.Get()) role->OnHealthUpdated(health, changedBy, type);
    };
}

engine::Animator* CharacterRole::Anim() const {
    const Controllers::CharacterController* body = _body.Get();
    return body ? body->Anim() : nullptr;
}

bool CharacterRole::IsDead() const {
    const Controllers::CharacterController* body = _body.Get();
    return body && body->IsDead();
}

void CharacterRole::SetIsDead(bool dead) {
    if (Controllers::CharacterController* body = _body.Get()) body->SetIsDead(dead);
}

bool CharacterRole::IsCaged() const {
    const Controllers::CharacterController* body = _body.Get();
    return body && body->IsCaged();
}

void CharacterRole::SetIsCaged(bool caged) {
    if (Controllers::CharacterController* body = _body.Get()) body->SetIsCaged(caged);
}

void CharacterRole::OnHealthUpdated(int health, int changedBy, Abilities::ReducedByType type) {
    // The death check and the damage check are independent. A hit of 1 that brings health to 0
    // calls the death hook first and then still plays its effect and blinks. An update with
    // changedBy of 0 or less stops after the death check.
    if (health <= 0) GotKilledByHealthDrop();
    if (changedBy <= 0) return;
    switch (type) {
        case Abilities::ReducedByType::Melee:
        case Abilities::ReducedByType::Turret:
            PlayEffect(m_HitVFX);
            break;
        case Abilities::ReducedByType::Electric:
            PlayEffect(m_ElectricHitVFX);
            break;
    }
    // Reached for every kind of damage, including one that has no effect in the switch.
    SkinBlinkingForDamage();
}

void CharacterRole::SkinBlinkingForDamage() {
    Skins::CharacterSkin* skin = _skin.Get();
    if (!skin) return;
    // The blink under way is stopped first, so that a second quick hit starts a new one instead of
    // running two on the same skin.
    skin->StopBlinkSkin(skin->CurrentSkin(), true);
    skin->BlinkSkin(skin->CurrentSkin(), m_BlinkRepeat, m_BlinkStartColor, m_BlinkEndColor,
                    m_BlinkDuration);
}

void CharacterRole::Reset() {
    // Relies on the derived Reset having set the normal speed already; called earlier, it would
    // copy the old value.
    _movementSpeed = _movementSpeedNormal;
    if (!Managers::GameController::OverrideNPCSpeed) return;
    const Controllers::PlayerController* player = Controllers::PlayerController::Instance();
    // Compares objects, not components, so any role on the player's object is exempt. With no
    // player in the scene the override is not applied at all.
    if (!player || &player->gameObject() == &gameObject()) return;
    const auto speed = static_cast<float>(Managers::GameController::OverrideNPCSpeedValue);
    _movementSpeedNormal = speed;
    _movementSpeedMax = speed;
    _movementSpeed = speed;
}

void CharacterRole::OnUpdate() {
    engine::Animator* anim = Anim();
    if (!anim) return;
    engine::Transform& model = anim->transform();
    // Read before the object moves, since moving the object carries the model along. With the
    // object at x 3 and the model at x 3.2, the object goes to 3.2 and clearing the local position
    // removes the 0.2 lead; otherwise it would be added again on the next update.
    const engine::Vec3 at = model.Position();
    transform().SetPosition({at.x, transform().Position().y, at.z});
    model.SetLocalPosition(engine::Vec3::Zero());
}

void CharacterRole::SetAsActived() {
    engine::Log::Info("{} is activated", Name());
    // Taken at each activation, so a character moved after its creation but before activation gets
    // the later place.
    _spawnPosition = transform().Position();
}

void CharacterRole::SetWeapon(Weapons::WeaponType type) {
    const Controllers::CharacterController* body = _body.Get();
    const Weapons::WeaponManager* weapons = body ? body->WeaponManager() : nullptr;
    // A missing body or weapon manager clears the weapon, an authored one included. Call this
    // after Init.
    m_Weapon = weapons ? weapons->GetWeapon(type) : nullptr;
}

void CharacterRole::EquipWeapon(bool equip) {
    Weapons::Weapon* weapon = m_Weapon.Get();
    if (!weapon) return;
    const Skins::CharacterSkin* skin = _skin.Get();
    // Runs before Equip on every call, also when putting the weapon away, so the weapon has its
    // owner and the current skin's hand container.
    weapon->Init(*this, skin ? skin->GetRightHandContainer() : nullptr);
    weapon->Equip(equip);
}

void CharacterRole::SetAsUnconscious(bool value) {
    _isUnconscious = value;
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::KNOCKED_BACK, value);
}

void CharacterRole::SetAsTired(bool value) {
    _isTired = value;
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::TIRED, value);
    // Raised on every call, even when the value is unchanged, and after the flag is set, so
    // listeners reading IsTired() see the new state.
    GotTired(value);
}

void CharacterRole::GotKnockedBack(int force, engine::Vec3 pointToFace,
                                   engine::Vec3 pointToBePushedFrom,
                                   std::function<void()> onComplete) {
    engine::Transform& own = transform();
    const engine::Vec3 position = own.Position();
    const engine::Vec3 facing = Direction(Flat(pointToFace - position));
    // When the point to face lies straight above, below or on the character there is no heading to
    // turn to, and the turn is skipped.
    if (facing.SqrLength() > 0) {
        const engine::Vec3 euler = own.EulerAngles();
        // The heading is measured from +Z towards +X: a facing of (0, 0, 1) gives 0 degrees and
        // (1, 0, 0) gives 90. Pitch and roll keep their present values.
        const float heading = std::atan2(facing.x, facing.z) * engine::kRad2Deg;
        engine::Tweens::Rotate(own, engine::Vec3{euler.x, heading, euler.z}, kTurnSeconds)
            .SetEase(engine::Ease::OutCubic);
    }
    if (engine::ParticleSystem* impact = m_LargeImpactVFX.Get()) {
        impact->transform().SetPositionAndRotation(position + engine::Vec3::Up() * 0.5f,
                                                   engine::Quat::LookRotation(facing));
        impact->Play();
    }
    if (GameMode::Mode() == GameModes::Imposter) {
        Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
    }
    // Points away from the source of the blow. A character at x 3 hit from x 1 gets (1, 0, 0), so
    // a force of 8 becomes an impulse of 8 along x.
    const engine::Vec3 push = Direction(Flat(position - pointToBePushedFrom));
    Controllers::CharacterController* body = _body.Get();
    engine::Rigidbody* rigid = body ? body->rigid.Get() : nullptr;
    if (rigid) {
        // The horizontal axes have to be freed before the impulse, because a fully frozen body
        // would not move.
        rigid->m_Constraints = kKnockBackConstraints;
        rigid->AddForce(push * static_cast<float>(force), engine::ForceMode::Impulse);
    } else {
        engine::Log::Error("{}: knocked back without a rigid body", Name());
    }
    // Held as a reference because the rigid body may be gone a second later. The completion is
    // called either way, also when there was no rigid body to push.
    engine::Ref<engine::Rigidbody> frozen(rigid);
    engine::Schedule::After(kKnockBackSeconds,
                            [frozen, onComplete = std::move(onComplete)] {
                                if (engine::Rigidbody* body = frozen.Get()) {
                                    body->m_Constraints = engine::RigidbodyConstraints::FreezeAll;
                                }
                                if (onComplete) onComplete();
                            },
                            {.time = engine::TimeBase::Real, .owner = this});
    // Raised as the push begins, not when it ends; only onComplete waits for the body to be frozen
    // again.
    GotKnockedBackEvent.Raise();
}

void CharacterRole::GotPunched(Crewmate& byCrewmate) {
    engine::Transform& own = transform();
    const engine::Vec3 puncherAt = byCrewmate.transform().Position();
    // Ends the tweens already running on this transform, so that they do not compete with the turn
    // to the puncher.
    engine::Tweens::Kill(own);
    engine::Tweens::LookAt(own, {puncherAt.x, own.Position().y, puncherAt.z}, kTurnSeconds)
        .SetEase(engine::Ease::OutCubic);

    const Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    const Imposter* levelImposter = registry ? registry->Imposter() : nullptr;
    // Compared by object, because an object may carry several roles. On the level imposter's
    // object only the Imposter role may die from the punch; a Crewmate role there takes the blow
    // and lives.
    const bool isImposter = levelImposter && &levelImposter->gameObject() == &gameObject();
    const bool dies = isImposter ? dynamic_cast<Imposter*>(this) != nullptr
                                 : (dynamic_cast<Crewmate*>(this) != nullptr ||
                                    dynamic_cast<AssistantDevil*>(this) != nullptr);
    // Settled now and passed down the chain, since IsDead() at payment time could not tell this
    // kill from an earlier one. A punch on a body already dead gives false and so earns nothing.
    // Gems come 0.55 + 0.6 + 0.5 = 1.65 s after this call.
    const bool killed = dies && GetKilledByCrewmate(byCrewmate);

    const Controllers::PlayerController* player = Controllers::PlayerController::Instance();
    const bool byPlayer = player && &player->gameObject() == &byCrewmate.gameObject();
    engine::Schedule::After(kPunchImpactSeconds,
                            [this, puncherAt, byPlayer, isImposter, killed] {
                                ShowPunchImpact(puncherAt, byPlayer);
                                engine::Schedule::After(
                                    kThudSeconds,
                                    [this, isImposter, killed] { PayForPunch(isImposter, killed); },
                                    {.owner = this});
                            },
                            {.owner = this});
}

void CharacterRole::ShowPunchImpact(engine::Vec3 punchedFrom, bool byPlayer) {
    PlayEffect(m_HitVFX);
    PlaySound(&Managers::AudioController::PunchSFX);
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::GOT_PUNCHED, true);
    if (byPlayer) Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
    if (Controllers::CharacterController* body = _body.Get()) {
        // The shake points from the puncher to the victim with a length of 2, whatever the
        // distance between them.
        body->ShakeCamera(Direction(transform().Position() - punchedFrom) * 2.0f);
    }
}

void CharacterRole::PayForPunch(bool wasImposter, bool killed) {
    PlaySound(&Managers::AudioController::ThudSFX);
    const bool assistantDevil = dynamic_cast<AssistantDevil*>(this) != nullptr;
    if (GameMode::Mode() != GameModes::Crewmate || !(wasImposter || assistantDevil) || !killed) {
        return;
    }
    engine::Schedule::After(
        kPunchGemsSeconds,
        [this, wasImposter] {
            Environment::GemManager* wallet = Environment::GemManager::Instance();
            const Environment::GemData* gems = wallet ? wallet->m_GemData.Get() : nullptr;
            if (!gems) {
                engine::Log::Error("{}: no gem wallet with its gem data to pay the punch", Name());
                return;
            }
            const int earning =
                wasImposter ? gems->m_ImposterEarning : gems->m_AssistantDevilEarning;
            wallet->SpawnGems(transform().Position() + engine::Vec3::Up(), kPunchGems, earning);
        },
        {.owner = this});
}

bool CharacterRole::GetKilledByCrewmate(Crewmate& /*byCrewmate*/) {
    Controllers::CharacterController* body = _body.Get();
    // Keeps a death from being counted twice: a second punch returns here without raising
    // GotKilled again. A role without a body cannot die this way.
    if (!body || body->IsDead()) return false;
    body->SetAsDead();
    if (auto* npc = dynamic_cast<Controllers::NpcController*>(body)) {
        if (engine::NavMeshAgent* agent = npc->Agent()) agent->SetEnabled(false);
    }
    ShowEmotionLater(kSadAfterPunchSeconds, Abilities::CharacterEmotions::EmotionType::Sad,
                     kSadSeconds, engine::TimeBase::Scaled);
    // Comes after SetAsDead, so listeners that ask IsDead() get true. An override's own work after
    // the base call has not run yet at this point.
    GotKilled();
    return true;
}

void CharacterRole::ShowEmotionLater(double delay,
                                     Abilities::CharacterEmotions::EmotionType emotion,
                                     float seconds, engine::TimeBase time) {
    engine::Schedule::After(
        delay,
        [this, emotion, seconds] {
            if (Abilities::CharacterEmotions* emotions = _characterEmotions.Get()) {
                emotions->ShowEmotion(emotion, seconds);
            }
        },
        {.time = time, .owner = this});
}

bool CharacterRole::IsPlayersBody() const {
    // Starts at the role's own object and climbs until there is no parent left.
    for (const engine::Transform* at = &transform(); at; at = at->Parent()) {
        if (at->gameObject().CompareTag(Constants::GameTags::PLAYER)) return true;
    }
    return false;
}

void CharacterRole::HideDeadBodyWithDelay(float seconds) {
    // With a hide pending in 4 s, a new request for 1 s is dropped; it neither shortens nor
    // restarts the wait.
    if (engine::Schedule::IsInvoking(*this, kHideDeadBody)) return;
    engine::Schedule::Invoke(*this, kHideDeadBody, seconds, [this] { HideDeadBody(); });
}

void CharacterRole::HideDeadBody() {
    if (!gameObject().ActiveInHierarchy()) return;
    engine::Log::Info("Hiding {}", Name());
    engine::Transform& own = transform();
    // A turn or move still running on the body would compete with the sinking. From height 0 the
    // body ends at -2 and is then switched off.
    engine::Tweens::Kill(own);
    engine::Ref<engine::GameObject> object(&gameObject());
    engine::Tweens::MoveY(own, own.Position().y - kDeadBodySink, kDeadBodySinkSeconds)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
    // Raised when the sinking starts, 3 s before the object is deactivated. An object that is
    // already inactive returns earlier and raises nothing.
    DeadBodyHidden();
}

}  // namespace Corvale::Character::Roles

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::CharacterRole, "CharacterRole") {
    using Corvale::Character::Roles::CharacterRole;
    type.Field("m_Weapon", &CharacterRole::m_Weapon);
    type.Field("m_BlinkStartColor", &CharacterRole::m_BlinkStartColor);
    type.Field("m_BlinkEndColor", &CharacterRole::m_BlinkEndColor);
    type.Field("m_BlinkDuration", &CharacterRole::m_BlinkDuration);
    type.Field("m_BlinkRepeat", &CharacterRole::m_BlinkRepeat);
    type.Field("m_HitVFX", &CharacterRole::m_HitVFX);
    type.Field("m_LargeImpactVFX", &CharacterRole::m_LargeImpactVFX);
    type.Field("m_ElectricHitVFX", &CharacterRole::m_ElectricHitVFX);
    type.Property("MovementSpeed", &CharacterRole::MovementSpeed);
    type.Property("IsDead", &CharacterRole::IsDead);
    // The same name as kHideDeadBody, the key under which the delayed call is scheduled and looked
    // up.
    type.Method("HideDeadBody", &CharacterRole::HideDeadBody);
}

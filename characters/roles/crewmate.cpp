/*
 * Runs a crewmate's life in a level: its kind, whom it may suspect, how it punches, how it dies
 * and how it comes back. The nearby-character sensor drives ChooseSuspect, whose result
 * SuspectNearByPeople and KillNearByAssistantDevil turn into a punch through PunchOther. Deaths
 * arrive by an imposter's attack, another crewmate's punch or lost health, each with its own path.
 * The first two move the crewmate between the registry's alive and dead lists, which shouts and
 * body discovery read, and Revive moves it back. Reset has to come before SetCrewmateType, which
 * adjusts the values Reset loads.
 */
#include "characters/roles/crewmate.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "characters/abilities/chunk_health.h"
#include "characters/abilities/nearby/alive_people_in_los_filter.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/character_controller.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/npc_controller.h"
#include "characters/controllers/player_controller.h"
#include "characters/power_ups/power_ups_manager.h"
#include "characters/roles/assistant_devil.h"
#include "characters/roles/imposter.h"
#include "characters/roles/role_feedback.h"
#include "characters/skins/character_skin.h"
#include "characters/skins/skin_manager.h"
#include "characters/visual/character_visibility.h"
#include "characters/weapons/weapon.h"
#include "core/constants/anim_hashes.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "engine/anim/animator.h"
#include "engine/bt/graph_owner.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"
#include "foundation/utilities/helper.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Character::Roles {

namespace {

using Emotion = Pellbrook::EmotionSystem::EmotionType;
using Abilities::NearbyCharacterMonitoring::AlivePeopleInLOSFilter;
using Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor;
using Managers::GameMode;
using Managers::GameModes;
using PowerUps::PowerUp;

constexpr float kTiredAggroOrShield = 2;
constexpr float kTiredRanged = 1;
constexpr float kShieldSpeedFactor = 0.7f;
constexpr int kShieldDropsOnBlock = 2;
constexpr double kConsciousAgainSeconds = 0.5;
constexpr double kSadAfterBlowSeconds = 1.5;
constexpr float kSadSeconds = 2;
constexpr float kConfusedSeconds = 2;
constexpr int kDeathGems = 10;
constexpr float kSilentSinkSeconds = 4;
constexpr float kPunchedSinkSeconds = 4;
constexpr float kFacingAwayAngle = 30;
constexpr float kLookAheadDistance = 2;
constexpr double kReviveGraphPauseSeconds = 2;
constexpr float kShieldDropForce = 8;

// A scene without level specifics counts as an ordinary level.
bool IsBonusLevel() {
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    return level && level->m_IsBonusLevel;
}

// A missing manager means no power-up. The present manager reports nothing equipped, so for now
// the callers take their branches without power-ups.
bool HasPowerUp(PowerUp kind) {
    const PowerUps::PowerUpsManager* powerUps = PowerUps::PowerUpsManager::Instance();
    return powerUps && powerUps->HasPowerUpEquipped(kind);
}

// Null when there is no body or when the body is not an NPC's, which callers use to skip the agent
// and chunk health.
Controllers::NpcController* AsNpc(const CharacterRole& role) {
    return dynamic_cast<Controllers::NpcController*>(role.CharacterController());
}

}  // namespace

void Crewmate::OnCreate() {
    CharacterRole::OnCreate();
    Reset();
}

void Crewmate::Reset() {
    if (const Constants::CrewmateData* data = m_Data.Get()) {
        // Restores the authored maximum and tired duration, undoing what a kind set on top of
        // them; the kind has to be applied again afterwards.
        SetMovementSpeeds(data->speedNormal.Get(), data->speedMax.Get());
        SetTiredDuration(data->m_TiredDuration);
    } else {
        engine::Log::Error("Crewmate on '{}': no CrewmateData for its speeds", Name());
    }
    SetSuspectButtonAsEnabled(true);
    // Last, because it makes the freshly loaded normal speed the current one.
    CharacterRole::Reset();
}

void Crewmate::SetAsActived() {
    CharacterRole::SetAsActived();
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) {
        engine::Log::Error("Crewmate on '{}': no CharacterManager to register with", Name());
        return;
    }
    registry->Crewmates().emplace_back(this);
    registry->AliveCrewmates().emplace_back(this);
}

void Crewmate::InitNearbyCharacterVisibility() {
    const Controllers::CharacterController* body = CharacterController();
    NearbyCharacterMonitor* sensor = body ? body->NearbyCharacterMonitor() : nullptr;
    if (!sensor) return;
    engine::Log::Info("Setting Up: {}", sensor->Name());
    if (!m_Data) {
        engine::Log::Error("Crewmate on '{}': no CrewmateData for the suspect range", Name());
        return;
    }
    sensor->Init(GetComponent<AlivePeopleInLOSFilter>(), m_Data->m_SuspectRadius, false);
    // Drops the listener of an earlier call, so that repeating the setup does not run
    // ChooseSuspect twice for each change.
    _suspectRangeListener.Disconnect();
    _suspectRangeListener = sensor->NearbyCharactersChanged.Add(
        *this,
        [this](const engine::Ref<Controllers::CharacterController>&, bool) { ChooseSuspect(); });
}

// Without a weapon the range is 0.
float Crewmate::AttackRange() const {
    const Weapons::Weapon* weapon = Weapon();
    return weapon ? weapon->AttackRange() : 0;
}

// Kinds ---------------------------------------------------------------------

void Crewmate::SetCrewmateType(CrewmateType type) {
    _crewmateType = type;
    // Every flag returns to its default before the kind is applied, so that a change of kind
    // leaves nothing of the previous one in these flags. Each case then sets just its differences.
    _alwaysShowWeapon = false;
    _canAlwaysSeeDevil = false;
    _canFleeFromImposter = true;
    _canAlertOthers = true;
    _canLookForAlertPoints = true;
    SetCanGetTired(true);
    _hasSheild = false;
    engine::Animator* anim = Anim();
    if (IsBonusLevel()) {
        // On a bonus level the requested kind is ignored: a caged crewmate becomes BonusFollow and
        // a free one BonusGem. The shield, weapon and tiredness settings below are skipped.
        _crewmateType = IsCaged() ? CrewmateType::BonusFollow : CrewmateType::BonusGem;
        if (_crewmateType == CrewmateType::BonusGem)
            WearKindSkin(&Skins::SkinManager::m_BonusLevelSkin);
    } else {
        switch (type) {
            case CrewmateType::AlwaysAggro:
                WearKindSkin(&Skins::SkinManager::m_AggroSkin);
                _canAlwaysSeeDevil = true;
                _canFleeFromImposter = false;
                _canAlertOthers = false;
                _canLookForAlertPoints = false;
                SetTiredDuration(kTiredAggroOrShield);
                break;
            case CrewmateType::Shield:
                WearKindSkin(&Skins::SkinManager::m_ShieldSkin);
                if (Skins::CharacterSkin* skin = Skin()) {
                    skin->EnableEquipment(Skins::Equipment::Shield);
                }
                _hasSheild = true;
                _canFleeFromImposter = false;
                _canAlertOthers = false;
                SetTiredDuration(kTiredAggroOrShield);
                // Scales the present maximum, not the authored one: a maximum of 10 becomes 7, and
                // a second call without a Reset between would give 4.9.
                SetMaximumSpeed(MovementSpeedMax() * kShieldSpeedFactor);
                if (anim) {
                    // Layer 1 stays at full weight while the shield is carried; DropShield sets it
                    // back to 0.
                    anim->SetLayerWeight(1, 1);
                    anim->SetBool(Constants::AnimHashes::SHIELD_UP, false);
                }
                break;
            case CrewmateType::Ranged:
                WearKindSkin(&Skins::SkinManager::m_RangedSkin);
                // Fetches the weapon through the body, so Init must have run before the kind is
                // set.
                SetWeapon(Weapons::WeaponType::M4);
                _canFleeFromImposter = false;
                _alwaysShowWeapon = true;
                SetTiredDuration(kTiredRanged);
                break;
            default:
                break;
        }
    }
    // After the switch, because the Ranged case both selects the weapon and sets the flag.
    if (_alwaysShowWeapon) EquipWeapon(true);
    if (Weapons::Weapon* weapon = Weapon()) {
        const Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
        // The target is whoever the registry holds as imposter at this moment; it is not looked up
        // again here if the imposter registers later.
        weapon->SetTarget(registry ? registry->Imposter() : nullptr);
    }
}

// The argument selects which of the skin manager's fields to read. CreateNew in that field means
// that no skin is chosen for the kind, and the crewmate keeps the one it wears.
void Crewmate::WearKindSkin(Skins::Skin Skins::SkinManager::*kindSkin) {
    const Skins::SkinManager* skins = Skins::SkinManager::Instance();
    Skins::CharacterSkin* skin = Skin();
    if (!skins || !skin || skins->*kindSkin == Skins::Skin::CreateNew) return;
    skin->SetSkin(skins->*kindSkin);
}

// The suspect -----------------------------------------------------------------

void Crewmate::ChooseSuspect() {
    // Both choices are rebuilt from nothing on each sensor change, so someone who has left the
    // range does not linger as a target.
    _suspectablePerson = nullptr;
    _assistantDevilToKill = nullptr;
    const Controllers::CharacterController* body = CharacterController();
    const NearbyCharacterMonitor* sensor = body ? body->NearbyCharacterMonitor() : nullptr;
    CharacterRole* candidate = nullptr;
    if (sensor) {
        const engine::Vec3 own = transform().Position();
        const engine::Vec3 facing = transform().Forward();
        float best = std::numeric_limits<float>::infinity();
        for (const auto& nearby : sensor->NearbyCharacters()) {
            const Controllers::CharacterController* other = nearby.Get();
            if (!other || other->IsCaged()) continue;
            CharacterRole* role = other->Role();
            if (auto* devil = dynamic_cast<AssistantDevil*>(role)) {
                // Assistant devils are kept apart from suspects and do not compete on angle; with
                // several in range the last one in the sensor's list is kept.
                _assistantDevilToKill = devil;
                continue;
            }
            const float angle = engine::Angle(facing, other->transform().Position() - own);
            // The character nearest to the centre of view wins, not the closest one: of two at 40
            // and 15 degrees the second is taken. On equal angles the earlier one stays.
            if (angle < best) {
                best = angle;
                candidate = role;
            }
        }
    }
    _suspectablePerson = candidate;
    // Both fields are set before either event goes out, so a listener sees a matching pair. The
    // events are raised even when the choice has not changed.
    AssistantDevilToKillChanged();
    SuspectablePersonChanged();
}

void Crewmate::SetSuspectButtonAsEnabled(bool value) {
    // Once a player exists, only the crewmate on the player's body may change the ability. Before
    // that the check lets every crewmate through, so a Reset at creation is not refused for want
    // of a player.
    if (Controllers::PlayerController::Instance() && !IsPlayersBody()) return;
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    if (level && level->DisableSuspectAbility()) return;
    _canSuspect = value;
    SuspectAbilityChanged(value);
}

bool Crewmate::SuspectNearByPeople() {
    CharacterRole* suspect = _suspectablePerson.Get();
    // False both during the cooldown and when nobody is in range; no punch starts then.
    if (!_canSuspect || !suspect) return false;
    SuspectOther(*suspect);
    return true;
}

void Crewmate::SuspectOther(CharacterRole& role) {
    // Switched off before the punch begins, so that a second request during the animation is
    // refused.
    SetSuspectButtonAsEnabled(false);
    // Stays empty when the suspect is not a crewmate, and the completion then reports no innocent
    // victim.
    engine::Ref<Crewmate> innocent(dynamic_cast<Crewmate*>(&role));
    PunchOther(role, [this, innocent] {
        if (innocent) SuspectedInnocentCrewmate(innocent);
    });
    SuspectedPerson(engine::Ref<CharacterRole>(&role));
    // The power-up's cooldown takes precedence over the authored one. With neither, the cooldown
    // is 0 and the ability returns as soon as the scheduler runs the call.
    const float cooldown = HasPowerUp(PowerUp::FasterSuspect) ? kFasterSuspectCooldown
                           : m_Data                           ? m_Data->m_SuspectCooldown
                                                              : 0.0f;
    SuspectCoolDownStarted(cooldown);
    // Counted from the start of the punch, not from its end.
    engine::Schedule::After(cooldown, [this] { SetSuspectButtonAsEnabled(true); }, {.owner = this});
}

bool Crewmate::KillNearByAssistantDevil() {
    AssistantDevil* devil = _assistantDevilToKill.Get();
    if (!devil) return false;
    PunchOther(*devil, nullptr);
    return true;
}

void Crewmate::PunchOther(CharacterRole& role, std::function<void()> onPunchComplete) {
    if (Controllers::PlayerController* player = Controllers::PlayerController::Instance()) {
        // Player movement is held from here until the recovery step, whichever crewmate throws the
        // punch.
        player->EnableMovement(false);
    }
    engine::Transform& own = transform();
    const engine::Vec3 from = own.Position();
    // Both positions are taken before any turn or move starts, so the stopping point is worked out
    // from where the two stood at the beginning.
    const engine::Vec3 victimAt = role.transform().Position();
    engine::Tweens::LookAt(own, victimAt, kPunchTurnSeconds, engine::Vec3::Up(),
                           engine::AxisLock::Y)
        .SetEase(engine::Ease::OutCubic);
    // The victim's death is decided inside this call, before the punch animation is triggered; its
    // visible impact follows by its own delays.
    role.GotPunched(*this);
    const engine::Vec3 offset = victimAt - from;
    const float length = offset.Length();
    // Stops short of the victim by kPunchDistance along the line between them. If that distance
    // were 1, a puncher at x 0 and a victim at x 5 would give a stop at x 4. A puncher already
    // that close stays put, which also avoids dividing by a zero length.
    engine::Vec3 stop =
        length > kPunchDistance ? victimAt - offset / length * kPunchDistance : from;
    // Keeps the puncher on its own height when the victim stands higher or lower.
    stop.y = from.y;
    engine::Tweens::Move(own, stop, kPunchTurnSeconds);
    // Shared so that the outer and inner calls hold the same function instead of copying it along.
    auto complete = std::make_shared<std::function<void()>>(std::move(onPunchComplete));
    engine::Schedule::After(
        kPunchAnimationSeconds,
        [this, complete] {
            if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::PUNCH);
            engine::Schedule::After(
                kPunchRecoverySeconds,
                [complete] {
                    // Looked up again rather than captured, since the player may have changed
                    // during the animation.
                    if (auto* player = Controllers::PlayerController::Instance()) {
                        player->EnableMovement(true);
                    }
                    // After movement is restored, so a completion that wants to hold the player
                    // again has the last word. KillNearByAssistantDevil passes none, hence the
                    // check.
                    if (*complete) (*complete)();
                },
                {.owner = this});
        },
        {.owner = this});
}

void Crewmate::CaughtImposterByChasing() {
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    Imposter* imposter = registry ? registry->Imposter() : nullptr;
    if (!imposter) {
        engine::Log::Error("Crewmate on '{}': no imposter to catch", Name());
        return;
    }
    // The flag is set by the punch's completion, so it stays as it was until the recovery has
    // passed.
    PunchOther(*imposter, [this] { SetHasCaughtImposter(true); });
    Pellbrook::Vibration::HapticVibration::TriggerLightImpact();
}

// Deaths ----------------------------------------------------------------------

engine::Vec3 Crewmate::ImposterPosition() const {
    const Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    const Imposter* imposter = registry ? registry->Imposter() : nullptr;
    // Without an imposter a point one unit ahead stands in, so that callers still get a usable
    // direction; the angle to it is 0, as if the blow came from the front.
    return imposter ? imposter->transform().Position()
                    : transform().Position() + transform().Forward();
}

// Tries the ways to survive before the death itself, in a fixed order: already dead, shield,
// player's body, chunk health. False means that this blow did not kill, even though it may have
// cost the shield or a chunk.
bool Crewmate::GetKilledByImposter(bool showEmotion) {
    if (IsDead()) return false;
    const engine::Vec3 own = transform().Position();
    // A tired crewmate cannot block, though it keeps its shield.
    if (_hasSheild && !IsTired()) {
        // 0 degrees is an imposter straight ahead and 180 one directly behind, so blows from
        // behind pass the shield.
        const float angle = engine::Angle(transform().Forward(), ImposterPosition() - own);
        engine::Log::Info("Angle: {}", angle);
        if (angle < kShieldBlockAngle) {
            GotKnockedBackByImposter(kImposterBlowForce);
            // The first block makes the count 1 and the second makes it 2, which drops the shield.
            // That second blow is still blocked; the next one meets no shield.
            if (++_shieldBlockedAttack == kShieldDropsOnBlock) DropShield();
            PlaySound(&Managers::AudioController::ShieldGuardSFX);
            return false;
        }
    }
    if (IsPlayersBody()) {
        Controllers::PlayerController* player = Controllers::PlayerController::Instance();
        // The player controller decides the outcome for the player's crewmate, so none of the NPC
        // death steps below run for it here.
        return player && player->ImposterAttackedPlayerCrewmate();
    }
    Controllers::NpcController* npc = AsNpc(*this);
    if (Abilities::ChunkHealth* chunks = npc ? npc->ChunkHealth() : nullptr) {
        chunks->DecreaseHealth(1);
        // Checked after the loss: if each blow takes one chunk, a crewmate with 3 chunks is
        // knocked back twice and dies on the third.
        if (chunks->ChunkCount() > 0) {
            GotKnockedBackByImposter(kImposterBlowForce);
            PlaySound(&Managers::AudioController::KilledSFX);
            // Ends the knocked-back state half a real second later, even if game time is slowed or
            // stopped.
            engine::Schedule::After(kConsciousAgainSeconds, [this] { SetAsUnconscious(false); },
                                    {.time = engine::TimeBase::Real, .owner = this});
            return false;
        }
    }

    if (Controllers::CharacterController* body = CharacterController()) body->SetAsDead();
    // The lists are updated before the shout and before GotKilled, so both find this crewmate
    // among the dead.
    ListAsDead();
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::Is_DEAD, true);
    engine::Log::Info("{} is dead", Name());
    if (engine::NavMeshAgent* agent = npc ? npc->Agent() : nullptr) agent->SetEnabled(false);
    if (showEmotion) {
        // Runs on real time, unlike the sad emotion after a crewmate's punch, which follows the
        // game's time scale.
        ShowEmotionLater(kSadAfterBlowSeconds, Emotion::Sad, kSadSeconds, engine::TimeBase::Real);
    }
    const bool bonus = IsBonusLevel();
    if (bonus) {
        PlayEffect(m_BonusKilledVFX);
        PlaySound(&Managers::AudioController::BonusNPCKilledSFX);
        if (Skins::CharacterSkin* skin = Skin()) skin->gameObject().SetActive(false);
    } else {
        PlayEffect(m_KilledVFX);
        PlaySound(&Managers::AudioController::KilledSFX);
    }
    const GameModes mode = GameMode::Mode();
    // Kills pay only in the Imposter role and while gems are not hidden. A missing wallet is
    // logged and the death goes on.
    if (mode == GameModes::Imposter && !Managers::GameController::GemHidden) {
        Environment::GemManager* wallet = Environment::GemManager::Instance();
        const Environment::GemData* gems = wallet ? wallet->m_GemData.Get() : nullptr;
        if (gems) {
            wallet->SpawnGems(own + engine::Vec3::Up(), kDeathGems, gems->m_CrewmateEarning);
        } else {
            engine::Log::Error("{}: no gem wallet with its gem data to pay the kill", Name());
        }
    }
    // The order of the branches matters: a bonus level removes the body at once whatever the mode,
    // and Silent Kill must be tested before the plain Imposter case, or the victim would shout.
    if (bonus) {
        gameObject().SetActive(false);
    } else if (mode == GameModes::Crewmate) {
        ShoutAsDying();
    } else if (mode == GameModes::Imposter && HasPowerUp(PowerUp::SilentKill)) {
        const Controllers::CharacterController* body = CharacterController();
        if (Visual::CharacterVisibility* visibility =
                body ? body->CharacterVisibility() : nullptr) {
            visibility->SetAsSemiTransparent();
        }
        HideDeadBodyWithDelay(kSilentSinkSeconds);
    } else if (mode == GameModes::Imposter) {
        ShoutAsDying();
    }
    GotKilled();
    return true;
}

void Crewmate::GotKnockedBackByImposter(int forceAmount) {
    const engine::Vec3 own = transform().Position();
    const engine::Vec3 imposterAt = ImposterPosition();
    const engine::Vec3 facing = transform().Forward();
    const float angle = engine::Angle(facing, imposterAt - own);
    engine::Log::Info("Angle: {}", angle);
    // Beyond 30 degrees the crewmate is turned to look away from the imposter: at x 5 with the
    // imposter at x 3, the point is 5 + 2 * 2 = 9. Within 30 degrees it keeps its heading by
    // looking at a point 2 units ahead.
    const engine::Vec3 lookAt = angle > kFacingAwayAngle ? own + (own - imposterAt) * 2.0f
                                                         : own + facing * kLookAheadDistance;
    GotKnockedBack(forceAmount, lookAt, imposterAt, nullptr);
    GotKnockedBackByImposterEvent.Raise();
}

void Crewmate::DropShield() {
    // Without the shield the crewmate may flee again. Alerting others and the reduced maximum
    // speed stay as the Shield kind set them.
    _hasSheild = false;
    _canFleeFromImposter = true;
    if (Skins::CharacterSkin* skin = Skin()) {
        skin->DropEquipment(Skins::Equipment::Shield, kShieldDropForce, ImposterPosition());
    }
    if (engine::Animator* anim = Anim()) {
        anim->SetLayerWeight(1, 0);
        anim->SetBool(Constants::AnimHashes::SHIELD_UP, false);
    }
    DroppedShield.Raise();
}

void Crewmate::ShoutAsDying() {
    if (GameMode::Mode() == GameModes::Imposter) PlayEffect(m_DeathShoutVFX);
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) return;
    const engine::Vec3 own = transform().Position();
    // Reaches living crewmates within the shout radius who also have a walkable path to the body.
    // The straight distance is tested first because it is much cheaper than a path query.
    for (const auto& ref : registry->AliveCrewmates()) {
        Crewmate* other = ref.Get();
        if (!other || other == this) continue;
        const engine::Vec3 at = other->transform().Position();
        if ((at - own).Length() > kShoutRadius) continue;
        // A length of 0 or less is taken as no path, so someone close by but cut off does not
        // hear.
        if (Pellbrook::Utilities::Helper::GetNavPathLength(own, at) <= 0) continue;
        engine::Ref<Crewmate> listener(other);
        engine::Schedule::After(kShoutHeardSeconds,
                                [this, listener] {
                                    // The listener may vanish before the sound arrives, so it is
                                    // resolved again here; the dying crewmate is covered by owning
                                    // the call.
                                    if (Crewmate* heard = listener.Get())
                                        heard->HeardDyingShoutOf = this;
                                },
                                {.owner = this});
    }
}

bool Crewmate::GetKilledByCrewmate(Crewmate& byCrewmate) {
    // The base raises GotKilled before it returns, so those listeners still find this crewmate in
    // the alive list, unlike after an imposter's kill.
    if (!CharacterRole::GetKilledByCrewmate(byCrewmate)) return false;
    ListAsDead();
    // Records the body as seen by the puncher, who then does not discover its own victim later.
    byCrewmate.FoundNewDeadBody(*this, false);
    // Takes effect only if the call above has not already queued a hide; the first request stands,
    // with its own delay.
    HideDeadBodyWithDelay(kPunchedSinkSeconds);
    if (!IsBonusLevel()) ShoutAsDying();
    return true;
}

// Marks the body dead and stops the chase music; the registry lists, gems and shout are not
// touched on this path.
void Crewmate::GotKilledByHealthDrop() {
    if (Controllers::CharacterController* body = CharacterController()) body->SetAsDead();
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::Is_DEAD, true);
    Managers::AudioController::StopChaseMusic();
    GotKilled();
}

void Crewmate::ListAsDead() {
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) return;
    const engine::Ref<Crewmate> self(this);
    std::erase(registry->AliveCrewmates(), self);
    auto& dead = registry->DeadCrewmates();
    // Removed before it is added, so that a crewmate listed twice in a row still appears once, now
    // at the end.
    std::erase(dead, self);
    dead.push_back(self);
}

// Dead bodies -----------------------------------------------------------------

bool Crewmate::FoundNewDeadBody(Crewmate& deadCrewmate, bool showEmotion) {
    // With Silent Kill equipped a body is neither noticed nor recorded. Otherwise each crewmate
    // reacts to a given body once.
    if (HasPowerUp(PowerUp::SilentKill) || AlreadySeenDeadBody(&deadCrewmate)) return false;
    _deadSeenCrewmates.emplace_back(&deadCrewmate);
    if (showEmotion) {
        if (Abilities::CharacterEmotions* emotions = CharacterEmotions()) {
            emotions->ShowEmotion(Emotion::Confused, kConfusedSeconds);
        }
    }
    const GameModes mode = GameMode::Mode();
    // In the Imposter role any discovery starts the body's removal. In the Crewmate role only the
    // player's discovery does, and not while Revive Crewmate is equipped, since the body is then
    // still needed.
    if (mode == GameModes::Imposter ||
        (mode == GameModes::Crewmate && IsPlayersBody() && !HasPowerUp(PowerUp::ReviveCrewmate))) {
        deadCrewmate.HideDeadBodyWithDelay(HIDE_DEAD_BODY_DURATION);
    }
    return true;
}

bool Crewmate::AlreadySeenDeadBody(const Crewmate* deadCrewmate) const {
    // Null counts as already seen, so a caller with no body to report has nothing to react to.
    if (!deadCrewmate) return true;
    return std::ranges::any_of(
        _deadSeenCrewmates, [deadCrewmate](const auto& ref) { return ref.Get() == deadCrewmate; });
}

void Crewmate::AddAllDeadBodyAsSeen() {
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) return;
    // A copy, so the loop holds even if something changes the registry's list meanwhile. Marking
    // goes through FoundNewDeadBody and can therefore also queue the hiding of each body.
    const auto dead = registry->DeadCrewmates();
    for (const auto& ref : dead) {
        if (Crewmate* body = ref.Get()) FoundNewDeadBody(*body, false);
    }
}

bool Crewmate::CanSeeImpostersTrueForm() const {
    if (_canAlwaysSeeDevil) return true;
    const Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    const Imposter* imposter = registry ? registry->Imposter() : nullptr;
    // Other kinds recognise the imposter only while it is in its imposter mode; without an
    // imposter there is nothing to see.
    return imposter && imposter->IsInImposterMode();
}

void Crewmate::UnEquipWeaponIfPossible() {
    // Kinds that always show their weapon equip it again instead of putting it away.
    EquipWeapon(_alwaysShowWeapon);
}

// Revives ---------------------------------------------------------------------

void Crewmate::Revive() {
    SetIsDead(false);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::REVIVED);
    PlaySound(&Managers::AudioController::ReviveSFX);
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) return;
    const engine::Ref<Crewmate> self(this);
    auto& alive = registry->AliveCrewmates();
    // The check keeps a crewmate that is still listed as alive from being entered twice, for
    // example after a death that left the lists alone.
    if (std::ranges::find(alive, self) == alive.end()) alive.push_back(self);
    std::erase(registry->DeadCrewmates(), self);
}

void Crewmate::ReviveCrewmate() {
    Revive();
    engine::bt::GraphOwner* graph = GetComponent<engine::bt::GraphOwner>();
    // The behaviour graph is held for 2 real seconds after the revive trigger, so it does not
    // steer the crewmate in the meantime.
    if (graph) graph->SetEnabled(false);
    Pellbrook::Vibration::HapticVibration::TriggerSelection();
    engine::Ref<engine::bt::GraphOwner> graphRef(graph);
    engine::Schedule::After(kReviveGraphPauseSeconds,
                            [this, graphRef] {
                                if (engine::bt::GraphOwner* owner = graphRef.Get()) {
                                    owner->SetEnabled(true);
                                    // Restarted rather than just enabled, so that decisions begin
                                    // afresh instead of from the state at death.
                                    owner->RestartGraph();
                                }
                                Controllers::NpcController* npc = AsNpc(*this);
                                if (engine::NavMeshAgent* agent = npc ? npc->Agent() : nullptr) {
                                    // Death by a blow disabled the agent; without this the revived
                                    // NPC could not navigate.
                                    agent->SetEnabled(true);
                                }
                            },
                            {.time = engine::TimeBase::Real, .owner = this});
}

}  // namespace Corvale::Character::Roles

// Fields, getters and callable methods are registered under their member names. HasSheild keeps
// the member's spelling, so the string and the member should change together.
ENGINE_DEFINE_TYPE(Corvale::Character::Roles::Crewmate, "Crewmate") {
    using Corvale::Character::Roles::Crewmate;
    type.Field("m_Data", &Crewmate::m_Data);
    type.Field("m_KilledVFX", &Crewmate::m_KilledVFX);
    type.Field("m_BonusKilledVFX", &Crewmate::m_BonusKilledVFX);
    type.Field("m_DeathShoutVFX", &Crewmate::m_DeathShoutVFX);
    type.Property("CanSuspect", &Crewmate::CanSuspect);
    type.Property("HasSheild", &Crewmate::HasSheild);
    type.Property("CanAlwaysSeeDevil", &Crewmate::CanAlwaysSeeDevil);
    type.Property("CanFleeFromImposter", &Crewmate::CanFleeFromImposter);
    type.Property("CanAlertOthers", &Crewmate::CanAlertOthers);
    type.Property("CanLookForAlertPoints", &Crewmate::CanLookForAlertPoints);
    type.Property("HasSeenImposter", &Crewmate::HasSeenImposter);
    type.Property("HasCaughtImposter", &Crewmate::HasCaughtImposter);
    type.Method("CaughtImposterByChasing", &Crewmate::CaughtImposterByChasing);
    type.Method("SuspectNearByPeople", &Crewmate::SuspectNearByPeople);
    type.Method("AddAllDeadBodyAsSeen", &Crewmate::AddAllDeadBodyAsSeen);
    type.Method("ClearHeardDeathShout", &Crewmate::ClearHeardDeathShout);
    type.Method("UnEquipWeaponIfPossible", &Crewmate::UnEquipWeaponIfPossible);
}

/*
 * Carries an imposter through its turns: strike the crewmates in range, show the true form, return
 * to the disguise, and die or revive. Sensor changes rebuild the killable list, from which a kill
 * picks its targets and then schedules the swing and the kill moment. The kill moment starts two
 * separate timers, one unlocking the next kill and one ending the true form, except on bonus
 * levels, where the next kill is open at once. The second timer starts through the role's own
 * cooldown event, so the role must be activated for it to run. When it ends the turn, the list of
 * this turn's victims and the slow-motion flag are cleared.
 */
#include "characters/roles/imposter.h"

#include <algorithm>

#include "characters/abilities/character_health.h"
#include "characters/abilities/chunk_health.h"
#include "characters/abilities/imposter_ai_controller.h"
#include "characters/abilities/nearby/alive_people_in_los_filter.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/character_controller.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/npc_controller.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/role_feedback.h"
#include "characters/skins/character_skin.h"
#include "characters/skins/skin_manager.h"
#include "characters/visual/character_visibility.h"
#include "characters/weapons/weapon.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/constants/anim_hashes.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace Corvale::Character::Roles {

namespace {

using Abilities::NearbyCharacterMonitoring::AlivePeopleInLOSFilter;
using Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor;
using Managers::GameMode;
using Managers::GameModes;

constexpr double kTurnToTargetsSeconds = 0.1;
constexpr float kSlowMotionScale = 0.5f;
// Both delays count from the same call, so the slow motion lasts 0.55 - 0.05 = 0.5 s of real time,
// which is about 0.25 s of game time at half speed.
constexpr double kSlowMotionStartSeconds = 0.05;
constexpr double kSlowMotionEndSeconds = 0.55;
constexpr int kSlowMotionMaxChunks = 1;
constexpr float kShakeStrength = 7;
// Shorter vectors count as having no direction, which keeps Direction from dividing by zero or
// nearly zero.
constexpr float kMinDirection = 0.00001f;
constexpr float kEvilSeconds = 1;

engine::Vec3 Direction(engine::Vec3 v) {
    return v.Length() < kMinDirection ? engine::Vec3::Zero() : v / v.Length();
}

const Environment::LevelSpecifics* Level() {
    return Environment::LevelSpecifics::Instance();
}

bool IsBonusLevel() {
    const Environment::LevelSpecifics* level = Level();
    return level && level->m_IsBonusLevel;
}

// A body that is no NPC, or has no chunk health, counts as one chunk, so it does not hold back the
// slow motion.
int ChunkCount(const Crewmate& crewmate) {
    const auto* npc =
        dynamic_cast<const Controllers::NpcController*>(crewmate.CharacterController());
    const Abilities::ChunkHealth* chunks = npc ? npc->ChunkHealth() : nullptr;
    return chunks ? chunks->ChunkCount() : 1;
}

bool Contains(const Imposter::Crewmates& list, const Crewmate* crewmate) {
    return std::ranges::any_of(list, [crewmate](const auto& ref) { return ref.Get() == crewmate; });
}

}  // namespace

void Imposter::OnCreate() {
    _lastKilledAtTime = kNeverLastKillTime;
    CharacterRole::OnCreate();
    _killableCrewmates.clear();
}

// The role listens to its own event, so whoever raises it with a number of seconds restarts the
// timer that ends the true form.
void Imposter::OnActivate() {
    _ownCooldownListener = TransformationCooldownChanged.Add(
        *this, [this](float seconds) { TransformationCooldownChangedFunc(seconds); });
}

void Imposter::OnDeactivate() {
    TransformationCooldownChanged.Remove(_ownCooldownListener);
}

void Imposter::Reset() {
    // The delay applies only to showing the true form; here the disguise goes on at once, without
    // effect or sound.
    SetAsImposter(false, false, true, kTrueFormSkinDelay);
    _canKill = true;
    KillAbilityChanged.Raise(true);
    if (const ImposterData* data = m_Data.Get()) {
        SetMovementSpeeds(data->m_MovementSpeedNormal, data->m_MovementSpeedMax);
    } else {
        // Without data the speeds stay as they were and the reset still goes on.
        engine::Log::Error("Imposter on '{}': no ImposterData for its speeds", Name());
    }
    CharacterRole::Reset();
}

void Imposter::SetAsActived() {
    CharacterRole::SetAsActived();
    if (Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance()) {
        registry->SetImposter(*this);
    } else {
        engine::Log::Error("Imposter on '{}': no CharacterManager to register with", Name());
    }
}

void Imposter::InitNearbyCharacterVisibility() {
    const Controllers::CharacterController* body = CharacterController();
    NearbyCharacterMonitor* sensor = body ? body->NearbyCharacterMonitor() : nullptr;
    if (!sensor) return;
    if (!m_Data) {
        engine::Log::Error("Imposter on '{}': no ImposterData for the kill range", Name());
        return;
    }
    sensor->Init(GetComponent<AlivePeopleInLOSFilter>(), m_Data->m_KillRadius, false);
    // Drops the listener of an earlier call, so that initialising again does not rebuild the list
    // twice for each change.
    _killRangeListener.Disconnect();
    _killRangeListener = sensor->NearbyCharactersChanged.Add(
        *this, [this](const engine::Ref<Controllers::CharacterController>&, bool) {
            RebuildKillableList();
        });
}

// Starts over from the sensor's whole list instead of applying the single change. Dead crewmates
// are not filtered here but when a kill picks its targets. Listeners are told even when the list
// ends up empty or there is no sensor.
void Imposter::RebuildKillableList() {
    _killableCrewmates.clear();
    const Controllers::CharacterController* body = CharacterController();
    const NearbyCharacterMonitor* sensor = body ? body->NearbyCharacterMonitor() : nullptr;
    if (sensor) {
        for (const auto& nearby : sensor->NearbyCharacters()) {
            const Controllers::CharacterController* other = nearby.Get();
            if (!other || other->IsCaged()) continue;
            auto* crewmate = dynamic_cast<Crewmate*>(other->Role());
            if (!crewmate || crewmate->GetCrewmateType() == CrewmateType::BonusFollow) continue;
            _killableCrewmates.emplace_back(crewmate);
        }
    }
    KillableListChanged.Raise();
}

// Answers for the ability and the range only; walls and death are checked in KillNearByCrewmates.
bool Imposter::CanKillCrewmate(const Crewmate& crewmate) const {
    return _canKill && Contains(_killableCrewmates, &crewmate);
}

// True means that a strike has begun, not that anyone died: a shield or a remaining chunk can
// still save the victim in KillMoment.
bool Imposter::KillNearByCrewmates() {
    if (!_canKill || IsDead()) return false;
    const engine::Vec3 own = transform().Position();
    const bool crewmateRole = GameMode::Mode() == GameModes::Crewmate;
    // In the Crewmate role the player is passed over while others are listed and the AI may not
    // kill the player. With the player and one more listed the player is skipped; listed alone,
    // the player is still a target.
    const bool sparePlayer = crewmateRole && _killableCrewmates.size() > 1 &&
                             !Abilities::ImposterAIController::CanKillPlayer();
    Crewmates targets;
    engine::Vec3 sum;
    for (const auto& ref : _killableCrewmates) {
        Crewmate* crewmate = ref.Get();
        if (!crewmate) continue;
        if (sparePlayer && crewmate->IsPlayersBody()) continue;
        const engine::Vec3 at = crewmate->transform().Position();
        // An obstacle between the two positions protects the crewmate, even one within the kill
        // radius.
        if (engine::Physics::Linecast(
                own, at, AssetSingletons::GameLayerMasks::ObstacleWithSeeThroughLayerMask())) {
            continue;
        }
        if (crewmate->IsDead()) continue;
        targets.push_back(ref);
        sum = sum + at;
    }
    const Environment::LevelSpecifics* level = Level();
    // A tutorial strike takes one victim, the first that passed the checks. The sum is set to its
    // position so that the centre below is not pulled towards the dropped ones.
    if (level && level->m_IsTutorialLevel && targets.size() > 1) {
        targets.resize(1);
        sum = targets.front()->transform().Position();
    }
    if (targets.empty()) return false;

    // Closed before anything is scheduled, so a second call during the swing does nothing.
    // EnableKillButton opens it again, or KillMoment on bonus levels.
    _canKill = false;
    KillAnimation.Raise(true);
    _lastKilledAtTime = engine::Time::Now();
    // The mean of the targets' positions: two at x = 2 and x = 4 give x = 3. The height is the
    // imposter's own, so the body turns without tilting.
    engine::Vec3 centre = sum / static_cast<float>(targets.size());
    centre.y = own.y;
    engine::Tweens::LookAt(transform(), centre, kTurnToTargetsSeconds)
        .SetEase(engine::Ease::OutSine);

    const Controllers::CharacterController* body = CharacterController();
    const Visual::CharacterVisibility* visibility = body ? body->CharacterVisibility() : nullptr;
    // An invisible imposter kills without drawing the sword, except in the Imposter role. A body
    // without a visibility component counts as visible.
    const bool sword =
        !visibility || !visibility->IsInvisible() || GameMode::Mode() == GameModes::Imposter;
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::TALK, false);
    if (sword) {
        EquipWeapon(true);
        if (Weapons::Weapon* weapon = Weapon()) weapon->Attack();
    }
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    engine::Log::Info("Alive Crewmate: {}", registry ? registry->AliveCrewmates().size() : 0);
    TrySlowMotion(targets);

    const double d = sword ? kSwordKillSeconds : 0;
    // Without the sword d is 0, and the maximum keeps the lead from making the delay negative.
    engine::Schedule::After(std::max(0.0, d - kSwingLeadSeconds),
                            [this, centre, sword] { Swing(centre, sword); }, {.owner = this});
    // The targets are copied now, so a crewmate who leaves the range during the swing is still
    // struck.
    engine::Schedule::After(
        d, [this, targets, centre, sword] { KillMoment(targets, centre, sword); }, {.owner = this});
    engine::Schedule::After(d + kEmotionAfterKillSeconds,
                            [this] {
                                // The imposter may have been killed since the strike began.
                                if (IsDead()) return;
                                if (Abilities::CharacterEmotions* emotions = CharacterEmotions()) {
                                    emotions->ShowEmotion(
                                        Abilities::CharacterEmotions::EmotionType::Evil,
                                        kEvilSeconds);
                                }
                            },
                            {.owner = this});
    return true;
}

// Runs only for the player's imposter and when the blow should finish everyone left. Two targets
// of one chunk each with two alive start it; a third one alive elsewhere, or a target with two
// chunks, does not.
void Imposter::TrySlowMotion(const Crewmates& targets) {
    if (!IsPlayersBody() || _triedSlowMoKillInThisTurn) return;
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry || targets.size() != registry->AliveCrewmates().size()) return;
    for (const auto& target : targets) {
        if (target && ChunkCount(*target) > kSlowMotionMaxChunks) return;
    }
    // Set only once all checks have passed, so a kill that fails them leaves the chance open for a
    // later one in the same turn.
    _triedSlowMoKillInThisTurn = true;
    // Real time, not bound: the slow motion ends even when the imposter is gone.
    engine::Schedule::After(kSlowMotionStartSeconds,
                            [] { Managers::GameController::UpdateTimeScale(kSlowMotionScale); },
                            {.time = engine::TimeBase::Real});
    engine::Schedule::After(kSlowMotionEndSeconds,
                            [] { Managers::GameController::UpdateTimeScale(1); },
                            {.time = engine::TimeBase::Real});
}

void Imposter::Swing(engine::Vec3 centre, bool sword) {
    const engine::Vec3 own = transform().Position();
    if (sword) {
        PlaySound(&Managers::AudioController::SwingSFX);
        const Managers::LevelController* referee = Managers::LevelController::Instance();
        Controllers::CharacterController* body = CharacterController();
        if (referee && referee->IsPlayerImposter() && body) {
            // The cross product is a level vector at right angles to the line of attack, stronger
            // the nearer the centre. With the imposter at the origin and the centre at (0, 0, 2)
            // it is about (-0.45, 0, 0), so the shake is about -3.1 along x. A centre on the
            // imposter gives zero.
            const engine::Vec3 toCentre = Direction(centre - own);
            const engine::Vec3 toAbove = Direction(centre + engine::Vec3::Up() - own);
            body->ShakeCamera(engine::Cross(toCentre, toAbove) * kShakeStrength);
        }
    }
    if (engine::ParticleSystem* slash = m_AttackVFX.Get()) {
        engine::Transform& at = slash->transform();
        const engine::Vec3 look = Direction(centre - at.Position());
        // A zero direction has no rotation to look along, so the effect then keeps the one it has.
        if (look.SqrLength() > 0) at.SetRotation(engine::Quat::LookRotation(look));
        slash->Play();
    }
}

void Imposter::KillMoment(Crewmates targets, engine::Vec3 centre, bool sword) {
    const Environment::LevelSpecifics* level = Level();
    const bool tutorial = level && level->m_IsTutorialLevel;
    // In the Imposter role, crewmates who came into range during the swing are struck as well. The
    // list is this call's own copy, so the additions stay in it.
    if (GameMode::Mode() == GameModes::Imposter && !tutorial) {
        for (const auto& ref : _killableCrewmates) {
            if (ref && !Contains(targets, ref.Get())) targets.push_back(ref);
        }
    }
    const bool bonus = IsBonusLevel();
    Crewmates died;
    for (size_t i = 0; i < targets.size(); ++i) {
        Crewmate* target = targets[i].Get();
        if (!target) continue;
        if (target->IsPlayersBody()) PlaySound(&Managers::AudioController::KilledSFX);
        // Only the first target gets the emotion flag, and none on bonus levels. A target that
        // survives the blow is left out of both lists.
        if (target->GetKilledByImposter(i == 0 && !bonus)) {
            _killedCrewmatesInThisTurn.push_back(targets[i]);
            died.push_back(targets[i]);
        }
    }
    // Bonus levels have no lock and no disguise timer, and the event is raised even when nobody
    // died; elsewhere it needs at least one death.
    if (bonus) {
        _canKill = true;
        KilledCrewmate.Raise(died, centre);
    } else {
        // During a chase the kill does not restart the disguise timer.
        if (!_isBeingChased) TransformationCooldownChanged.Raise(DisguiseSeconds());
        if (!died.empty()) KilledCrewmate.Raise(died, centre);
        KillAbilityChanged.Raise(_canKill);
        const float lock = m_Data ? m_Data->m_KillButtonCoolDown : 0;
        // Cancelling first leaves one pending unlock, counted from the latest kill.
        engine::Schedule::CancelInvoke(*this, kEnableKillButton);
        engine::Schedule::Invoke(*this, kEnableKillButton, lock, [this] { EnableKillButton(); });
        KillCooldownStarted.Raise(lock);
        // An imposter already in its true form is not transformed again, so the transition does
        // not replay.
        if (!IsDead() && !_isInImposterMode) SetAsImposter(true, true, true, kTrueFormSkinDelay);
    }
    auto endSwing = [this] {
        KillAnimation.Raise(false);
        EquipWeapon(false);
    };
    if (sword) {
        engine::Schedule::After(kSwingEndSeconds, endSwing, {.owner = this});
    } else {
        endSwing();
    }
}

// The cases are tried in order: a disabled timer wins over the tutorial's long cooldown, and both
// win over the authored value.
float Imposter::DisguiseSeconds() const {
    const Environment::LevelSpecifics* level = Level();
    if (level && level->DisableImposterTimer()) return kDisabledTimerSeconds;
    if (level && level->m_TutorialType == GameModes::Imposter && level->m_DevilLongCoolDown) {
        return kTutorialLongCoolDown;
    }
    return m_Data ? m_Data->m_KillSkinCoolDown : 0;
}

void Imposter::EnableKillButton() {
    _canKill = true;
    KillAbilityChanged.Raise(true);
}

void Imposter::SetAsImposter(bool value, bool playVFX, bool changeSkin, double delay) {
    const Weapons::Weapon* weapon = Weapon();
    // The disguise is refused while the weapon is out. The call is dropped, not put off, so the
    // caller has to ask again once the weapon is away.
    if (!value && weapon && weapon->IsEquipped()) return;
    const bool changed = value != _isInImposterMode;
    _isInImposterMode = value;
    // A true-form skin still waiting for its delay would otherwise appear over the disguise.
    if (!value) engine::Schedule::CancelInvoke(*this, kSetImposterSkin);
    if (changeSkin) {
        if (!value) {
            ShowSkin(false, playVFX);
        } else if (delay > 0) {
            engine::Schedule::CancelInvoke(*this, kSetImposterSkin);
            // The mode has already changed by now; only the skin and its effect wait for the
            // delay.
            engine::Schedule::Invoke(*this, kSetImposterSkin, delay,
                                     [this, playVFX] { ShowSkin(true, playVFX); });
        } else {
            ShowSkin(true, playVFX);
        }
    }
    // Repeating the current mode can refresh the skin but raises no event.
    if (changed && !IsDead()) SkinTransformed.Raise(_isInImposterMode);
}

void Imposter::ShowSkin(bool trueForm, bool playVFX) {
    if (Skins::CharacterSkin* skin = Skin()) {
        if (trueForm) {
            // The saved imposter skin; none (no manager, nothing saved) wears Devil.
            const Skins::SkinManager* skins = Skins::SkinManager::Instance();
            skin->SetSkin(skins ? skins->ImposterSkin() : Skins::Skin::CreateNew);
        } else {
            skin->SetSkin(skin->DefaultSkin());
        }
    }
    if (!playVFX) return;
    PlayEffect(m_TransitionVFX);
    if (!trueForm) PlaySound(&Managers::AudioController::ImposterTransitionSFX);
}

void Imposter::TransformationCooldownChangedFunc(float duration) {
    // The new duration replaces the pending one, whether it is longer or shorter.
    engine::Schedule::CancelInvoke(*this, kSetCoolDownAsEnded);
    engine::Schedule::Invoke(*this, kSetCoolDownAsEnded, duration,
                             [this] { SetCoolDownAsEnded(); });
}

void Imposter::SetCoolDownAsEnded() {
    if (IsDead() || !_isInImposterMode) return;
    const bool imposterRole = GameMode::Mode() == GameModes::Imposter;
    Managers::LevelController* referee = Managers::LevelController::Instance();
    // In the Imposter role a completed level keeps the true form, unless it is the last level.
    if (imposterRole && referee && referee->IsCompleted()) {
        const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
        if (!levels || !levels->IsPlayingLastLevel()) return;
    }
    engine::Log::Info("Cool Down Ended");
    if (referee) referee->SetTotalCrewmateChasedImposter(0);
    _killedCrewmatesInThisTurn.clear();
    _triedSlowMoKillInThisTurn = false;
    if (imposterRole) {
        // While in a camera the form stays, though the turn's records above are already cleared.
        if (!_isInCamera) SetAsImposter(false, true, true, kTrueFormSkinDelay);
        const Controllers::PlayerController* player = Controllers::PlayerController::Instance();
        if (Abilities::CharacterHealth* bar = player ? player->HealthBar.Get() : nullptr) {
            bar->DetermineVisibility();
        }
    } else if (GameMode::Mode() == GameModes::Crewmate) {
        // The first call changes the mode and raises the event, the second changes only the skin,
        // so listeners hear of the change before the skin is swapped. Neither plays the effect.
        SetAsImposter(false, false, false, 0);
        SetAsImposter(false, false, true, 0);
    }
    CoolDownEnded();
}

bool Imposter::GetKilledByCrewmate(Crewmate& byCrewmate) {
    if (!CharacterRole::GetKilledByCrewmate(byCrewmate)) return false;
    Managers::AudioController::StopChaseMusic();
    SetAsImposter(!_isInImposterMode, true, true, kTrueFormSkinDelay);
    GotCaught.Raise(engine::Ref<Crewmate>(&byCrewmate));
    return true;
}

void Imposter::GotKilledByHealthDrop() {
    if (Controllers::CharacterController* body = CharacterController()) body->SetAsDead();
    SetAsImposter(false, true, true, kTrueFormSkinDelay);
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::Is_DEAD, true);
    Managers::AudioController::StopChaseMusic();
    // The empty reference means that no crewmate made the catch, so listeners must check it before
    // use.
    GotCaught.Raise(engine::Ref<Crewmate>());
    GotKilled();
}

void Imposter::ReviveImposter() {
    // Has to come first, because SetCoolDownAsEnded returns at once for a dead imposter.
    SetIsDead(false);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::REVIVED);
    PlaySound(&Managers::AudioController::ReviveSFX);
    // The cooldown is ended by hand on the next line, so the pending one must not end it a second
    // time.
    engine::Schedule::CancelInvoke(*this, kSetCoolDownAsEnded);
    SetCoolDownAsEnded();
}

}  // namespace Corvale::Character::Roles

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::Imposter, "Imposter") {
    using Corvale::Character::Roles::Imposter;
    // The registered names are plain strings: renaming a member in C++ leaves its registered name
    // as it was.
    type.Field("m_Data", &Imposter::m_Data);
    type.Field("m_AttackVFX", &Imposter::m_AttackVFX);
    type.Field("m_TransitionVFX", &Imposter::m_TransitionVFX);
    type.Field("m_TeleportVFX", &Imposter::m_TeleportVFX);
    type.Property("IsInImposterMode", &Imposter::IsInImposterMode);
    type.Property("CanKill", &Imposter::CanKill);
    type.Property("LastKilledAtTime", &Imposter::LastKilledAtTime);
    type.Property("IsVenting", &Imposter::IsVenting);
    type.Property("IsBeingChased", &Imposter::IsBeingChased);
    type.Method("KillNearByCrewmates", &Imposter::KillNearByCrewmates);
    type.Method("EnableKillButton", &Imposter::EnableKillButton);
    type.Method("SetCoolDownAsEnded", &Imposter::SetCoolDownAsEnded);
}

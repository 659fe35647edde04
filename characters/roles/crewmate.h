#pragma once
// Crewmate: the role of every crewmate: each NPC crewmate and the player's
// body in the Crewmate role.
//
// - Reset (at creation) takes the speeds resolved for the current role and the
//   tired duration from m_Data, switches the suspect ability on, then the base
//   Reset. Activation lists it among the registry's crewmates and living ones.
// - Its nearby-character sensor, when the body has one, is the suspect range:
//   the role object's filter at m_SuspectRadius. Every change picks the
//   suspect: of the sensed characters that are not caged, an assistant devil
//   is the punch target (the last listed wins) and never a suspect; of the
//   others the one at the smallest angle from the facing wins (the first on a
//   tie; behind counts too).
// - The suspect ability belongs to the player's crewmate only (while a player
//   body exists) and stays off on levels that disable it. A suspicion punches
//   the suspect, switches the ability off for the cooldown (4 s with the
//   faster-suspect power-up, else m_SuspectCooldown) and, when the suspect was
//   a crewmate, raises SuspectedInnocentCrewmate when the punch completes.
// - A punch (PunchOther, by any crewmate): the player stops moving; the
//   puncher turns to the victim and steps to 1.5 units short of it (0.4 s
//   each), the victim reacts (GotPunched), the punch animation 0.2 s later and
//   1 s after that the player moves again and the completion runs.
// - Kinds (SetCrewmateType): every ability back to its default, then on a
//   bonus level a caged crewmate becomes a follower and any other a gem
//   crewmate, which wears the skin manager's bonus-level skin; otherwise
//   AlwaysAggro always sees the devil and neither flees nor alerts nor looks
//   for alert points (tired 2 s); Shield carries a raised shield (the shield
//   equipment shown), neither flees nor alerts, runs at 0.7 of its top speed
//   (tired 2 s); Ranged holds the rifle for good and does not flee (tired
//   1 s). Those three wear the skin manager's skin of their kind; a kind skin
//   left as none (or no manager) keeps the skin worn. A crewmate that always
//   shows its weapon equips it; the weapon aims at the level's imposter.
// - Death by the imposter (GetKilledByImposter): a raised shield that is not
//   tired blocks a blow from less than 70 degrees off its facing (knocked back
//   with force 40; the second block drops the shield, its equipment thrown
//   off with force 8 away from the imposter). The player's crewmate
//   answers through the player body's hit. An NPC loses one chunk; with
//   chunks left it is knocked back (force 40) and conscious again 0.5 s of
//   real time later. The last chunk kills: dead, among the dead, " is dead"
//   logged, agent off, the effect (the bonus one on bonus levels, whose body
//   also hides and deactivates), gems in the Imposter role (not while gems
//   are hidden), and the death shout (except on bonus levels and, in the
//   Imposter role, with the silent-kill power-up: then the body turns
//   semi-transparent and sinks after 4 s); GotKilled.
// - The death shout reaches every living crewmate within 7 units with a
//   navigation path of positive length: 0.75 s later it heard the shout.
// - Death by a punch: the base death, among the dead, the puncher finds the
//   body, it sinks after 4 s and shouts (not on bonus levels).
// - Dead bodies seen are kept in order; none is found with the silent-kill
//   power-up; a found body sinks after 15 s in the Imposter role, or in the
//   Crewmate role when the finder is the player's crewmate without the
//   revive-crewmate power-up.
// - Death by health (the player crewmate's health ran out): the body dies,
//   the chase music stops and GotKilled is raised.
// - The revives: the body lives again, back among the living and out of the
//   dead; an NPC's behaviour graph pauses for 2 s of real time.
#include <functional>
#include <vector>

#include "characters/data/crewmate_type.h"
#include "characters/data/skin.h"
#include "characters/roles/character_role.h"
#include "core/constants/crewmate_data.h"
#include "engine/core/event.h"
#include "engine/render/particle_system.h"

namespace Corvale::Character::Skins {
class SkinManager;
}

namespace Corvale::Character::Roles {

class AssistantDevil;

class Crewmate final : public CharacterRole {
    ENGINE_TYPE(Crewmate, CharacterRole)
public:
    static constexpr float HIDE_DEAD_BODY_DURATION = 15;
    static constexpr float kShieldBlockAngle = 70;
    static constexpr int kImposterBlowForce = 40;
    static constexpr float kShoutRadius = 7;
    static constexpr double kShoutHeardSeconds = 0.75;
    static constexpr float kFasterSuspectCooldown = 4;
    static constexpr float kPunchDistance = 1.5f;
    static constexpr double kPunchTurnSeconds = 0.4;
    static constexpr double kPunchAnimationSeconds = 0.2;
    static constexpr double kPunchRecoverySeconds = 1.0;

    // Authored.
    engine::Ref<Constants::CrewmateData> m_Data;
    engine::Ref<engine::ParticleSystem> m_KilledVFX;
    engine::Ref<engine::ParticleSystem> m_BonusKilledVFX;
    engine::Ref<engine::ParticleSystem> m_DeathShoutVFX;

    // Events.
    engine::Event<> DroppedShield;
    engine::Event<> GotKnockedBackByImposterEvent;
    engine::Callback<> AssistantDevilToKillChanged;
    engine::Callback<> SuspectablePersonChanged;
    engine::Callback<engine::Ref<CharacterRole>> SuspectedPerson;
    engine::Callback<engine::Ref<Crewmate>> SuspectedInnocentCrewmate;
    engine::Callback<bool> SuspectAbilityChanged;
    engine::Callback<float> SuspectCoolDownStarted;

    // State.
    CrewmateType GetCrewmateType() const { return _crewmateType; }
    bool CanAlwaysSeeDevil() const { return _canAlwaysSeeDevil; }
    bool CanFleeFromImposter() const { return _canFleeFromImposter; }
    bool CanAlertOthers() const { return _canAlertOthers; }
    bool CanLookForAlertPoints() const { return _canLookForAlertPoints; }
    bool HasSheild() const { return _hasSheild; }
    bool AlwaysShowWeapon() const { return _alwaysShowWeapon; }
    // Set while chasing or fleeing from the imposter.
    bool HasSeenImposter() const { return _hasSeenImposter; }
    void SetHasSeenImposter(bool value) { _hasSeenImposter = value; }
    bool HasCaughtImposter() const { return _hasCaughtImposter; }
    int ShieldBlockedAttacks() const { return _shieldBlockedAttack; }
    const std::vector<engine::Ref<Crewmate>>& DeadSeenCrewmates() const {
        return _deadSeenCrewmates;
    }
    // The dying crewmate whose shout this one heard last.
    engine::Ref<Crewmate> HeardDyingShoutOf;
    CharacterRole* SuspectablePerson() const { return _suspectablePerson.Get(); }
    AssistantDevil* AssistantDevilToKill() const { return _assistantDevilToKill.Get(); }
    bool CanSuspect() const { return _canSuspect; }
    float AttackRange() const;

    void GotKilledByHealthDrop() override;
    void InitNearbyCharacterVisibility() override;
    void Reset() override;
    void SetAsActived() override;
    bool GetKilledByCrewmate(Crewmate& byCrewmate) override;

    void SetCrewmateType(CrewmateType type);
    // The player's action.
    bool SuspectNearByPeople();
    bool KillNearByAssistantDevil();
    void SuspectOther(CharacterRole& role);
    void PunchOther(CharacterRole& role, std::function<void()> onPunchComplete);
    // The catching punch at the end of a chase.
    void CaughtImposterByChasing();
    // True when the blow killed.
    bool GetKilledByImposter(bool showEmotion);
    void GotKnockedBackByImposter(int forceAmount);
    void DropShield();
    void ShoutAsDying();
    bool FoundNewDeadBody(Crewmate& deadCrewmate, bool showEmotion);
    bool AlreadySeenDeadBody(const Crewmate* deadCrewmate) const;
    void AddAllDeadBodyAsSeen();
    void ClearHeardDeathShout() { HeardDyingShoutOf = nullptr; }
    bool CanSeeImpostersTrueForm() const;
    void SetSuspectButtonAsEnabled(bool value);
    void SetHasCaughtImposter(bool value) { _hasCaughtImposter = value; }
    void UnEquipWeaponIfPossible();

    // From the player's revive.
    void RevivePlayerCrewmate() { Revive(); }
    // The revive power-up on a dead NPC crewmate.
    void ReviveCrewmate();

protected:
    void OnCreate() override;

private:
    void ChooseSuspect();
    // Wears the skin manager's skin of a kind, unless it is none.
    void WearKindSkin(Skins::Skin Skins::SkinManager::*kindSkin);
    // The revive step every crewmate revive shares.
    void Revive();
    // Moves this crewmate from the living to the end of the dead.
    void ListAsDead();
    engine::Vec3 ImposterPosition() const;

    CrewmateType _crewmateType = CrewmateType::Regular;
    bool _canAlwaysSeeDevil = false;
    bool _canFleeFromImposter = true;
    bool _canAlertOthers = true;
    bool _canLookForAlertPoints = true;
    bool _hasSheild = false;
    bool _alwaysShowWeapon = false;
    bool _hasSeenImposter = false;
    int _shieldBlockedAttack = 0;
    bool _hasCaughtImposter = false;
    std::vector<engine::Ref<Crewmate>> _deadSeenCrewmates;
    engine::Ref<CharacterRole> _suspectablePerson;
    engine::Ref<AssistantDevil> _assistantDevilToKill;
    bool _canSuspect = false;
    engine::Connection _suspectRangeListener;
};

}  // namespace Corvale::Character::Roles

#pragma once
// Imposter: the role of the level's one imposter, on the player's body in the
// Imposter role and on one NPC in the Crewmate role. It walks disguised as a
// crewmate and shows its true form after a kill until its disguise timer ends.
//
// - Reset (when the role starts): back to the disguise without an effect, the
//   kill unlocked (KillAbilityChanged true), the speeds from m_Data, then the
//   base Reset. Activation registers it as the level's imposter.
// - The kill range is its nearby-character sensor (the role object's filter at
//   m_KillRadius): every change rebuilds KillableCrewmates from the sensed
//   crewmates, leaving out caged ones and followers of a bonus level, then
//   raises KillableListChanged. Only Crewmate roles enter the list.
//
// The kill (KillNearByCrewmates), refused while locked or dead:
// - Targets: the killable crewmates in order, leaving out a dead one, one
//   behind a see-through obstacle and, in the Crewmate role with more than
//   one killable crewmate and CanKillPlayer false, the player's crewmate. On
//   a tutorial level only the first is kept. None: false, nothing changes.
// - Otherwise the kill locks, KillAnimation (true), LastKilledAtTime = now,
//   the imposter turns to the centre of the targets (at its own height) over
//   0.1 s and, with the sword (its visibility not invisible, or the Imposter
//   role), swings it. d = 0.35 s with the sword, else 0; the swing effect at
//   d - 0.05, the kill moment at d, the evil emotion (1 s) at d + 1.75; all
//   calls die with the imposter.
// - Slow motion, once per turn, for the player's imposter taking every living
//   crewmate at once when none holds 2 or more chunks: time scale 0.5 from
//   0.05 s to 0.55 s of real time after the decision.
// - The kill moment: in the Imposter role, except on tutorial levels, every
//   killable crewmate that is not a target yet joins (no line or life test).
//   Each target is attacked in order (the emotion only for the first, never
//   on a bonus level); the dead join the turn's kills, survivors leave the
//   targets. On a bonus level the kill unlocks at once and KilledCrewmate is
//   raised, even empty. Otherwise the disguise timer restarts (unless chased)
//   with 1e8 s when the level disables the timer, 7 s on an imposter tutorial
//   with a long cooldown, else m_KillSkinCoolDown; KilledCrewmate when
//   someone died; the kill lock for m_KillButtonCoolDown (KillAbilityChanged
//   false, KillCooldownStarted); a living disguised imposter shows its true
//   form 0.4 s later. KillAnimation (false) follows 0.2 s later with the
//   sword, at once without.
//
// Disguise and true form (SetAsImposter): a return to disguise while the
// weapon is out does nothing. The flag changes at once; SkinTransformed is
// raised when it changed on a living body. The disguise is the skin
// switcher's default skin; the true form is the skin manager's imposter skin
// (Devil when none is saved). The true-form skin may follow later as the
// named call "SetImposterSkin", which a return to disguise cancels, so skin
// and flag agree.
//
// The disguise timer is the named call "SetCoolDownAsEnded": every
// TransformationCooldownChanged (while the role is active) replaces the
// pending one. Its end (SetCoolDownAsEnded) does nothing on a dead or
// disguised body, or in the Imposter role once the level is completed unless
// it is the mission's last; else it logs "Cool Down Ended", clears the turn,
// returns to the disguise (Imposter role: with the effect unless a camera sees
// it, then the player's health bar decides whether it shows; Crewmate role:
// the flag first, then the skin, without effect) and raises CoolDownEnded.
//
// Capture (GetKilledByCrewmate) and death by health: the body dies, the chase
// music stops, the form flips (capture) or returns to disguise (health), and
// GotCaught is raised. ReviveImposter: the body lives, the turn's end runs.
#include <vector>

#include "characters/data/imposter_data.h"
#include "characters/roles/character_role.h"
#include "engine/core/event.h"
#include "engine/math/vec3.h"
#include "engine/render/particle_system.h"

namespace Corvale::Character::Abilities {
class ChaseController;
}
namespace Corvale::Environment {
class CameraBase;
}

namespace Corvale::Character::Roles {

class Crewmate;

class Imposter final : public CharacterRole {
    ENGINE_TYPE(Imposter, CharacterRole)
public:
    using Crewmates = std::vector<engine::Ref<Crewmate>>;
    using Chasers = std::vector<engine::Ref<Abilities::ChaseController>>;

    static constexpr const char* kSetCoolDownAsEnded = "SetCoolDownAsEnded";
    static constexpr const char* kEnableKillButton = "EnableKillButton";
    static constexpr const char* kSetImposterSkin = "SetImposterSkin";
    static constexpr float kNeverLastKillTime = -9999;
    static constexpr double kSwordKillSeconds = 0.35;
    static constexpr double kSwingLeadSeconds = 0.05;
    static constexpr double kEmotionAfterKillSeconds = 1.75;
    static constexpr double kSwingEndSeconds = 0.2;
    static constexpr double kTrueFormSkinDelay = 0.4;
    static constexpr float kDisabledTimerSeconds = 100000000;
    static constexpr float kTutorialLongCoolDown = 7;

    // Authored.
    engine::Ref<ImposterData> m_Data;
    engine::Ref<engine::ParticleSystem> m_AttackVFX;
    engine::Ref<engine::ParticleSystem> m_TransitionVFX;
    engine::Ref<engine::ParticleSystem> m_TeleportVFX;

    // Events.
    // (crewmates that died, their average position)
    engine::Event<const Crewmates&, engine::Vec3> KilledCrewmate;
    engine::Event<float> TransformationCooldownChanged;
    engine::Event<bool> SkinTransformed;
    engine::Event<float> KillCooldownStarted;
    engine::Event<bool> KillAbilityChanged;
    engine::Event<> KillableListChanged;
    // (being chased, the chasers)
    engine::Event<bool, const Chasers&> ChaseStateChanged;
    engine::Event<> ChaseEnded;
    // The crewmate that caught the imposter, or none.
    engine::Event<engine::Ref<Crewmate>> GotCaught;
    // True at the kill decision, false when the swing ends.
    engine::Event<bool> KillAnimation;
    engine::Callback<> CoolDownEnded;
    // (in a camera's view, the camera)
    engine::Callback<bool, engine::Ref<Environment::CameraBase>> ImposterGotCaughtInCamera;
    engine::Callback<bool> InsideVent;

    // State.
    bool IsInImposterMode() const { return _isInImposterMode; }
    bool CanKill() const { return _canKill; }
    const Crewmates& KillableCrewmates() const { return _killableCrewmates; }
    float LastKilledAtTime() const { return _lastKilledAtTime; }
    bool IsVenting() const { return _isVenting; }
    bool IsBeingChased() const { return _isBeingChased; }
    const Chasers& ChaserList() const { return _chaserList; }
    Crewmate* NearestChaserCrewmate() const { return _nearestChaserCrewmate.Get(); }

    void GotKilledByHealthDrop() override;
    void InitNearbyCharacterVisibility() override;
    void Reset() override;
    void SetAsActived() override;
    bool GetKilledByCrewmate(Crewmate& byCrewmate) override;

    bool KillNearByCrewmates();
    bool CanKillCrewmate(const Crewmate& crewmate) const;
    void SetAsImposter(bool value, bool playVFX, bool changeSkin, double delay);
    void EnableKillButton();
    // Restarts the disguise timer: its end runs `duration` seconds from now.
    void TransformationCooldownChangedFunc(float duration);
    // The end of a turn: the disguise returns (see above).
    void SetCoolDownAsEnded();
    // The body lives again.
    void ReviveImposter();

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override { Reset(); }

private:
    void RebuildKillableList();
    // The slow motion of a last kill, once per turn.
    void TrySlowMotion(const Crewmates& targets);
    void Swing(engine::Vec3 centre, bool sword);
    void KillMoment(Crewmates targets, engine::Vec3 centre, bool sword);
    float DisguiseSeconds() const;
    void ShowSkin(bool trueForm, bool playVFX);

    bool _isInImposterMode = false;
    bool _canKill = false;
    Crewmates _killableCrewmates;
    float _lastKilledAtTime = kNeverLastKillTime;
    Crewmates _killedCrewmatesInThisTurn;
    bool _triedSlowMoKillInThisTurn = false;
    bool _isBeingChased = false;
    Chasers _chaserList;
    engine::Ref<Crewmate> _nearestChaserCrewmate;
    bool _isInCamera = false;
    bool _isVenting = false;
    engine::Connection _ownCooldownListener;
    engine::Connection _killRangeListener;
};

}  // namespace Corvale::Character::Roles

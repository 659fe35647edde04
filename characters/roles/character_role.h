#pragma once
// CharacterRole: the base of one character's rules (player or NPC imposter,
// crewmate, assistant devil). It sits on the character's object next to the
// body (CharacterController), which calls Init at its creation.
//
// What every role shares:
// - Speeds: normal, maximum and current; each role's Reset sets normal and
//   maximum from its tuning, then the base Reset sets the current speed to
//   normal (and, under the debug override for NPC speed, every speed of a
//   role off the player's object to the override value).
// - The health bar's reaction: health 0 calls GotKilledByHealthDrop; damage
//   plays the hit effect of its kind and blinks the skin; a heal does nothing.
// - Knock-back (GotKnockedBack): a 0.4 s turn to the given point, the large
//   impact effect, a push that frees only the horizontal position (rigid body
//   constraints 116) and, 1 s of real time later whatever the time scale, the
//   body frozen again (126) and the completion called; the later step belongs
//   to the role's object and dies with it.
// - A crewmate's punch (GotPunched): a 0.4 s turn to the puncher; the level's
//   imposter (as an Imposter) and any other crewmate or assistant devil die
//   through GetKilledByCrewmate; 0.55 s later the hit effect, the punch sound
//   and the camera shake, 0.6 s after that the thud and, in the Crewmate role
//   for a victim that is the imposter or an assistant devil that the punch
//   killed, 10 gems 0.5 s later.
// - Death by a punch (GetKilledByCrewmate): false on a dead body; otherwise
//   the body dies (an NPC's agent stops), GotKilled is raised, true; 1.3 s
//   later the sad emotion shows for 2 s.
// - The player's body is the object tagged "Player": a role belongs to it when
//   its object or one of its parents carries the tag.
// - A dead body sinks 2 units over 3 s and is deactivated; of several hide
//   requests the first pending one wins.
#include <functional>

#include "characters/abilities/character_emotions.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/render/particle_system.h"
#include "engine/schedule/scheduler.h"

namespace engine {
class Animator;
}
namespace Corvale::Character::Controllers {
class CharacterController;
}
namespace Corvale::Character::Skins {
class CharacterSkin;
}
namespace Corvale::Character::Abilities {
enum class ReducedByType;
}  // namespace Corvale::Character::Abilities
namespace Corvale::Character::Weapons {
class Weapon;
enum class WeaponType;
}  // namespace Corvale::Character::Weapons

namespace Corvale::Character::Roles {

class Crewmate;

class CharacterRole : public engine::Behaviour {
    ENGINE_TYPE(CharacterRole, engine::Behaviour)
public:
    static constexpr const char* kHideDeadBody = "HideDeadBody";

    // Authored.
    engine::Ref<Weapons::Weapon> m_Weapon;
    engine::Color m_BlinkStartColor{150.0f / 255.0f, 0, 0, 1};
    engine::Color m_BlinkEndColor{230.0f / 255.0f, 0, 0, 1};
    float m_BlinkDuration = 0.2f;
    int m_BlinkRepeat = 1;
    engine::Ref<engine::ParticleSystem> m_HitVFX;
    engine::Ref<engine::ParticleSystem> m_LargeImpactVFX;
    engine::Ref<engine::ParticleSystem> m_ElectricHitVFX;

    // Events.
    engine::Callback<> GotKilled;
    engine::Callback<> DeadBodyHidden;
    engine::Callback<bool> GotTired;
    engine::Event<> GotKnockedBackEvent;

    // Parts and state.
    Controllers::CharacterController* CharacterController() const { return _body.Get(); }
    Abilities::CharacterEmotions* CharacterEmotions() const { return _characterEmotions.Get(); }
    Skins::CharacterSkin* Skin() const { return _skin.Get(); }
    Weapons::Weapon* Weapon() const { return m_Weapon.Get(); }
    // The active skin's animation controller, through the body.
    engine::Animator* Anim() const;
    bool IsDead() const;
    void SetIsDead(bool dead);
    bool IsCaged() const;
    void SetIsCaged(bool caged);
    bool IsUnconscious() const { return _isUnconscious; }
    bool CanGetTired() const { return _canGetTired; }
    void SetCanGetTired(bool value) { _canGetTired = value; }
    float TiredDuration() const { return _tiredDuration; }
    bool IsTired() const { return _isTired; }
    engine::Vec3 SpawnPosition() const { return _spawnPosition; }
    bool IsPlayersBody() const;

    // Speeds.
    float MovementSpeedNormal() const { return _movementSpeedNormal; }
    float MovementSpeedMax() const { return _movementSpeedMax; }
    float MovementSpeed() const { return _movementSpeed; }
    void SetMovementSpeedToNormal() { _movementSpeed = _movementSpeedNormal; }
    void SetMovementSpeedToMax() { _movementSpeed = _movementSpeedMax; }
    void SetMovementSpeedToAverage() {
        _movementSpeed = (_movementSpeedNormal + _movementSpeedMax) / 2;
    }
    void SetMovementSpeed(float speed) { _movementSpeed = speed; }
    void SetMaximumSpeed(float speed) { _movementSpeedMax = speed; }

    // Virtual operations, in their order.
    virtual void Init(Controllers::CharacterController& body);
    virtual void OnHealthUpdated(int health, int changedBy, Abilities::ReducedByType type);
    virtual void SkinBlinkingForDamage();
    virtual void GotKilledByHealthDrop() {}
    virtual void InitNearbyCharacterVisibility() {}
    virtual void Reset();
    virtual void SetAsActived();
    virtual bool GetKilledByCrewmate(Crewmate& byCrewmate);

    // Other operations.
    void SetWeapon(Weapons::WeaponType type);
    void EquipWeapon(bool equip);
    void SetAsUnconscious(bool value);
    void SetAsTired(bool value);
    void GotKnockedBack(int force, engine::Vec3 pointToFace, engine::Vec3 pointToBePushedFrom,
                        std::function<void()> onComplete);
    void GotPunched(Crewmate& byCrewmate);
    void HideDeadBodyWithDelay(float seconds);
    void HideDeadBody();
    // Shows the emotion for `seconds` after `delay` (a call that dies with the role).
    void ShowEmotionLater(double delay, Abilities::CharacterEmotions::EmotionType emotion,
                          float seconds, engine::TimeBase time);

protected:
    void OnCreate() override;
    // The root-motion follow: the object takes the animated model's
    // horizontal position and the model goes back to its local origin.
    void OnUpdate() override;

    void SetMovementSpeeds(float normal, float max) {
        _movementSpeedNormal = normal;
        _movementSpeedMax = max;
    }
    void SetTiredDuration(float seconds) { _tiredDuration = seconds; }

private:
    // The steps of a punch that follow the blow.
    void ShowPunchImpact(engine::Vec3 punchedFrom, bool byPlayer);
    void PayForPunch(bool wasImposter, bool killed);

    engine::Ref<Controllers::CharacterController> _body;
    engine::Ref<Abilities::CharacterEmotions> _characterEmotions;
    engine::Ref<Skins::CharacterSkin> _skin;
    float _movementSpeedNormal = 0;
    float _movementSpeedMax = 0;
    float _movementSpeed = 0;
    bool _isUnconscious = false;
    bool _canGetTired = false;
    float _tiredDuration = 0;
    bool _isTired = false;
    engine::Vec3 _spawnPosition;
};

}  // namespace Corvale::Character::Roles

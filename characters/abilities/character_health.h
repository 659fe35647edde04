#pragma once
// CharacterHealth: the player's health bar, a world-space bar with an integer
// health 0..100, an optional armour and a grace period between hits.
//
// Rules:
// - The bar shows three fills, each a horizontal scale: the health fill
//   (health / 100), the armour fill (armour / 100, active only with armour)
//   and the trailing fill behind them that shrinks after a hit.
// - SetHealth writes health, or armour when decreaseArmour, clamped to 0..100,
//   and raises HealthUpdated (health after the change, the amount taken as the
//   target before minus the value asked for, the kind of the last damage).
// - DecreaseHealth refuses a hit until DecreaseDelay has passed since the last
//   accepted one (0.35 s with the switch playerEmpowered, else 0.6 s) and any
//   hit once the level is completed; it shows the bar first in every case.
//   While armour is on the whole hit goes to the armour, none to health.
//   Everything HealthUpdated sets off (a death, the end of the level) happens
//   inside the call.
// - An animated decrease shrinks the trailing fill 0.5 s later over 0.35 s;
//   then the bar hides when health is 0 and armour switches off when it ran
//   out. An animated increase grows the health fill over 0.35 s.
// - At creation the bar deactivates itself; it shows (alpha 0 to 1 over
//   0.25 s) on damage and healing and hides (1 to 0, then deactivated) when
//   its callers ask. DetermineVisibility hides it only above 30.
// - Health tests: adequate = (switch healthUpdate and health > 80) or armour
//   or the damage multiplier; low = not adequate and health < 40; critical =
//   not adequate and health < 30.
#include <initializer_list>
#include <limits>

#include "characters/abilities/reduced_by_type.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::Character::Abilities {

class CharacterHealth : public engine::Behaviour {
    ENGINE_TYPE(CharacterHealth, engine::Behaviour)
public:
    using ReducedByType = Abilities::ReducedByType;

    static constexpr int MAX_VALUE = 100;
    static constexpr const char* kDetermineVisibility = "DetermineVisibility";

    // Authored.
    engine::Ref<engine::GameObject> m_HealthBarHolder;
    engine::Ref<engine::ui::RectTransform> m_InnerIndicator;
    engine::Ref<engine::ui::RectTransform> m_InnerHealth;
    engine::Ref<engine::ui::RectTransform> m_InnerArmour;

    // (health, amount taken, kind of the last damage); raised by every SetHealth.
    engine::Callback<int, int, ReducedByType> HealthUpdated;

    bool HasArmour() const { return _hasArmour; }
    int Armour() const { return _armour; }
    int Health() const { return _health; }
    // The grace period between accepted hits.
    float DecreaseDelay() const;

    void SetHealth(int value, bool animate, bool decreaseArmour);
    bool DecreaseHealth(int amount, ReducedByType type, bool hideAfterDelay);
    void IncreaseHealth(int amount, bool hideAfterDelay);
    void EnableArmour(int value);
    void DisableArmour();
    // The next hit is accepted only `seconds` from now.
    void DisableDamage(float seconds);
    void Show();
    void Hide();
    void DetermineVisibility();
    void Reset() { SetHealth(MAX_VALUE, false, false); }
    void SetAnchorPosY(float y);
    void ResetAnchorPosY() { SetAnchorPosY(_initialAnchorPosY); }
    void EnableDamageMultiplier(bool enabled) { _multiplyDamageEnabled = enabled; }

    bool HasAdequateHealth() const;
    bool HasLowHealth() const { return !HasAdequateHealth() && _health < 40; }
    bool HasCriticalHealth() const { return !HasAdequateHealth() && _health < 30; }

protected:
    void OnCreate() override;

private:
    void FadeTo(float alpha, bool deactivateAtEnd);
    void ScheduleDetermineVisibility();
    // Draws the given fills first among the bar's fills, in the given order.
    void PutFirstInDrawingOrder(std::initializer_list<engine::ui::RectTransform*> fills);

    int _health = MAX_VALUE;
    int _armour = 0;
    bool _hasArmour = false;
    ReducedByType _lastReducedBy = ReducedByType::Melee;
    double _lastDecreasedAt = -std::numeric_limits<double>::infinity();
    float _initialAnchorPosY = 0;
    engine::Ref<engine::ui::RectTransform> _rect;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _multiplyDamageEnabled = false;
};

}  // namespace Corvale::Character::Abilities

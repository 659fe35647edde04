/*
 * Keeps health and armour as integers and mirrors them in the horizontal scales of three fills.
 * Hits and heals go through SetHealth, which stores the value, raises HealthUpdated and then
 * redraws; DecreaseHealth puts the checks for grace period, finished level and spent armour in
 * front of it. Fill animations are keyed to the fill's transform and fades to the canvas group, so
 * a later step can kill them by target. The trailing fill's completion ends a hit by hiding the
 * bar or dropping the armour.
 */
#include "characters/abilities/character_health.h"

#include <algorithm>
#include <initializer_list>

#include "characters/game_switches.h"
#include "core/managers/level_controller.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace Corvale::Character::Abilities {

namespace {

constexpr double kFadeSeconds = 0.25;
constexpr double kFillSeconds = 0.35;
constexpr double kTrailingDelaySeconds = 0.5;
constexpr double kDetermineVisibilitySeconds = 2;
constexpr int kHideAbove = 30;

float Fraction(int value) {
    // Both sides are cast because integer division would turn 45 / 100 into 0 instead of 0.45.
    return static_cast<float>(value) / static_cast<float>(CharacterHealth::MAX_VALUE);
}

// A missing fill reads as 0, so copying its width collapses the fill that receives it.
float ScaleX(const engine::ui::RectTransform* fill) {
    return fill ? fill->transform().LocalScale().x : 0.0f;
}

void SetScaleX(engine::ui::RectTransform* fill, float x) {
    if (!fill) return;
    engine::Vec3 scale = fill->transform().LocalScale();
    scale.x = x;
    fill->transform().SetLocalScale(scale);
}

// Animates a fill's horizontal scale; the tween belongs to the fill's transform.
engine::Tween ScaleXTo(engine::ui::RectTransform& fill, float end, double duration) {
    engine::Transform& transform = fill.transform();
    return engine::Tweens::To([&transform] { return transform.LocalScale().x; },
                              [&transform](float x) {
                                  // Reads the scale afresh at each step so that only x is
                                  // overwritten.
                                  engine::Vec3 scale = transform.LocalScale();
                                  scale.x = x;
                                  transform.SetLocalScale(scale);
                              },
                              end, duration)
        .SetTarget(transform)
        .SetEase(engine::Ease::OutCubic);
}

// Finds the tweens by the target ScaleXTo gives them; the two must keep using the same transform.
void KillTweens(engine::ui::RectTransform* fill) {
    if (fill) engine::Tweens::Kill(fill->transform());
}

}  // namespace

float CharacterHealth::DecreaseDelay() const {
    return SwitchOn(&Managers::GameConfigABTest::playerEmpowered) ? 0.35f : 0.6f;
}

bool CharacterHealth::HasAdequateHealth() const {
    return (SwitchOn(&Managers::GameConfigABTest::healthUpdate) && _health > 80) || _hasArmour ||
           _multiplyDamageEnabled;
}

void CharacterHealth::OnCreate() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    _rect = GetComponent<engine::ui::RectTransform>();
    if (_rect) _initialAnchorPosY = _rect->AnchoredPosition().y;
    gameObject().SetActive(false);
}

void CharacterHealth::SetHealth(int value, bool animate, bool decreaseArmour) {
    int& target = decreaseArmour ? _armour : _health;
    const int previous = target;
    target = std::clamp(value, 0, MAX_VALUE);
    // Uses the value asked for, not the clamped one: a hit of 50 at health 20 stores 0 but reports
    // 50. A heal gives a negative number.
    const int taken = previous - value;
    // Listeners run after the value is stored and before the fills are drawn. The fills read the
    // fields again below, so a change made by a listener shows. Health is passed even when armour
    // took the hit.
    HealthUpdated(_health, taken, _lastReducedBy);

    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        // A fade still running would go on overwriting the alpha set here.
        engine::Tweens::Kill(*group);
        group->SetAlpha(1);
    }

    engine::ui::RectTransform* healthFill = m_InnerHealth.Get();
    engine::ui::RectTransform* trailing = m_InnerIndicator.Get();
    engine::ui::RectTransform* armourFill = m_InnerArmour.Get();
    const bool decrease = taken > 0;
    if (decrease || !animate) {
        SetScaleX(healthFill, Fraction(_health));
        if (decreaseArmour) {
            // The trailing fill must take the armour's old width before the armour shrinks. Armour
            // 60 hit for 20 leaves trailing at 0.6 and armour at 0.4, and trailing then eases down
            // to 0.4.
            SetScaleX(trailing, ScaleX(armourFill));
            SetScaleX(armourFill, Fraction(_armour));
        }
    }
    if (!animate) {
        SetScaleX(trailing, ScaleX(healthFill));
        return;
    }
    if (!decrease) {
        KillTweens(healthFill);
        if (healthFill) ScaleXTo(*healthFill, Fraction(_health), kFillSeconds);
        // Trailing goes behind and jumps to the final width, so the gained part shows at once
        // while health grows over it: from 50 to 70, trailing is at 0.7 as health moves up from
        // 0.5.
        PutFirstInDrawingOrder({trailing});
        SetScaleX(trailing, Fraction(_health));
        return;
    }
    KillTweens(trailing);
    if (decreaseArmour) {
        PutFirstInDrawingOrder({healthFill, trailing});
    } else {
        PutFirstInDrawingOrder({trailing, healthFill});
    }
    if (!trailing) return;
    const float end = Fraction(decreaseArmour ? _armour : _health);
    // The callback runs 0.85 s later, when the component may be gone, so it holds a Ref and checks
    // it.
    engine::Ref<CharacterHealth> self(this);
    ScaleXTo(*trailing, end, kFillSeconds)
        .SetDelay(kTrailingDelaySeconds)
        .OnComplete([self, decreaseArmour] {
            CharacterHealth* health = self.Get();
            if (!health) return;
            // Tests the health of that moment, so a heal during the animation keeps the bar up.
            if (health->_health <= 0) health->Hide();
            if (decreaseArmour && health->_armour <= 0) health->DisableArmour();
        });
}

bool CharacterHealth::DecreaseHealth(int amount, ReducedByType type, bool hideAfterDelay) {
    _lastReducedBy = type;
    if (!gameObject().ActiveSelf()) Show();
    const double now = engine::Time::NowPrecise();
    // The initial stamp of minus infinity lets the first hit through. A hit exactly at the end of
    // the delay is still refused.
    if (now <= _lastDecreasedAt + DecreaseDelay()) return false;
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    if (referee && referee->IsCompleted()) return false;
    // Spent armour stays flagged until the trailing animation ends after 0.85 s, longer than
    // either grace period. Dropping it here sends a hit that arrives in between to health.
    if (_hasArmour && _armour <= 0) DisableArmour();
    if (_hasArmour) {
        SetHealth(_armour - amount, true, true);
    } else {
        SetHealth(_health - amount, true, false);
    }
    _lastDecreasedAt = now;
    if (hideAfterDelay) ScheduleDetermineVisibility();
    return true;
}

void CharacterHealth::IncreaseHealth(int amount, bool hideAfterDelay) {
    if (!gameObject().ActiveSelf() && _health != MAX_VALUE) Show();
    SetHealth(_health + amount, true, false);
    if (hideAfterDelay) ScheduleDetermineVisibility();
}

void CharacterHealth::ScheduleDetermineVisibility() {
    // Replaces the pending check, so the 2 s count from the latest change.
    engine::Schedule::CancelInvoke(*this, kDetermineVisibility);
    engine::Schedule::Invoke(*this, kDetermineVisibility, kDetermineVisibilitySeconds,
                             [this] { DetermineVisibility(); });
}

void CharacterHealth::EnableArmour(int value) {
    _hasArmour = true;
    _armour = value;
    if (engine::ui::RectTransform* armourFill = m_InnerArmour.Get()) {
        armourFill->gameObject().SetActive(true);
        SetScaleX(armourFill, Fraction(value));
    }
    // Gives trailing the armour's width and draws armour last, over the other two.
    SetScaleX(m_InnerIndicator.Get(), ScaleX(m_InnerArmour.Get()));
    PutFirstInDrawingOrder({m_InnerHealth.Get(), m_InnerIndicator.Get(), m_InnerArmour.Get()});
}

void CharacterHealth::DisableArmour() {
    _hasArmour = false;
    _armour = 0;
    if (engine::ui::RectTransform* armourFill = m_InnerArmour.Get()) {
        armourFill->gameObject().SetActive(false);
    }
    // Trailing falls back to the health width and goes behind health again, as health hits expect.
    SetScaleX(m_InnerIndicator.Get(), ScaleX(m_InnerHealth.Get()));
    PutFirstInDrawingOrder({m_InnerIndicator.Get(), m_InnerHealth.Get()});
}

void CharacterHealth::DisableDamage(float seconds) {
    // Shifts the stamp so that stamp plus delay equals now plus seconds: at 10 s, with 2 s asked
    // and a delay of 0.6, it becomes 11.4 and hits are refused up to 12.
    _lastDecreasedAt = engine::Time::NowPrecise() + seconds - DecreaseDelay();
}

void CharacterHealth::Show() {
    gameObject().SetActive(true);
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
    FadeTo(1, false);
}

void CharacterHealth::Hide() {
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1);
    FadeTo(0, true);
}

void CharacterHealth::FadeTo(float alpha, bool deactivateAtEnd) {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        // Without a canvas group there is nothing to fade, so hiding takes effect at once.
        if (deactivateAtEnd) gameObject().SetActive(false);
        return;
    }
    engine::Tweens::Kill(*group);
    engine::Ref<engine::GameObject> bar(&gameObject());
    engine::Tweens::To([group] { return group->Alpha(); },
                       [group](float value) { group->SetAlpha(value); }, alpha, kFadeSeconds)
        .SetTarget(*group)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([bar, deactivateAtEnd] {
            if (deactivateAtEnd && bar) bar->SetActive(false);
        });
}

void CharacterHealth::DetermineVisibility() {
    // Judged when the delay is over: 31 hides the bar, 30 leaves it on screen.
    if (_health > kHideAbove) Hide();
}

void CharacterHealth::SetAnchorPosY(float y) {
    if (engine::ui::RectTransform* rect = _rect.Get()) rect->SetAnchoredPosition({0, y});
}

void CharacterHealth::PutFirstInDrawingOrder(
    std::initializer_list<engine::ui::RectTransform*> fills) {
    // Takes the lowest index held by the three fills, so they keep their place among other
    // siblings. It stays -1 only when all three are missing, and then the loop below has nothing
    // to move.
    int first = -1;
    for (engine::ui::RectTransform* fill :
         {m_InnerIndicator.Get(), m_InnerHealth.Get(), m_InnerArmour.Get()}) {
        if (!fill) continue;
        const int index = fill->transform().SiblingIndex();
        if (first < 0 || index < first) first = index;
    }
    for (engine::ui::RectTransform* fill : fills) {
        if (!fill) continue;
        // Consecutive slots keep the given order: with the fills at 2, 3 and 4, passing trailing
        // and health puts them at 2 and 3 and leaves armour at 4.
        fill->transform().SetSiblingIndex(first++);
    }
}

}  // namespace Corvale::Character::Abilities

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::CharacterHealth, "CharacterHealth") {
    using Corvale::Character::Abilities::CharacterHealth;
    type.Field("m_HealthBarHolder", &CharacterHealth::m_HealthBarHolder);
    type.Field("m_InnerIndicator", &CharacterHealth::m_InnerIndicator);
    type.Field("m_InnerHealth", &CharacterHealth::m_InnerHealth);
    type.Field("m_InnerArmour", &CharacterHealth::m_InnerArmour);
    // Health, Armour and HasArmour are registered through their getters alone.
    type.Property("Health", &CharacterHealth::Health);
    type.Property("Armour", &CharacterHealth::Armour);
    type.Property("HasArmour", &CharacterHealth::HasArmour);
    type.Method("Show", &CharacterHealth::Show);
    type.Method("Hide", &CharacterHealth::Hide);
    type.Method("Reset", &CharacterHealth::Reset);
}

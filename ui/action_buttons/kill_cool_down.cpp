/*
 * Turns the level imposter's events into the movement of one bar. Creation hides the group and
 * waits for the referee's GameReady, and only then are the imposter's cooldown, capture and chase
 * events followed. Each accepted cooldown restarts the group's fade in and the bar's shrink, and
 * the end of the shrink starts the fade out. The chase flag is shared: the chase event writes it
 * and the cooldown handler reads it.
 */
#include "ui/action_buttons/kill_cool_down.h"

#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_chase_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/environment/level_specifics.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"

namespace Corvale::UI {

using Character::Controllers::CharacterManager;
using Character::Roles::Imposter;
using Managers::GameMode;
using Managers::GameModes;

void KillCoolDown::OnCreate() {
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
    if (Managers::LevelController* referee = Managers::LevelController::Instance()) {
        referee->GameReady.Add(*this, [this] { OnGameReady(); });
    } else {
        engine::Log::Error("KillCoolDown '{}' found no LevelController; the bar never moves",
                           Name());
    }
}

void KillCoolDown::OnGameReady() {
    // Leaving before any subscription keeps the bar hidden, because the alpha stays at the 0 set
    // on creation.
    if (m_HideOnCrewmateMode && GameMode::Mode() != GameModes::Imposter) return;
    CharacterManager* registry = CharacterManager::Instance();
    Imposter* imposter = registry ? registry->Imposter() : nullptr;
    if (!imposter) {
        engine::Log::Error("KillCoolDown '{}': the level has no imposter", Name());
        return;
    }
    imposter->TransformationCooldownChanged.Add(
        *this, [this](float duration) { OnTransformationCooldownChanged(duration); });
    imposter->GotCaught.Add(*this, [this](engine::Ref<Character::Roles::Crewmate>) { Hide(); });
    imposter->ChaseStateChanged.Add(*this, [this](bool chased, const Imposter::Chasers&) {
        // The flag is recorded whatever m_HideOnChaseStarted says. The end of a chase only clears
        // it, so a hidden bar returns with the next accepted cooldown, not at once.
        _isImposterBeingChased = chased;
        if (chased && m_HideOnChaseStarted) Hide();
    });
}

void KillCoolDown::OnTransformationCooldownChanged(float duration) {
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    const bool insideVent = referee && referee->IsImposterInsideVent();
    CharacterManager* registry = CharacterManager::Instance();
    const bool anyAlive = registry && !registry->AliveCrewmates().empty();
    // An ignored cooldown returns before any tween is stopped, so an animation already running
    // goes on undisturbed. A duration of 0 is accepted; only negative ones are refused. A missing
    // registry counts as nobody alive.
    if ((specifics && specifics->DisableImposterTimer()) ||
        (_isImposterBeingChased && !insideVent && m_HideOnChaseStarted) ||
        (GameMode::Mode() == GameModes::Crewmate &&
         !Character::Controllers::PlayerChaseController::IsPlayerChasing()) ||
        !anyAlive || duration < 0) {
        return;
    }
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group) {
        // A fade out still running from the previous cooldown would otherwise compete with this
        // fade for the same alpha.
        engine::Tweens::Kill(*group);
        Pellbrook::UI::UITweens::Fade(*group, 1, kShowSeconds);
    }
    engine::ui::Image* ring = m_ImgRing.Get();
    if (!ring) return;
    engine::Transform& bar = ring->transform();
    engine::Tweens::Kill(bar);
    // A shrink stopped midway leaves the bar narrow, so full width is restored first. With a
    // duration of 8 the bar is at half width after 4 s.
    bar.SetLocalScale(engine::Vec3::One());
    engine::Ref<engine::ui::CanvasGroup> fading(group);
    engine::Tweens::Scale(bar, {0, 1, 1}, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([fading] {
            // The group may be gone by the time the shrink ends, so the reference is checked again
            // here.
            if (engine::ui::CanvasGroup* g = fading.Get()) {
                Pellbrook::UI::UITweens::Fade(*g, 0, kHideSeconds);
            }
        });
}

void KillCoolDown::Hide() {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Only the group's tweens are stopped. The bar goes on shrinking unseen, and its completion
    // merely asks for another fade to 0.
    engine::Tweens::Kill(*group);
    Pellbrook::UI::UITweens::Fade(*group, 0, kHideSeconds);
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::KillCoolDown, "KillCoolDown") {
    using Corvale::UI::KillCoolDown;
    type.Field("m_ImgRing", &KillCoolDown::m_ImgRing);
    type.Field("m_HideOnCrewmateMode", &KillCoolDown::m_HideOnCrewmateMode);
    type.Field("m_HideOnChaseStarted", &KillCoolDown::m_HideOnChaseStarted);
}

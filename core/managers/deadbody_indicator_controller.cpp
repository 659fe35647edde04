/*
 * Works as a chain of subscriptions: the level start hooks the imposter's events, a kill aims the
 * indicator and schedules a delayed show, and the frame update either calls that show off or hides
 * the arrow when its time is up. _isWaitingToActivate marks the span between kill and show; it
 * changes together with the call scheduled under kShowCall, so the two agree.
 */
#include "core/managers/deadbody_indicator_controller.h"

#include "characters/controllers/character_manager.h"
#include "characters/roles/imposter.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/core/world.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/time.h"

namespace Corvale::Managers {

using Character::Controllers::CharacterManager;

void DeadbodyIndicatorController::OnStart() {
    LevelState* state = LevelState::Instance();
    if (!state) return;
    _listening = true;
    state->LevelStateChanged.Add(*this, [this](LevelStates s) { OnLevelStateChanged(s); });
}

void DeadbodyIndicatorController::OnLevelStateChanged(LevelStates state) {
    // _listening lets the hook-up happen once; a later level start would otherwise add the
    // imposter handlers again.
    if (!_listening || state != LevelStates::LevelStarted) return;
    auto* levels = LevelManagement::LevelManager::Instance();
    const auto* level = levels ? levels->CurrentLevelData() : nullptr;
    // Returning before _listening is cleared keeps a PowerUp level from using up the one hook-up.
    if (level && level->m_LevelType == LevelManagement::LevelType::PowerUp) return;
    _listening = false;
    if (GameMode::Mode() != GameModes::Crewmate) return;
    CharacterManager* registry = CharacterManager::Instance();
    Character::Roles::Imposter* imposter = registry ? registry->Imposter() : nullptr;
    if (!imposter) return;
    imposter->KilledCrewmate.Add(
        *this, [this](const Character::Roles::Imposter::Crewmates& victims, engine::Vec3 centre) {
            CharacterManager* characters = CharacterManager::Instance();
            // With one crewmate or none alive, a kill changes nothing, and a show already waiting
            // goes on.
            if (!characters || characters->AliveCrewmates().size() <= 1 || victims.empty()) return;
            // The target is set at the kill rather than at the show, because OnUpdate measures the
            // range to it during the wait.
            if (Seams::DirectionIndicator* indicator = m_targetIndicator.Get()) {
                indicator->SetTarget(centre);
            }
            _isWaitingToActivate = true;
            // A second kill replaces the pending show.
            auto& scheduler = world().System<engine::Scheduler>();
            scheduler.CancelInvoke(*this, kShowCall);
            LevelController* referee = LevelController::Instance();
            const float delay = referee ? referee->m_Data.m_DeadbodyReportDelay : 0.0f;
            scheduler.Invoke(*this, kShowCall, delay, [this] { ShowIndicator(); });
        });
    // The handler ignores the chase flag, so a change either way calls off the waiting show. An
    // arrow already visible stays until its time runs out.
    imposter->ChaseStateChanged.Add(*this, [this](bool, const Character::Roles::Imposter::Chasers&) {
        _isWaitingToActivate = false;
        world().System<engine::Scheduler>().CancelInvoke(*this, kShowCall);
    });
}

void DeadbodyIndicatorController::OnUpdate() {
    Seams::DirectionIndicator* indicator = m_targetIndicator.Get();
    if (!indicator) return;
    if (_isWaitingToActivate) {
        // Coming near the body during the wait drops the show for good; walking away again does
        // not bring it back.
        if (indicator->IsTargetInVisibilityRange()) {
            _isWaitingToActivate = false;
            world().System<engine::Scheduler>().CancelInvoke(*this, kShowCall);
        }
    } else if (indicator->IsShowing() && engine::Time::Now() - _startTime > DURATION) {
        indicator->HideIndicator();
    }
}

void DeadbodyIndicatorController::ShowIndicator() {
    _isWaitingToActivate = false;
    Seams::DirectionIndicator* indicator = m_targetIndicator.Get();
    // The range is tested again here, since this method can also be called directly.
    if (!indicator || indicator->IsTargetInVisibilityRange()) return;
    indicator->ShowIndicator();
    // OnUpdate counts from this moment: an arrow shown at 42 s hides on the first update after 52
    // s, unless a new kill is waiting then.
    _startTime = engine::Time::Now();
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::DeadbodyIndicatorController, "DeadbodyIndicatorController") {
    using Corvale::Managers::DeadbodyIndicatorController;
    type.Field("m_targetIndicator", &DeadbodyIndicatorController::m_targetIndicator);
    type.Method("ShowIndicator", &DeadbodyIndicatorController::ShowIndicator);
}

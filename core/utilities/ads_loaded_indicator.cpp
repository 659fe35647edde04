/*
 * Runs the advert retry loop as a routine: a click starts CheckRoutine, and both its normal end
 * and OnDeactivate finish in RoutineStopped, which restores the icons. _isRoutineRunning keeps a
 * second loop from starting, and _checkTurn is shared so that a click can extend the running one.
 * The placement to ask for comes from AdsController, so some earlier IsRewardedVideoReady call
 * must have set it.
 */
#include "core/utilities/ads_loaded_indicator.h"

#include "core/utilities/ads_controller.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"

namespace Corvale::Utilities {

void AdsLoadedIndicator::OnCreate() {
    engine::ui::Button* button = gameObject().GetComponentInParent<engine::ui::Button>(true);
    if (!button) {
        engine::Log::Error("AdsLoadedIndicator '{}': no button on its object or above it",
                           gameObject().Name());
        return;
    }
    button->Clicked.Add(*this, [this] { OnButtonClicked(); });
}

void AdsLoadedIndicator::OnDeactivate() {
    if (!_isRoutineRunning) return;
    // A routine stopped at its wait does not reach its own last line, so the clean-up has to be
    // called here.
    engine::StopRoutine(_routine);
    RoutineStopped();
}

void AdsLoadedIndicator::OnButtonClicked() {
    if (AdsController::LastRewardedCheckResult()) return;
    if (_isRoutineRunning) {
        // A click after check 7 sets the count back to 0, so the loop can make 17 checks in total.
        _checkTurn = 0;
        return;
    }
    _routine = engine::StartRoutine(*this, CheckRoutine());
}

engine::Routine AdsLoadedIndicator::CheckRoutine() {
    _isRoutineRunning = true;
    if (m_AdsIcon) m_AdsIcon->SetActive(false);
    if (m_TryingIcon) {
        engine::Transform& spinner = m_TryingIcon->transform();
        m_TryingIcon->SetActive(true);
        // The spin is endless, so an earlier one must be killed before the rotation is reset, or
        // both would turn the icon.
        engine::Tweens::Kill(spinner);
        spinner.SetLocalRotation(engine::Quat::Identity());
        engine::Tweens::RotateBy(spinner, {0, 0, 360}, kSpinSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
    _checkTurn = 0;
    while (_checkTurn < kMaxChecks) {
        ++_checkTurn;
        if (AdsController::LastRewardedCheckResult() ||
            AdsController::IsRewardedVideoReady(AdsController::LastCheckedRewardedAdsPlacement())) {
            // Skips the wait: if check 4 passes, turns 5 to 10 follow at once, because the stored
            // answer is now true and the publisher is not asked again.
            continue;
        }
        co_await engine::WaitSeconds(kCheckInterval);
    }
    RoutineStopped();
}

void AdsLoadedIndicator::RoutineStopped() {
    if (m_TryingIcon) engine::Tweens::Kill(m_TryingIcon->transform());
    if (m_AdsIcon) m_AdsIcon->SetActive(true);
    if (m_TryingIcon) m_TryingIcon->SetActive(false);
    _isRoutineRunning = false;
}

}  // namespace Corvale::Utilities

ENGINE_DEFINE_TYPE(Corvale::Utilities::AdsLoadedIndicator, "AdsLoadedIndicator") {
    using Corvale::Utilities::AdsLoadedIndicator;
    type.Field("m_AdsIcon", &AdsLoadedIndicator::m_AdsIcon);
    type.Field("m_TryingIcon", &AdsLoadedIndicator::m_TryingIcon);
}

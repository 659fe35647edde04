#pragma once
// AdsLoadedIndicator: sits under a rewarded-advert button and, when the button
// is clicked while the last availability answer was "not ready", swaps the
// advert symbol for a spinner and keeps asking whether the last asked
// placement has become ready.
//
// - At creation it listens to the click of the nearest button on its object or
//   above it (an error line names the object when there is none).
// - A click does nothing while AdsController::LastRewardedCheckResult() is
//   true. Otherwise it starts the retry loop, or, while the loop runs, gives it
//   ten more checks.
// - The loop hides m_AdsIcon, shows m_TryingIcon spinning about its own depth
//   axis (360 degrees every kSpinSeconds, linear, endless, from a reset
//   rotation) and makes up to kMaxChecks checks kCheckInterval seconds of
//   scaled time apart: a check passes when the last answer was true or
//   IsRewardedVideoReady(LastCheckedRewardedAdsPlacement()) now answers true,
//   and a passing check uses up the remaining checks at once.
// - When the loop ends, and also when the indicator is deactivated or disabled
//   while it runs (the screen hides), the stop step runs: spinner stopped,
//   m_AdsIcon shown, m_TryingIcon hidden. The next click can retry.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace Corvale::Utilities {

class AdsLoadedIndicator final : public engine::Behaviour {
    ENGINE_TYPE(AdsLoadedIndicator, engine::Behaviour)
public:
    static constexpr int kMaxChecks = 10;
    static constexpr double kCheckInterval = 1.0;
    static constexpr double kSpinSeconds = 1.5;

    engine::Ref<engine::GameObject> m_AdsIcon;
    engine::Ref<engine::GameObject> m_TryingIcon;

    bool IsRoutineRunning() const { return _isRoutineRunning; }
    // Checks made by the running loop since it started or was given more.
    int CheckTurn() const { return _checkTurn; }

protected:
    void OnCreate() override;
    void OnDeactivate() override;

private:
    void OnButtonClicked();
    engine::Routine CheckRoutine();
    void RoutineStopped();

    int _checkTurn = 0;
    bool _isRoutineRunning = false;
    engine::RoutineHandle _routine;
};

}  // namespace Corvale::Utilities

#pragma once
// CollectedGemLabel: the small counter of the gems picked up during a bonus
// level (not a panel). On any other level it does nothing at all.
//
// - At creation, on a bonus level: the canvas group's object is switched on
//   and the counter follows the level state.
// - LevelStarted: it follows the wallet's level count (CollectedGemCountUpdated).
// - Each count update: shown if it is not, then a count-up: a running count
//   hands over its current value as the last count; with x = (collected -
//   last) / 15 the count runs 0.05 s when x < 0, else min(x, 1) x 0.2 + 0.05 s,
//   showing "<sprite=0> +" and the whole part of last + v x (collected - last)
//   as v runs linearly 0..1; at its end the last count is the collected count.
// - LevelCompleted: it stops following the count (nobody follows the player
//   into the end of a bonus level yet, so no later update is awaited) and
//   waits for the bonus-level shop to close: the first closing hides it.
//   Without a shop (its slot in ResultCompanions empty) it stays as it is,
//   with a warning.
// - Show fades the group to 1 over 0.15 s; Hide fades it to 0 over 0.15 s.
// Every animation runs on scaled time.
#include "core/managers/level_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace Corvale::UI {

class CollectedGemLabel : public engine::Behaviour {
    ENGINE_TYPE(CollectedGemLabel, engine::Behaviour)
public:
    static constexpr double kFadeSeconds = 0.15;
    static constexpr float kGemsPerCountStep = 15;
    static constexpr double kCountBaseSeconds = 0.05;
    static constexpr double kCountExtraSeconds = 0.2;

    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    bool FollowsCount() const { return _countUpdates.IsConnected(); }

protected:
    void OnCreate() override;

private:
    void OnLevelStateChanged(Managers::LevelStates state);
    void OnCountUpdated();
    void HideWhenTheShopCloses();
    void CountUp();
    void Fade(float alpha);

    int _lastGemCount = 0;
    int _inProgressGemCount = 0;
    bool _shown = false;
    bool _hideOnShopClosed = false;
    engine::TweenHandle _showTween;
    engine::TweenHandle _tweener;
    engine::Connection _countUpdates;
};

}  // namespace Corvale::UI

#pragma once
// GemCollectSpawner: pays gems out visibly on a result screen. A handful of
// flat gem icons (the children of m_GemIconsHolder) burst out around the
// holder and fly into the gem label; the gems themselves are credited on a
// fixed clock of real time, whatever the icons do.
//
// When it starts, the canvas on its own object draws with its own sorting
// order (over its parent canvases).
//
// Init (a screen calls it when it opens): takes the gem label instance,
// gathers the icons in child order and switches them off.
//
// Collect(amount, source, onComplete):
// 1. GemUnlockedSFX at volume 1.
// 2. One sequence on scaled time (stopping the previous one): every icon goes
//    to the holder's origin at scale 0 and on; with r in [0, 0.5] it moves to
//    a point drawn inside a circle of radius 150 interface units around the
//    holder and scales to 1, both over r + 0.3 s (out-back), all from the
//    start. B is the end of the longest burst; a 0.5 s pause follows it.
// 3. Icon k (0, 1, 2, ...) then flies to the label's aim point over r + 0.2 s
//    (r in [0, 0.3], out-cubic), starting at B + 0.005 x k(k+1)/2 s.
// 4. When the sequence completes every icon is switched off.
// 5. Independently, 0.9 s of real time after the call: the wallet is credited
//    (amount, source), the label refreshes with its animation and
//    GemIncreasedSFX plays; 1.1 s of real time later onComplete runs.
// A Collect before Init gathers the icons and takes the label instance
// first (logged), so the gems are credited all the same; without a label the
// icons only burst and the credit and completion still happen. The credit
// happens even when the spawner's object is destroyed in the meantime; the
// completion dies with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::UI {

class GemLabel;

class GemCollectSpawner : public engine::Behaviour {
    ENGINE_TYPE(GemCollectSpawner, engine::Behaviour)
public:
    static constexpr float kBurstRadius = 150;
    static constexpr double kBurstSeconds = 0.3;
    static constexpr float kBurstSpread = 0.5f;
    static constexpr double kHoldSeconds = 0.5;
    static constexpr double kFlightSeconds = 0.2;
    static constexpr float kFlightSpread = 0.3f;
    static constexpr double kFlightStagger = 0.005;
    static constexpr double kCreditDelay = 0.9;
    static constexpr double kCompleteDelay = 1.1;

    // Its children are the gem icons.
    engine::Ref<engine::Transform> m_GemIconsHolder;

    void Init();
    void Collect(int amount, std::string source, std::function<void()> onComplete);

    // The icons gathered by Init, in child order.
    const std::vector<engine::Ref<engine::ui::RectTransform>>& GemIcons() const {
        return _gemIcons;
    }

protected:
    void OnStart() override;

private:
    void PlayIcons();
    GemLabel* Label() const;

    std::vector<engine::Ref<engine::ui::RectTransform>> _gemIcons;
    engine::Ref<GemLabel> _gemLabel;
    engine::TweenHandle _sequence;
    bool _initialized = false;
};

}  // namespace Corvale::UI

#pragma once
// TweenSystem: the world system that owns and runs the tweens of a world, in
// the frame's timer phase after routines and delayed calls. Tweens update in
// creation order over a snapshot: one made during the pass waits for the next
// frame, and one killed during the pass (from any callback) is only marked;
// the dead are dropped after the pass.
// A scene change kills every tween but those set to survive KillAll.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
class TweenCore;
class TweenDriver;
}  // namespace detail

class TweenSystem final : public WorldSystem {
public:
    // The ease of tweens that set none (sequences, delayed calls and punches
    // use Linear).
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    int PhaseOrder() const override { return 20; }

    // A new playing tween of one loop of `duration` that writes through
    // `driver` (none: an empty tween, e.g. a delayed call).
    Tween Create(double duration, std::unique_ptr<detail::TweenDriver> driver);
    Sequence CreateSequence();

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Kills the tweens whose target is `target`, and every sequence holding a
    // tween on it; returns how many.
    int Kill(const Object& target, bool complete = false);
    // Kills every tween but those set to survive KillAll; returns how many.
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Active top-level tweens (a sequence counts once).
    int ActiveCount() const;

    void OnFrameTimers() override;
    void OnSceneChange() override { KillAll(); }

private:
    void Add(const std::shared_ptr<detail::TweenCore>& core);
    std::vector<std::shared_ptr<detail::TweenCore>> LiveTopLevel() const;

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _madeDuringPass;
    Ease _defaultEase = kDefaultEase;
    bool _running = false;
};

}  // namespace engine

/*
 * Holds the world's tweens and advances the top-level ones once per frame pass. New tweens and
 * sequences enter through Add, OnFrameTimers ticks them and then drops those that ended or became
 * nested. Queries and bulk kills work on a snapshot from LiveTopLevel, so callbacks may create or
 * kill tweens meanwhile.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/tween_core.h"

namespace engine {

TweenSystem::TweenSystem(World& world) : WorldSystem(world) {}
TweenSystem::~TweenSystem() = default;

// A tween made by a callback during the pass waits in _madeDuringPass and gets its first Tick from
// the system in the next pass.
void TweenSystem::Add(const std::shared_ptr<detail::TweenCore>& core) {
    (_running ? _madeDuringPass : _tweens).push_back(core);
}

Tween TweenSystem::Create(double duration, std::unique_ptr<detail::TweenDriver> driver) {
    auto core = std::make_shared<detail::TweenCore>(world().clock(), detail::TweenCore::Kind::Value,
                                                    duration, EaseSetting::Of(_defaultEase),
                                                    std::move(driver));
    Add(core);
    return Tween(core);
}

Sequence TweenSystem::CreateSequence() {
    // A sequence has no value of its own to write, hence the null driver; the linear ease ignores
    // the default ease that Create applies.
    auto core =
        std::make_shared<detail::TweenCore>(world().clock(), detail::TweenCore::Kind::Sequence, 0.0,
                                            EaseSetting::Of(Ease::Linear), nullptr);
    Add(core);
    return Sequence(core);
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenSystem::LiveTopLevel() const {
    std::vector<std::shared_ptr<detail::TweenCore>> live;
    // Both lists are read, so tweens made earlier in a running pass are found too. Nested tweens
    // are left out because they are reached through their sequence.
    for (const auto* list : {&_tweens, &_madeDuringPass}) {
        for (const auto& core : *list) {
            if (core->IsActive() && !core->IsNested()) live.push_back(core);
        }
    }
    return live;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int killed = 0;
    for (const auto& core : LiveTopLevel()) {
        // Checked again because killing an earlier tween may have ended this one through a
        // callback. A match nested in a sequence kills the whole sequence and counts as one.
        if (core->IsActive() && core->Involves(target)) {
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    for (const auto& core : LiveTopLevel()) {
        if (core->IsActive() && !core->SurvivesKillAll()) {
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    const auto live = LiveTopLevel();
    return std::any_of(live.begin(), live.end(),
                       [&](const auto& core) { return core->Involves(target); });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(LiveTopLevel().size());
}

void TweenSystem::OnFrameTimers() {
    // A call from inside a tween callback returns here; otherwise tweens would tick twice in the
    // frame and the inner call would clear _running too early.
    if (_running) return;
    _running = true;
    // The snapshot keeps every tween of the pass alive, whatever its callbacks do.
    const std::vector<std::shared_ptr<detail::TweenCore>> pass = _tweens;
    for (const auto& core : pass) {
        // Tested at its turn rather than when the snapshot is taken, since a callback earlier in
        // the pass may have put this tween into a sequence.
        if (!core->IsNested()) core->Tick();
    }
    _running = false;
    // A nested tween can leave the list because its sequence's item holds a shared_ptr to it.
    std::erase_if(_tweens, [](const auto& core) { return !core->IsActive() || core->IsNested(); });
    for (auto& core : _madeDuringPass) _tweens.push_back(std::move(core));
    _madeDuringPass.clear();
}

}  // namespace engine

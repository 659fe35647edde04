/*
 * Caches loaded animation assets by path and drives playback once per frame. Animators and
 * sequence players enter and leave its two lists through Add and Remove, and OnFrameTimers
 * advances the animators first and the players after them. Advancing can fire events that change
 * these lists, so each walk runs over a copy.
 */
#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/anim/sequence.h"
#include "engine/anim/sequence_player.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Stores whatever Load answers, null included, so a file that failed is not read again on the next
// request.
template <typename Asset>
std::shared_ptr<const Asset> Cached(
    std::unordered_map<std::string, std::shared_ptr<const Asset>>& cache, std::string path) {
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, Asset::Load(path)).first;
    return it->second;
}

// An item listed twice would be advanced twice a frame and play at double speed.
template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <typename T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    std::erase(list, Ref<T>(&item));
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(std::string_view name) {
    return Cached(_controllers, "anim/" + std::string(name) + ".json");
}

std::shared_ptr<const AnimSequence> AnimationSystem::Sequence(std::string_view name) {
    return Cached(_sequences, "sequences/" + std::string(name) + ".json");
}

void AnimationSystem::Add(Animator& animator) {
    AddOnce(_animators, animator);
}
void AnimationSystem::Remove(Animator& animator) {
    Erase(_animators, animator);
}
void AnimationSystem::Add(SequencePlayer& player) {
    AddOnce(_players, player);
}
void AnimationSystem::Remove(SequencePlayer& player) {
    Erase(_players, player);
}

void AnimationSystem::OnFrameTimers() {
    const Clock& clock = world().clock();
    // Empty references are dropped before the copies are made.
    std::erase_if(_animators, [](const Ref<Animator>& ref) { return ref.IsNone(); });
    std::erase_if(_players, [](const Ref<SequencePlayer>& ref) { return ref.IsNone(); });
    // Events may activate or deactivate others; walk copies and re-check.
    const auto animators = _animators;
    for (const Ref<Animator>& ref : animators) {
        Animator* animator = ref.Get();
        // The copy can still hold an animator that an earlier event switched off or destroyed in
        // this same pass.
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        animator->Advance(animator->m_UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
    // Copied only after the animators have run, so a player activated by an animator's event
    // already advances in this frame, while one activated by another player waits for the next.
    const auto players = _players;
    for (const Ref<SequencePlayer>& ref : players) {
        SequencePlayer* player = ref.Get();
        if (!player || !player->IsActiveAndEnabled()) continue;
        player->Advance(player->m_UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
}

}  // namespace engine

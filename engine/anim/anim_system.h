#pragma once
// AnimationSystem: the world's animation service. It loads animation assets
// once per world (controllers from content/anim/<name>.json, sequences from
// content/sequences/<name>.json; a file that cannot be read is reported once
// and then answers nullptr) and, in the frame's timer phase (after the
// scheduler's calls), advances every active and enabled Animator and
// SequencePlayer in the order they were activated.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"

namespace engine {

class AnimatorController;
class AnimSequence;
class Animator;
class SequencePlayer;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : WorldSystem(world) {}
    int PhaseOrder() const override { return 40; }

    std::shared_ptr<const AnimatorController> Controller(std::string_view name);
    std::shared_ptr<const AnimSequence> Sequence(std::string_view name);

    // Animators and players register while active and enabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(SequencePlayer& player);
    void Remove(SequencePlayer& player);

    void OnFrameTimers() override;

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    std::unordered_map<std::string, std::shared_ptr<const AnimSequence>> _sequences;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<SequencePlayer>> _players;
};

}  // namespace engine

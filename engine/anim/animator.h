#pragma once
// Animator: plays an AnimatorController (controller.h) on its object.
//
// - Parameters are set and read by hash (Animator::StringToHash, anim_hash.h)
//   or by name. An unknown hash or a kind mismatch is a warning (once per
//   animator and hash) and changes nothing; reads then answer 0 / false.
//   GetBool also reads a trigger (set, not yet consumed).
// - A trigger stays set until a transition that tests it fires (which clears
//   every trigger that transition tests) or ResetTrigger.
// - Each update, per layer: at most one transition fires (any-state
//   transitions first, then the current state's, each in file order) and the
//   new state starts at time 0; then the current state's time advances by
//   delta x Speed() x the state's speed. Transitions are instant (no blend).
// - Where in the frame: the AnimationSystem advances every active and enabled
//   animator in the timer phase, after the frame hooks (so parameters set in
//   OnUpdate act in the same frame) and before the late hooks. Delta is the
//   frame's scaled delta, or its real delta with m_UnscaledTime.
// - Clip events fire when playback passes their time: every event with a time
//   in [previous time, new time), and those at exactly the clip's end when
//   playback reaches it. A looping clip fires each cycle's events across the
//   wrap (see kMaxEventCyclesPerUpdate). A non-looping clip holds at its end
//   (normalised time 1) and fires nothing more. Events of a layer fire only
//   while its weight is above 0. They are delivered after all layers have
//   advanced (anim_event.h), and stop once a receiver deactivates, disables
//   or destroys the animator or changes its controller; a missing operation is
//   an error line once per clip event.
// - Layer 0's weight is always 1; other weights are clamped to [0, 1].
// - Speed() multiplies every layer; negative speeds are clamped to 0.
// - Deactivating the object or disabling the animator stops its updates; on
//   the next activation parameters, states and layer weights return to the
//   controller's defaults unless m_KeepStateOnDisable.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/anim/anim_hash.h"
#include "engine/anim/controller.h"
#include "engine/core/behaviour.h"

namespace engine {

class Animator final : public Behaviour {
    ENGINE_TYPE(Animator, Behaviour)
public:
    // Authored: the controller's name; the file is content/anim/<name>.json.
    std::string m_Controller;
    bool m_UnscaledTime = false;
    bool m_KeepStateOnDisable = false;

    static int StringToHash(std::string_view name) { return AnimHash(name); }

    // Controller ----------------------------------------------------------
    // Loads content/anim/<name>.json (once per world) and plays it from its
    // defaults; false (and error lines) when it cannot be read.
    bool SetController(std::string_view name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Parameters ------------------------------------------------------------
    void SetFloat(int hash, float value);
    void SetInteger(int hash, int value);
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    float GetFloat(int hash) const;
    int GetInteger(int hash) const;
    bool GetBool(int hash) const;
    bool HasParameter(int hash) const;

    void SetFloat(std::string_view name, float value) { SetFloat(AnimHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(AnimHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(AnimHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(AnimHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(AnimHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(AnimHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(AnimHash(name)); }

    // Layers ----------------------------------------------------------------
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // -1 when there is no such layer.
    int LayerIndex(std::string_view name) const;
    std::string_view LayerName(int layer) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Playback ----------------------------------------------------------------
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }
    // Empty when there is no controller or no such layer.
    std::string_view CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    std::string_view CurrentClipName(int layer = 0) const;
    // Seconds of the current state's clip (1 for a state without a clip).
    float CurrentClipLength(int layer = 0) const;
    // Completed cycles plus the fraction of the current one.
    float NormalizedTime(int layer = 0) const;
    // Jumps to a state at a normalised time without firing events; false when
    // the layer has no such state.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // One update by `seconds` of the animator's time (the system calls it).
    void Advance(double seconds);

    // The descendant that plays the bone: the controller's "bones" entry, or
    // else a descendant named like the bone; nullptr when none is found.
    Transform* GetBoneTransform(std::string_view bone) const;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct LayerState {
        int state = 0;
        int64_t cycle = 0;
        double local = 0;  // seconds into the current cycle
        double weight = 1;
    };
    struct FiredEvent {
        int clip;
        int event;
    };

    void ResetToDefaults();
    const AnimLayerDef* LayerDef(int layer) const;
    const LayerState* Layer(int layer) const;
    double StateLength(const AnimStateDef& state) const;
    const AnimClip* StateClip(const AnimStateDef& state) const;
    double Normalized(const AnimLayerDef& def, const LayerState& layer) const;
    bool Holds(const AnimTransition& transition, const AnimLayerDef& def,
               const LayerState& layer) const;
    void Enter(const AnimLayerDef& def, LayerState& layer, int state, double normalizedTime = 0);
    void AdvanceLayer(size_t index, double seconds, std::vector<FiredEvent>& fired);
    void Deliver(const std::vector<FiredEvent>& fired);
    // Index of the parameter for `hash` when its kind is one of `kinds`, or -1
    // after a warning (once per hash).
    int Parameter(int hash, std::initializer_list<AnimParamKind> kinds, std::string_view use) const;
    void Warn(int hash, std::string_view message) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<double> _values;  // parallel to the controller's parameters
    std::vector<LayerState> _layers;
    float _speed = 1;
    bool _resetOnActivate = false;
    std::set<std::pair<int, int>> _reportedEvents;
    mutable std::unordered_set<int> _warnedHashes;
};

}  // namespace engine

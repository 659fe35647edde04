/*
 * Plays a controller's state machine: each update may take one transition per layer, moves the
 * layer's time and collects the clip events passed, which are delivered once all layers have
 * moved. Parameter values and layer states are stored index for index with the controller's
 * parameters and layers, so a change of controller has to rebuild both. A state's position is a
 * count of whole cycles plus the seconds into the current one. Parameters are addressed by name
 * hash, and a wrong use warns and falls back to doing nothing or to zero.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Silent states (no clip) play a looping second.
constexpr double kSilentStateLength = 1;

// Searches depth first and leaves out the root itself. A match deep under the first child wins
// over a direct second child of the same name; null when there is none.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().Name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

double ClampWeight(double weight) {
    return std::clamp(weight, 0.0, 1.0);
}

}  // namespace

ENGINE_DEFINE_TYPE(Animator, "Animator") {
    type.Field("m_Controller", &Animator::m_Controller);
    type.Field("m_UnscaledTime", &Animator::m_UnscaledTime);
    type.Field("m_KeepStateOnDisable", &Animator::m_KeepStateOnDisable);
    type.Property("speed", &Animator::Speed, &Animator::SetSpeed);
}

// Controller ------------------------------------------------------------------

bool Animator::SetController(std::string_view name) {
    auto controller = world().System<AnimationSystem>().Controller(name);
    if (!controller) {
        Log::Error("Animator on '{}': controller '{}' could not be loaded", Name(), name);
    }
    // A failed load passes null on, so the previous controller is dropped too and Advance does
    // nothing until another is set.
    SetController(controller);
    return _controller != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Reported events are remembered by clip and event index, which mean something else in another
    // controller.
    _reportedEvents.clear();
    _warnedHashes.clear();
    ResetToDefaults();
}

// Rebuilds values and layers from the controller, which puts every parameter back to its default
// and every layer into its entry state. Without a controller both stay empty.
void Animator::ResetToDefaults() {
    _values.clear();
    _layers.clear();
    if (!_controller) return;
    for (const AnimParameterDef& def : _controller->Parameters()) {
        _values.push_back(def.defaultValue);
    }
    const auto& layers = _controller->Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        LayerState layer;
        // The first layer has full weight whatever the controller says, and SetLayerWeight leaves
        // it alone as well.
        layer.weight = i == 0 ? 1 : ClampWeight(layers[i].weight);
        Enter(layers[i], layer, layers[i].entry);
        _layers.push_back(layer);
    }
}

void Animator::OnCreate() {
    // A controller already set from code wins over the name in the field.
    if (!_controller && !m_Controller.empty()) SetController(m_Controller);
}

void Animator::OnActivate() {
    // The reset waits from deactivation until here, so the old state can still be read while the
    // object is inactive.
    if (_resetOnActivate) ResetToDefaults();
    _resetOnActivate = false;
    world().System<AnimationSystem>().Add(*this);
}

void Animator::OnDeactivate() {
    // FindSystem can answer null, in which case there is no list to leave.
    if (auto* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
    _resetOnActivate = !m_KeepStateOnDisable;
}

// Parameters ------------------------------------------------------------------

void Animator::Warn(int hash, std::string_view message) const {
    // One warning per hash until the controller is set again, even if a later misuse is of another
    // kind; otherwise a wrong call made each frame would flood the log.
    if (_warnedHashes.insert(hash).second) Log::Warning("Animator on '{}': {}", Name(), message);
}

// Turns a hash into an index into _values, or -1 after a warning when there is no controller, no
// such parameter or one of the wrong kind. The setters and getters rely on this as their only
// check.
int Animator::Parameter(int hash, std::initializer_list<AnimParamKind> kinds,
                        std::string_view use) const {
    if (!_controller) {
        Warn(hash, fmt::format("{} of parameter hash {} without a controller", use, hash));
        return -1;
    }
    const int index = _controller->FindParameter(hash);
    if (index < 0) {
        Warn(hash, fmt::format("{}: controller {} has no parameter with hash {}", use,
                               _controller->Origin(), hash));
        return -1;
    }
    const AnimParameterDef& def = _controller->Parameters()[index];
    if (std::find(kinds.begin(), kinds.end(), def.kind) == kinds.end()) {
        Warn(hash,
             fmt::format("{}: parameter '{}' is a {}", use, def.name, AnimParamKindName(def.kind)));
        return -1;
    }
    return index;
}

void Animator::SetFloat(int hash, float value) {
    const int index = Parameter(hash, {AnimParamKind::Float}, "SetFloat");
    if (index >= 0) _values[index] = value;
}

void Animator::SetInteger(int hash, int value) {
    const int index = Parameter(hash, {AnimParamKind::Int}, "SetInteger");
    if (index >= 0) _values[index] = value;
}

void Animator::SetBool(int hash, bool value) {
    const int index = Parameter(hash, {AnimParamKind::Bool}, "SetBool");
    if (index >= 0) _values[index] = value ? 1 : 0;
}

void Animator::SetTrigger(int hash) {
    const int index = Parameter(hash, {AnimParamKind::Trigger}, "SetTrigger");
    // Stays at 1 until a transition that tests it is taken or ResetTrigger clears it, so a trigger
    // set too early is remembered.
    if (index >= 0) _values[index] = 1;
}

void Animator::ResetTrigger(int hash) {
    const int index = Parameter(hash, {AnimParamKind::Trigger}, "ResetTrigger");
    if (index >= 0) _values[index] = 0;
}

float Animator::GetFloat(int hash) const {
    const int index = Parameter(hash, {AnimParamKind::Float}, "GetFloat");
    return index >= 0 ? static_cast<float>(_values[index]) : 0.0f;
}

int Animator::GetInteger(int hash) const {
    const int index = Parameter(hash, {AnimParamKind::Int}, "GetInteger");
    return index >= 0 ? static_cast<int>(_values[index]) : 0;
}

bool Animator::GetBool(int hash) const {
    const int index = Parameter(hash, {AnimParamKind::Bool, AnimParamKind::Trigger}, "GetBool");
    return index >= 0 && _values[index] != 0;
}

bool Animator::HasParameter(int hash) const {
    return _controller && _controller->FindParameter(hash) >= 0;
}

// Layers ----------------------------------------------------------------------

const AnimLayerDef* Animator::LayerDef(int layer) const {
    // Null stands for a missing layer or controller; the queries below turn it into an empty name
    // or 0.
    if (!_controller || layer < 0 || layer >= LayerCount()) return nullptr;
    return &_controller->Layers()[layer];
}

const Animator::LayerState* Animator::Layer(int layer) const {
    return layer >= 0 && layer < LayerCount() ? &_layers[layer] : nullptr;
}

int Animator::LayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (LayerDef(i)->name == name) return i;
    }
    return -1;
}

std::string_view Animator::LayerName(int layer) const {
    const AnimLayerDef* def = LayerDef(layer);
    return def ? std::string_view(def->name) : std::string_view();
}

float Animator::LayerWeight(int layer) const {
    const LayerState* state = Layer(layer);
    return state ? static_cast<float>(state->weight) : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Layer(layer)) {
        Log::Warning("Animator on '{}': no layer {} (it has {})", Name(), layer, LayerCount());
        return;
    }
    // A request for layer 0 is ignored without a warning.
    if (layer > 0) _layers[layer].weight = ClampWeight(weight);
}

// Playback --------------------------------------------------------------------

const AnimClip* Animator::StateClip(const AnimStateDef& state) const {
    // A negative clip index marks a silent state, which has no clip and so no events.
    return state.clip >= 0 ? &_controller->Clips()[state.clip] : nullptr;
}

double Animator::StateLength(const AnimStateDef& state) const {
    const AnimClip* clip = StateClip(state);
    return clip ? clip->length : kSilentStateLength;
}

double Animator::Normalized(const AnimLayerDef& def, const LayerState& layer) const {
    // The whole part counts finished loops: cycle 2 with 0.5 s of a 2 s clip reads 2.25. A clip
    // that does not loop stops at 1.
    return static_cast<double>(layer.cycle) + layer.local / StateLength(def.states[layer.state]);
}

std::string_view Animator::CurrentStateName(int layer) const {
    const AnimLayerDef* def = LayerDef(layer);
    return def ? std::string_view(def->states[_layers[layer].state].name) : std::string_view();
}

bool Animator::IsInState(std::string_view state, int layer) const {
    // The layer check matters for an empty name, which would otherwise match the empty answer for
    // a missing layer.
    return LayerDef(layer) && CurrentStateName(layer) == state;
}

std::string_view Animator::CurrentClipName(int layer) const {
    const AnimLayerDef* def = LayerDef(layer);
    if (!def) return {};
    const AnimClip* clip = StateClip(def->states[_layers[layer].state]);
    return clip ? std::string_view(clip->name) : std::string_view();
}

float Animator::CurrentClipLength(int layer) const {
    const AnimLayerDef* def = LayerDef(layer);
    return def ? static_cast<float>(StateLength(def->states[_layers[layer].state])) : 0.0f;
}

float Animator::NormalizedTime(int layer) const {
    const AnimLayerDef* def = LayerDef(layer);
    return def ? static_cast<float>(Normalized(*def, _layers[layer])) : 0.0f;
}

// Puts the layer at a point of the state without firing the events before it. In a looping 2 s
// clip, 2.25 becomes cycle 2 and 0.5 s; negative times count as 0.
void Animator::Enter(const AnimLayerDef& def, LayerState& layer, int state, double normalizedTime) {
    layer.state = state;
    const AnimStateDef& target = def.states[state];
    const AnimClip* clip = StateClip(target);
    const double time = std::max(normalizedTime, 0.0);
    // A clip that does not loop is held at its end instead of wrapping, so 1 or more reads as
    // exactly 1 afterwards.
    if (clip && !clip->loop && time >= 1) {
        layer.cycle = 0;
        layer.local = clip->length;
        return;
    }
    const double whole = std::floor(time);
    layer.cycle = static_cast<int64_t>(whole);
    layer.local = (time - whole) * StateLength(target);
}

// Jumps at once, without testing conditions or consuming triggers. An unknown layer or state
// leaves playback as it was.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const AnimLayerDef* def = LayerDef(layer);
    const int index = def ? def->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}': layer {} has no state '{}'", Name(), layer, state);
        return false;
    }
    Enter(*def, _layers[layer], index, normalizedTime);
    return true;
}

// True when the exit time has been reached and all conditions hold; with neither present it is
// true at once. Triggers are only read here, since a transition that holds may still not be the
// one taken.
bool Animator::Holds(const AnimTransition& transition, const AnimLayerDef& def,
                     const LayerState& layer) const {
    // The time compared includes finished loops: an exit time of 0.75 still holds at 1.1 and does
    // not wait for 0.75 of the next cycle.
    if (transition.exitTime && Normalized(def, layer) < *transition.exitTime) return false;
    for (const AnimCondition& condition : transition.conditions) {
        const double value = _values[condition.parameter];
        bool holds = false;
        switch (condition.mode) {
            case AnimConditionMode::True:
            case AnimConditionMode::Trigger:
                holds = value != 0;
                break;
            case AnimConditionMode::False:
                holds = value == 0;
                break;
            case AnimConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case AnimConditionMode::Less:
                holds = value < condition.threshold;
                break;
            case AnimConditionMode::Equals:
                holds = value == condition.threshold;
                break;
            case AnimConditionMode::NotEquals:
                holds = value != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition, then plays the given seconds in the resulting state. Events passed
// go into fired and are not called here, because a receiver could replace the controller and leave
// def and layer dangling.
void Animator::AdvanceLayer(size_t index, double seconds, std::vector<FiredEvent>& fired) {
    const AnimLayerDef& def = _controller->Layers()[index];
    LayerState& layer = _layers[index];

    const AnimTransition* chosen = nullptr;
    // Transitions from any state come before the state's own, and within each list the first that
    // holds wins, so their order is their priority.
    for (const AnimTransition& transition : def.anyState) {
        // Without this skip, a condition that stays true would restart its own target on every
        // update.
        if (transition.target == layer.state && !transition.toSelf) continue;
        if (Holds(transition, def, layer)) {
            chosen = &transition;
            break;
        }
    }
    if (!chosen) {
        for (const AnimTransition& transition : def.states[layer.state].transitions) {
            if (Holds(transition, def, layer)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (chosen) {
        for (const AnimCondition& condition : chosen->conditions) {
            // Consumed only by the chosen transition. Layers advance in index order and share the
            // values, so a later layer no longer sees this trigger in the same update.
            if (condition.mode == AnimConditionMode::Trigger) _values[condition.parameter] = 0;
        }
        Enter(def, layer, chosen->target);
    }

    const AnimStateDef& state = def.states[layer.state];
    double remaining = seconds * _speed * state.speed;
    // A zero or negative step leaves the time alone, so nothing plays backwards, yet the
    // transition above has already been taken. The negated form also stops on NaN.
    if (!(remaining > 0)) return;
    const AnimClip* clip = StateClip(state);
    const bool loop = !clip || clip->loop;
    const double length = StateLength(state);
    // A layer of weight 0 keeps moving through its states and time but fires no events.
    const bool fires = clip && layer.weight > 0;
    // Each pass covers one stretch up to the clip's end. With length 1, local 0.9 and 0.2 s to go,
    // the first pass visits 0.9 to 1 with the end included and the second visits 0 up to, but not
    // including, 0.1.
    for (int cycles = 0; remaining > 0; ++cycles) {
        // Without this return, an event at exactly the clip's length would fire again on every
        // update while the clip holds.
        if (!loop && layer.local >= length) return;  // holding at the end
        // Past the limit the rest is added in one step without events: length 0.5 with 1.25 s left
        // skips 2 cycles and lands on 0.25 s. The clamp catches rounding at either edge.
        if (cycles == kMaxEventCyclesPerUpdate) {
            const double total = layer.local + remaining;
            const double skipped = std::floor(total / length);
            layer.cycle += static_cast<int64_t>(skipped);
            layer.local = std::clamp(total - skipped * length, 0.0, length);
            return;
        }
        const double room = length - layer.local;
        const bool reachesEnd = remaining >= room;
        // When the step ends inside the clip, an event at exactly this time is left for the next
        // update, which starts from it, so it fires once.
        const double to = reachesEnd ? length : layer.local + remaining;
        if (fires) {
            ForEventsBetween(clip->events, layer.local, to, reachesEnd, [&](size_t event) {
                fired.push_back({state.clip, static_cast<int>(event)});
            });
        }
        if (!reachesEnd) {
            layer.local = to;
            return;
        }
        remaining -= room;
        if (!loop) {
            layer.local = length;
            return;
        }
        layer.local = 0;
        ++layer.cycle;
    }
}

// All layers finish moving before the first event is delivered, so receivers see the state of the
// whole update.
void Animator::Advance(double seconds) {
    if (!_controller) return;
    std::vector<FiredEvent> fired;
    for (size_t i = 0; i < _layers.size(); ++i) AdvanceLayer(i, seconds, fired);
    if (!fired.empty()) Deliver(fired);
}

void Animator::Deliver(const std::vector<FiredEvent>& fired) {
    // Receivers may change the controller, deactivate the object or destroy it.
    const Ref<Animator> self(this);
    const auto controller = _controller;
    for (const FiredEvent& item : fired) {
        // Tested before each event, with self first because the other operands read members of
        // this object. Once the controller has changed, the remaining events belong to the old one
        // and are dropped.
        if (!self || _controller != controller || !IsActiveAndEnabled()) return;
        // Read through the local copy, which keeps the clips alive even if a receiver replaces the
        // controller during the call.
        const AnimClip& clip = controller->Clips()[item.clip];
        const AnimEvent& event = clip.events[item.event];
        auto problem = DeliverAnimEvent(gameObject(), event);
        // The receiver may have destroyed this animator, so self is tested again before its
        // members are used. Each clip and event pair is reported once per controller set, not on
        // every loop.
        if (problem && self && _reportedEvents.insert({item.clip, item.event}).second) {
            Log::Error("Animator on '{}' ({}): clip '{}' event '{}' at {} s: {}", Name(),
                       controller->Origin(), clip.name, event.function, event.time, *problem);
        }
    }
}

// Maps the bone name through the controller's table, or uses it as it stands when it is not
// listed. A result with a slash is looked up as a path, a plain name anywhere below this object.
Transform* Animator::GetBoneTransform(std::string_view bone) const {
    std::string_view child = bone;
    if (_controller) {
        for (const auto& [name, path] : _controller->Bones()) {
            // There is no break, so the last entry for a name decides.
            if (name == bone) child = path;
        }
    }
    if (child.find('/') != std::string_view::npos) return transform().Find(child);
    return FindDescendant(transform(), child);
}

}  // namespace engine

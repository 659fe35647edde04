/*
 * Turns a controller's JSON into the read-only asset, resolving names to vector indexes so that
 * playback need not search by text. Sections are read in dependency order: parameters and clips
 * first, then layers, whose states refer to clips and whose conditions refer to parameters, and
 * bones last. Validation is per item: a bad entry is reported and loading goes on with the next
 * one. Indexes therefore count the accepted items, not positions in the file. The controller is
 * filled while still private to Parse and is handed out as a shared pointer to const, which is
 * what lets several animators share it.
 */
#include "engine/anim/controller.h"

#include <fmt/format.h>

#include "engine/anim/anim_hash.h"
#include "engine/anim/json_fields.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Matching is exact and case-sensitive; nullopt leaves the error line to the caller, which knows
// the item.
std::optional<AnimParamKind> ParseKind(std::string_view text) {
    if (text == "float") return AnimParamKind::Float;
    if (text == "int") return AnimParamKind::Int;
    if (text == "bool") return AnimParamKind::Bool;
    if (text == "trigger") return AnimParamKind::Trigger;
    return std::nullopt;
}

// Checks the spelling alone. Whether the mode suits the parameter's kind is a separate question,
// answered by ModeFits.
std::optional<AnimConditionMode> ParseMode(std::string_view text) {
    if (text == "true") return AnimConditionMode::True;
    if (text == "false") return AnimConditionMode::False;
    if (text == "greater") return AnimConditionMode::Greater;
    if (text == "less") return AnimConditionMode::Less;
    if (text == "equals") return AnimConditionMode::Equals;
    if (text == "notEquals") return AnimConditionMode::NotEquals;
    if (text == "trigger") return AnimConditionMode::Trigger;
    return std::nullopt;
}

// Example: "greater" on a bool parameter passes ParseMode but is refused here, because a bool
// accepts True and False only. Int and float share the four comparison modes.
bool ModeFits(AnimConditionMode mode, AnimParamKind kind) {
    switch (kind) {
        case AnimParamKind::Bool:
            return mode == AnimConditionMode::True || mode == AnimConditionMode::False;
        case AnimParamKind::Trigger:
            return mode == AnimConditionMode::Trigger;
        case AnimParamKind::Int:
        case AnimParamKind::Float:
            return mode == AnimConditionMode::Greater || mode == AnimConditionMode::Less ||
                   mode == AnimConditionMode::Equals || mode == AnimConditionMode::NotEquals;
    }
    return false;
}

}  // namespace

// The reverse of ParseKind, used in error lines. The "?" is reached only by a value outside the
// enum.
std::string_view AnimParamKindName(AnimParamKind kind) {
    switch (kind) {
        case AnimParamKind::Float:
            return "float";
        case AnimParamKind::Int:
            return "int";
        case AnimParamKind::Bool:
            return "bool";
        case AnimParamKind::Trigger:
            return "trigger";
    }
    return "?";
}

// Returns the first match. ReadLayer calls this before adding each state to keep names unique, so
// a match is the only one.
int AnimLayerDef::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Hashes are distinct because ReadParameters refuses a repeated one, so the answer never depends
// on declaration order.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto json = Content::ReadJson(path);
    if (!json) return nullptr;
    return Parse(*json, path);
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& json,
                                                                    std::string_view origin) {
    auto controller = std::make_shared<AnimatorController>();
    controller->_origin = std::string(origin);
    JsonFields root(json, controller->_origin);
    if (!root.Ok()) return nullptr;
    // Keep this order. ReadLayer looks up clips and parameters as it goes, so with layers first
    // every such reference would be reported as unknown.
    controller->ReadParameters(root.Array("parameters"));
    controller->ReadClips(root.Array("clips"));
    const Json& layers = root.Array("layers");
    for (size_t i = 0; i < layers.size(); ++i) controller->ReadLayer(layers[i], i);
    // Not fatal: the controller is still returned, so users of Layers() must cope with an empty
    // list.
    if (controller->_layers.empty()) Log::Error("{}: the controller has no layers", origin);
    if (root.Has("bones")) controller->ReadBones(json["bones"]);
    return controller;
}

void AnimatorController::ReadParameters(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        JsonFields item(list[i], fmt::format("{}: parameter {}", _origin, i));
        AnimParameterDef def;
        def.name = item.String("name", true);
        const std::string kindText = item.String("type", true);
        // Leaves before ParseKind when the name or type could not be read, so one bad item does
        // not also earn an "unknown type" line.
        if (!item.Ok()) continue;
        const auto kind = ParseKind(kindText);
        if (!kind) {
            item.Fail(fmt::format("unknown type '{}' (float, int, bool or trigger)", kindText));
            continue;
        }
        def.kind = *kind;
        def.hash = AnimHash(def.name);
        if (def.kind == AnimParamKind::Bool || def.kind == AnimParamKind::Trigger) {
            // Every kind keeps its default in the same double, so true becomes 1 and false 0.
            def.defaultValue = item.Bool("default", false) ? 1 : 0;
        } else {
            def.defaultValue = item.Number("default", false);
        }
        if (!item.Ok()) continue;
        // One lookup by hash catches both a repeated name and two names that collide; the name
        // comparison only picks the message. The first declaration stays. Two parameters with one
        // hash could not be told apart, since setters and conditions find them by hash.
        if (const int other = FindParameter(def.hash); other >= 0) {
            item.Fail(_parameters[other].name == def.name
                          ? fmt::format("parameter '{}' is declared twice", def.name)
                          : fmt::format("'{}' has the same hash as '{}'", def.name,
                                        _parameters[other].name));
            continue;
        }
        _parameters.push_back(std::move(def));
    }
}

void AnimatorController::ReadClips(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        JsonFields item(list[i], fmt::format("{}: clip {}", _origin, i));
        AnimClip clip;
        clip.name = item.String("name", true);
        clip.length = item.Number("length", true);
        clip.loop = item.Bool("loop", false);
        if (!item.Ok()) continue;
        // Written as a negated test so that NaN is refused along with zero and negative lengths.
        if (!(clip.length > 0)) {
            item.Fail(fmt::format("clip '{}' needs a length above 0 seconds", clip.name));
            continue;
        }
        if (FindClip(clip.name) >= 0) {
            item.Fail(fmt::format("clip '{}' is declared twice", clip.name));
            continue;
        }
        // Events are parsed only once the clip is accepted, and against its length.
        clip.events = ParseAnimEvents(item.Array("events"), clip.length,
                                      fmt::format("{}: clip '{}'", _origin, clip.name));
        _clips.push_back(std::move(clip));
    }
}

// Works in two passes over the states: the first collects names and settings, the second reads
// transitions, which may point forward to a later state.
void AnimatorController::ReadLayer(const Json& json, size_t index) {
    JsonFields item(json, fmt::format("{}: layer {}", _origin, index));
    AnimLayerDef layer;
    layer.name = item.String("name", false, fmt::format("Layer {}", index));
    layer.weight = item.Number("weight", false, 1);
    const std::string entry = item.String("entry", false);
    const Json& states = item.Array("states");
    const Json& anyState = item.Array("anyState");
    // Drops the whole layer. Later ones move up: if layer 1 of three is refused, the file's layer
    // 2 becomes _layers[1], while its error lines and default name still say 2.
    if (!item.Ok()) return;
    const std::string where = fmt::format("{}: layer '{}'", _origin, layer.name);

    // States first, so transitions may name any state of the layer.
    std::vector<const Json*> stateJson;
    for (size_t i = 0; i < states.size(); ++i) {
        JsonFields state(states[i], fmt::format("{} state {}", where, i));
        AnimStateDef def;
        def.name = state.String("name", true);
        const std::string clip = state.String("clip", false);
        def.speed = state.Number("speed", false, 1);
        if (!state.Ok()) continue;
        if (layer.FindState(def.name) >= 0) {
            state.Fail(fmt::format("state '{}' is declared twice", def.name));
            continue;
        }
        // Zero is allowed and holds the state at its current time; NaN fails the test like a
        // negative speed.
        if (!(def.speed >= 0)) {
            state.Fail(fmt::format("state '{}' has a negative speed", def.name));
            continue;
        }
        if (!clip.empty()) {
            // An unknown clip is reported but the state is kept with clip -1, so it plays as a
            // state without a clip and transitions leading to it still resolve.
            def.clip = FindClip(clip);
            if (def.clip < 0) {
                state.Fail(fmt::format("state '{}' plays unknown clip '{}'", def.name, clip));
            }
        }
        layer.states.push_back(std::move(def));
        // Pushed together with the state so both vectors stay parallel. If states[1] is refused,
        // layer.states[1] and stateJson[1] both stand for states[2]; indexing the JSON array
        // directly would attach the wrong transitions.
        stateJson.push_back(&states[i]);
    }
    // Guarantees that index 0, the default and fallback entry, exists in every stored layer.
    if (layer.states.empty()) {
        item.Fail(fmt::format("layer '{}' has no states", layer.name));
        return;
    }
    for (size_t s = 0; s < layer.states.size(); ++s) {
        const std::string stateWhere = fmt::format("{} state '{}'", where, layer.states[s].name);
        JsonFields state(*stateJson[s], stateWhere);
        const Json& transitions = state.Array("transitions");
        for (size_t t = 0; t < transitions.size(); ++t) {
            // A refused transition is left out and the others keep their file order, which decides
            // which one fires first.
            if (auto transition = ReadTransition(
                    transitions[t], layer, fmt::format("{} transition {}", stateWhere, t), false)) {
                layer.states[s].transitions.push_back(std::move(*transition));
            }
        }
    }
    for (size_t t = 0; t < anyState.size(); ++t) {
        if (auto transition = ReadTransition(
                anyState[t], layer, fmt::format("{} any-state transition {}", where, t), true)) {
            layer.anyState.push_back(std::move(*transition));
        }
    }
    // Without an entry name, layer.entry keeps its default 0. An entry naming a state refused
    // above is unknown too and falls back to the first accepted state.
    if (!entry.empty()) {
        layer.entry = layer.FindState(entry);
        if (layer.entry < 0) {
            Log::Error("{}: unknown entry state '{}'; the first state is used", where, entry);
            layer.entry = 0;
        }
    }
    _layers.push_back(std::move(layer));
}

std::optional<AnimTransition> AnimatorController::ReadTransition(const Json& json,
                                                                 const AnimLayerDef& layer,
                                                                 const std::string& where,
                                                                 bool anyState) const {
    JsonFields item(json, where);
    const std::string to = item.String("to", true);
    AnimTransition transition;
    // Left empty when absent, since 0 would be a real exit time and would count as a reason to
    // fire in the check below.
    if (item.Has("exitTime")) transition.exitTime = item.Number("exitTime", false);
    transition.toSelf = item.Bool("toSelf", false);
    const Json& conditions = item.Array("conditions");
    if (!item.Ok()) return std::nullopt;
    // Tests for the key, not its value, so even "toSelf": false is refused on a state's own
    // transition.
    if (!anyState && item.Has("toSelf")) {
        item.Fail("'toSelf' belongs to any-state transitions only");
        return std::nullopt;
    }
    transition.target = layer.FindState(to);
    if (transition.target < 0) {
        item.Fail(fmt::format("unknown state '{}'", to));
        return std::nullopt;
    }
    for (size_t i = 0; i < conditions.size(); ++i) {
        auto condition = ReadCondition(conditions[i], fmt::format("{} condition {}", where, i));
        // One bad condition discards the whole transition; dropping just the condition would let
        // it fire in cases the file meant to exclude.
        if (!condition) return std::nullopt;
        transition.conditions.push_back(*condition);
    }
    // With neither, the transition would hold on every update and leave its state at once.
    if (transition.conditions.empty() && !transition.exitTime) {
        item.Fail("a transition needs a condition or an exit time");
        return std::nullopt;
    }
    return transition;
}

std::optional<AnimCondition> AnimatorController::ReadCondition(const Json& json,
                                                               const std::string& where) const {
    JsonFields item(json, where);
    const std::string name = item.String("parameter", true);
    const std::string modeText = item.String("mode", false);
    if (!item.Ok()) return std::nullopt;
    AnimCondition condition;
    condition.parameter = FindParameter(AnimHash(name));
    if (condition.parameter < 0) {
        item.Fail(fmt::format("unknown parameter '{}'", name));
        return std::nullopt;
    }
    const AnimParamKind kind = _parameters[condition.parameter].kind;
    std::optional<AnimConditionMode> mode;
    if (!modeText.empty()) {
        mode = ParseMode(modeText);
    } else if (kind == AnimParamKind::Bool) {
        mode = AnimConditionMode::True;
    } else if (kind == AnimParamKind::Trigger) {
        mode = AnimConditionMode::Trigger;
    } else {
        item.Fail(fmt::format("a condition on {} parameter '{}' needs a mode",
                              AnimParamKindName(kind), name));
        return std::nullopt;
    }
    // Covers both a misspelt mode and one of the wrong kind. The empty optional must be tested
    // before it is dereferenced.
    if (!mode || !ModeFits(*mode, kind)) {
        item.Fail(fmt::format("mode '{}' does not apply to {} parameter '{}'", modeText,
                              AnimParamKindName(kind), name));
        return std::nullopt;
    }
    condition.mode = *mode;
    // Bool and trigger conditions ignore "value" and keep threshold 0.
    if (kind == AnimParamKind::Int || kind == AnimParamKind::Float) {
        condition.threshold = item.Number("value", true);
        if (!item.Ok()) return std::nullopt;
    }
    return condition;
}

void AnimatorController::ReadBones(const Json& json) {
    if (!json.is_object()) {
        Log::Error("{}: 'bones' must map bone names to child names", _origin);
        return;
    }
    for (const auto& [bone, child] : json.items()) {
        // The type test comes first because get<std::string>() throws on a non-string value.
        // Whether the child exists is not checked here, as no object is known at load time.
        if (!child.is_string() || child.get<std::string>().empty()) {
            Log::Error("{}: bone '{}' must name a child", _origin, bone);
            continue;
        }
        _bones.emplace_back(bone, child.get<std::string>());
    }
}

}  // namespace engine

#pragma once
// AnimatorController: the read-only asset an Animator plays, loaded from
// content/anim/<name>.json. Several animators share one loaded controller.
//
// {
//   "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                  {"name": "Open", "type": "trigger"}],
//   "clips": [{"name": "Walk", "length": 1.0, "loop": true,
//              "events": [{"time": 0.25, "function": "Footstep", "argument": 1}]}],
//   "layers": [{"name": "Base", "weight": 1, "entry": "Idle",
//               "states": [{"name": "Idle", "clip": "IdleClip", "speed": 1,
//                           "transitions": [{"to": "Walk", "exitTime": 0.5,
//                                            "conditions": [{"parameter": "Speed",
//                                                            "mode": "greater",
//                                                            "value": 0.1}]}]}],
//               "anyState": [{"to": "Dead", "conditions": [{"parameter": "Is Dead"}]}]}],
//   "bones": {"Head": "Head_Bone", "RightHand": "Armature/Hips/Hand_R"}
// }
//
// Rules:
// - Parameter types: float, int, bool, trigger; "default" is a number (bools:
//   true/false). Parameter names must be unique and their hashes distinct.
// - Condition modes: bool "true"/"false" (default "true"); trigger "trigger"
//   (the default); int and float "greater", "less", "equals", "notEquals"
//   against "value".
// - A transition holds when every condition holds and, with "exitTime", the
//   state's normalised time has reached it. A transition needs a condition or
//   an exit time. Any-state transitions skip the state they lead to unless
//   "toSelf" is true.
// - A clip's length is in seconds (more than 0); "loop" defaults to false. A
//   state's "speed" (default 1, not negative) scales its playback. A state
//   without a clip plays a silent looping second.
// - "weight" of a layer defaults to 1; the entry state defaults to the first.
// - "bones" maps a bone name to a descendant of the animator's object: a
//   child name searched depth first, or a path of names with '/'.
// Every problem is an error line naming the file and the item; the item is
// skipped and loading goes on.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_event.h"
#include "engine/content/content.h"

namespace engine {

enum class AnimParamKind { Float, Int, Bool, Trigger };

std::string_view AnimParamKindName(AnimParamKind kind);

struct AnimParameterDef {
    std::string name;
    int hash = 0;
    AnimParamKind kind = AnimParamKind::Float;
    double defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimClip {
    std::string name;
    double length = 1;
    bool loop = false;
    std::vector<AnimEvent> events;
};

enum class AnimConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct AnimCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimConditionMode mode = AnimConditionMode::True;
    double threshold = 0;
};

struct AnimTransition {
    int target = 0;  // state index within the layer
    std::vector<AnimCondition> conditions;
    std::optional<double> exitTime;  // normalised
    bool toSelf = false;             // any-state transitions only
};

struct AnimStateDef {
    std::string name;
    int clip = -1;  // index into the controller's clips, -1 for none
    double speed = 1;
    std::vector<AnimTransition> transitions;
};

struct AnimLayerDef {
    std::string name;
    double weight = 1;
    int entry = 0;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransition> anyState;

    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    // Reads a controller file (a content path such as "anim/door.json");
    // nullptr after an error line when the file cannot be read at all.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // Builds a controller from JSON; `origin` names it in error lines. nullptr
    // when the JSON is not an object.
    static std::shared_ptr<const AnimatorController> Parse(const Json& json,
                                                           std::string_view origin);

    const std::string& Origin() const { return _origin; }
    const std::vector<AnimParameterDef>& Parameters() const { return _parameters; }
    const std::vector<AnimClip>& Clips() const { return _clips; }
    const std::vector<AnimLayerDef>& Layers() const { return _layers; }
    const std::vector<std::pair<std::string, std::string>>& Bones() const { return _bones; }

    // Index of the parameter with this hash, or -1.
    int FindParameter(int hash) const;
    int FindClip(std::string_view name) const;

private:
    void ReadParameters(const Json& list);
    void ReadClips(const Json& list);
    void ReadLayer(const Json& json, size_t index);
    std::optional<AnimTransition> ReadTransition(const Json& json, const AnimLayerDef& layer,
                                                 const std::string& where, bool anyState) const;
    std::optional<AnimCondition> ReadCondition(const Json& json, const std::string& where) const;
    void ReadBones(const Json& json);

    std::string _origin;
    std::vector<AnimParameterDef> _parameters;
    std::vector<AnimClip> _clips;
    std::vector<AnimLayerDef> _layers;
    std::vector<std::pair<std::string, std::string>> _bones;
};

}  // namespace engine

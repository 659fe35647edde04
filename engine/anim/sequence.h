#pragma once
// AnimSequence: an authored animation sequence, loaded from
// content/sequences/<name>.json. Headless, a sequence is its length and its
// timed events (anim_event.h):
// {"length": 3.5, "events": [{"time": 1.0, "function": "ShowText", "argument": "intro"}]}
// The length is in seconds and must not be negative.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_event.h"
#include "engine/content/content.h"

namespace engine {

class AnimSequence {
public:
    // nullptr after error lines when the file cannot be read or has no valid
    // length; bad events are skipped.
    static std::shared_ptr<const AnimSequence> Load(std::string_view path);
    static std::shared_ptr<const AnimSequence> Parse(const Json& json, std::string_view origin);

    const std::string& Origin() const { return _origin; }
    double Length() const { return _length; }
    const std::vector<AnimEvent>& Events() const { return _events; }

private:
    std::string _origin;
    double _length = 0;
    std::vector<AnimEvent> _events;
};

}  // namespace engine

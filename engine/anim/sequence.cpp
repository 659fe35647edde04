/*
 * Builds an immutable sequence from JSON: loading reads the content file and hands it to the
 * parser, which validates the length before parsing events against it. An unusable length gives no
 * sequence.
 */
#include "engine/anim/sequence.h"

#include "engine/anim/json_fields.h"

namespace engine {

std::shared_ptr<const AnimSequence> AnimSequence::Load(std::string_view path) {
    auto json = Content::ReadJson(path);
    if (!json) return nullptr;
    return Parse(*json, path);
}

std::shared_ptr<const AnimSequence> AnimSequence::Parse(const Json& json, std::string_view origin) {
    auto sequence = std::make_shared<AnimSequence>();
    sequence->_origin = std::string(origin);
    JsonFields root(json, sequence->_origin);
    sequence->_length = root.Number("length", true);
    // Checked before the range, since a missing length reads as 0 and would pass it.
    if (!root.Ok()) return nullptr;
    // Written as a negated comparison so that NaN is rejected too.
    if (!(sequence->_length >= 0)) {
        root.Fail("'length' must not be negative");
        return nullptr;
    }
    sequence->_events = ParseAnimEvents(root.Array("events"), sequence->_length, origin);
    return sequence;
}

}  // namespace engine

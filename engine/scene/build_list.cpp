/*
 * Turns a JSON array of scene paths into entries that can be looked up by index or by name. A
 * skipped item does not stop the load, and both lookups return pointers into the list's own
 * vector, so they must not outlive it.
 */
#include "engine/scene/build_list.h"

#include <filesystem>

#include "engine/content/content.h"
#include "engine/log/log.h"

namespace engine {

BuildList BuildList::Load(std::string_view path) {
    BuildList list;
    auto json = Content::ReadJson(path);
    if (!json) return list;
    if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
        Log::Error("{}: /scenes: expected an array of scene paths", path);
        return list;
    }
    const Json& scenes = (*json)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) {
            Log::Error("{}: /scenes/{}: expected a scene path", path, i);
            continue;
        }
        const std::string scenePath = scenes[i].get<std::string>();
        // The index counts the entries kept so far, not the place in the JSON: if /scenes/1 is a
        // number, the path at /scenes/2 gets index 1. Find(int) relies on this, as it uses the
        // index as a vector position.
        list._entries.push_back({static_cast<int>(list._entries.size()),
                                 std::filesystem::path(scenePath).stem().string(), scenePath});
    }
    return list;
}

const BuildEntry* BuildList::Find(int index) const {
    return index >= 0 && index < Count() ? &_entries[static_cast<size_t>(index)] : nullptr;
}

const BuildEntry* BuildList::Find(std::string_view name) const {
    // When two paths share a file name, the earlier entry wins.
    for (const BuildEntry& entry : _entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace engine

/*
 * Builds debug entries and appends them in call order, looking each name up first so that a taken
 * one is refused.
 */
#include "engine/debug_panel/debug_options_set.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

DebugEntry& DebugEntry::SetRange(double min, double max) {
    // Accepts the bounds in either order: SetRange(10, 2) stores 2 and 10.
    range = std::make_pair(std::min(min, max), std::max(min, max));
    return *this;
}

DebugEntry& DebugOptionsSet::AddButton(std::string category, std::string name,
                                       std::function<void()> press) {
    DebugEntry entry;
    entry.category = std::move(category);
    entry.name = std::move(name);
    entry.kind = DebugEntryKind::Button;
    entry.press = std::move(press);
    return Add(std::move(entry));
}

const DebugEntry* DebugOptionsSet::Find(std::string_view name) const {
    for (const DebugEntry& entry : _entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

DebugEntry& DebugOptionsSet::Add(DebugEntry entry) {
    if (Find(entry.name)) {
        Log::Error("Debug options '{}': a second entry named '{}' is left out", _title, entry.name);
        // Parked here so the caller still gets a valid reference to chain SetRange on; the next
        // refusal overwrites it.
        _rejected = std::move(entry);
        return _rejected;
    }
    _entries.push_back(std::move(entry));
    return _entries.back();
}

}  // namespace engine

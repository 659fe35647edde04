/*
 * Holds at most one options set and lets callers list, read, write and press its entries by name.
 * Get, Set and Press share one path: Lookup finds the entry or logs why not, the entry's kind is
 * checked, then its callback runs inside a try. A standard exception from a callback ends as a log
 * line and an empty or false result. Show replaces the whole set, so entry pointers handed out
 * earlier must not be kept across it.
 */
#include "engine/debug_panel/debug_panel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// The value brought into the entry's range; other values pass unchanged.
Value IntoRange(const DebugEntry& entry, const Value& value) {
    if (!entry.range || !value.IsNumber()) return value;
    const auto [min, max] = *entry.range;
    if (value.Kind() == ValueKind::Int) {
        // Rounds the bounds inwards so that an integer stays inside a fractional range: with 0.5
        // to 3.7 the limits are 1 and 3, and 9 becomes 3.
        const auto low = static_cast<int64_t>(std::ceil(min));
        const auto high = static_cast<int64_t>(std::floor(max));
        // std::clamp needs low <= high. A range holding no integer, such as 1.2 to 1.8, gives 2
        // and 1; the max turns that into 2 and 2.
        return Value(std::clamp(value.AsInt(), low, std::max(low, high)));
    }
    return Value(std::clamp(value.AsFloat(), min, max));
}

}  // namespace

DebugPanel* DebugPanel::Current() {
    World* world = World::Current();
    // The first call in a world creates its panel.
    return world ? &world->System<DebugPanel>() : nullptr;
}

void DebugPanel::Show(DebugOptionsSet options) {
    _options.emplace(std::move(options));
}

std::string DebugPanel::Title() const {
    return _options ? _options->Title() : std::string();
}

std::vector<std::string> DebugPanel::Categories() const {
    std::vector<std::string> categories;
    if (!_options) return categories;
    for (const DebugEntry& entry : _options->Entries()) {
        // Keeps categories in order of first appearance: entries under A, B, A give A, B.
        if (std::find(categories.begin(), categories.end(), entry.category) == categories.end()) {
            categories.push_back(entry.category);
        }
    }
    return categories;
}

std::vector<const DebugEntry*> DebugPanel::EntriesIn(std::string_view category) const {
    std::vector<const DebugEntry*> entries;
    if (!_options) return entries;
    for (const DebugEntry& entry : _options->Entries()) {
        if (entry.category == category) entries.push_back(&entry);
    }
    return entries;
}

const DebugEntry* DebugPanel::Find(std::string_view name) const {
    return _options ? _options->Find(name) : nullptr;
}

const DebugEntry* DebugPanel::Lookup(std::string_view name, std::string_view action) const {
    if (!_options) {
        Log::Warning("Debug panel: cannot {} '{}', no options are shown", action, name);
        return nullptr;
    }
    const DebugEntry* entry = _options->Find(name);
    // The action is the verb put into the message; Find stays silent on a miss.
    if (!entry) Log::Warning("Debug panel: cannot {} '{}', no such entry", action, name);
    return entry;
}

std::optional<Value> DebugPanel::Get(std::string_view name) const {
    const DebugEntry* entry = Lookup(name, "read");
    if (!entry) return std::nullopt;
    if (entry->kind != DebugEntryKind::Value) {
        Log::Warning("Debug panel: '{}' is a button and holds no value", name);
        return std::nullopt;
    }
    try {
        return entry->get();
    } catch (const std::exception& e) {
        Log::Error("Debug panel: reading '{}' failed: {}", name, e.what());
        return std::nullopt;
    }
}

bool DebugPanel::Set(std::string_view name, const Value& value) {
    const DebugEntry* entry = Lookup(name, "set");
    if (!entry) return false;
    if (entry->kind != DebugEntryKind::Value) {
        Log::Warning("Debug panel: '{}' is a button; press it instead", name);
        return false;
    }
    if (entry->IsReadOnly()) {
        Log::Warning("Debug panel: '{}' is shown only and cannot be set", name);
        return false;
    }
    try {
        std::string error;
        // Clamping comes before the setter's conversion, so an out-of-range number is adjusted and
        // not refused for its range. The log shows the value as passed in.
        if (!entry->set(IntoRange(*entry, value), &error)) {
            Log::Warning("Debug panel: '{}' refused {}: {}", name, value.ToString(), error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error("Debug panel: setting '{}' failed: {}", name, e.what());
        return false;
    }
}

bool DebugPanel::Press(std::string_view name) {
    const DebugEntry* entry = Lookup(name, "press");
    if (!entry) return false;
    if (entry->kind != DebugEntryKind::Button) {
        Log::Warning("Debug panel: '{}' is a value, not a button", name);
        return false;
    }
    try {
        // A button without an operation counts as pressed; calling an empty std::function would
        // throw.
        if (entry->press) entry->press();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Debug panel: pressing '{}' failed: {}", name, e.what());
        return false;
    }
}

}  // namespace engine

/*
 * Turns the settings JSON into a NavSettings that starts from the defaults. Load lets ReadNumber
 * and ReadAreas overwrite single values that pass their checks, so a bad value costs only itself
 * and the rest of the file still counts. AreaFromName then searches the resulting area table.
 */
#include "engine/nav/nav_settings.h"

#include <optional>

#include "engine/content/content.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// A number field within [min, max] (max exclusive when `openMax`); reported
// and skipped otherwise.
void ReadNumber(const Json& json, std::string_view file, const char* key, float& out, float min,
                float max, bool openMax = false) {
    auto it = json.find(key);
    // A missing key is no error: `out` keeps what the caller put there, which is how defaults
    // survive.
    if (it == json.end()) return;
    if (!it->is_number()) {
        Log::Error("{}: '{}' must be a number", file, key);
        return;
    }
    const auto value = it->get<double>();
    if (value < min || value > max || (openMax && value >= max)) {
        Log::Error("{}: '{}' = {} is out of range [{}, {}{}", file, key, value, min, max,
                   openMax ? ")" : "]");
        return;
    }
    out = static_cast<float>(value);
}

void ReadAreas(const Json& json, std::string_view file, NavSettings& settings) {
    auto it = json.find("areas");
    if (it == json.end()) return;
    if (!it->is_array()) {
        Log::Error("{}: 'areas' must be a list", file);
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        // find is called only on objects; anything else gets the end iterator, and the test below
        // checks the entry's type first, so that iterator is not used.
        auto index = entry.is_object() ? entry.find("index") : entry.end();
        if (!entry.is_object() || index == entry.end() || !index->is_number_integer() ||
            !NavSettings::IsValidArea(index->get<int>())) {
            Log::Error("{}: areas[{}] needs an integer 'index' from 0 to {}", file, i,
                       NavSettings::kMaxAreas - 1);
            continue;
        }
        // Entries edit the table in place: one for index 2 that gives only a cost keeps the name
        // Jump, and a second entry for the same index overrides just the fields it gives.
        NavArea& area = settings.areas[index->get<int>()];
        if (auto name = entry.find("name"); name != entry.end()) {
            if (name->is_string()) {
                area.name = name->get<std::string>();
            } else {
                Log::Error("{}: areas[{}].name must be a string", file, i);
            }
        }
        float cost = area.cost;
        ReadNumber(entry, file, "cost", cost, 1.0f, 1.0e6f);
        area.cost = cost;
        // A valid index is enough to define the area, even if its name or cost was missing or
        // rejected.
        area.defined = true;
    }
}

}  // namespace

std::array<NavArea, NavSettings::kMaxAreas> NavSettings::DefaultAreas() {
    // Indices not set below stay undefined, with cost 1, until the settings file names them.
    std::array<NavArea, kMaxAreas> areas;
    areas[kWalkable] = {"Walkable", 1.0f, true};
    areas[kNotWalkable] = {"Not Walkable", 1.0f, true};
    areas[kJump] = {"Jump", 2.0f, true};
    return areas;
}

NavSettings NavSettings::Load(std::string_view relativePath) {
    NavSettings settings;
    std::optional<Json> json = Content::ReadJson(relativePath);
    if (!json) return settings;
    if (!json->is_object()) {
        Log::Error("{}: navigation settings must be an object", relativePath);
        return settings;
    }
    ReadNumber(*json, relativePath, "agentRadius", settings.agentRadius, 0.01f, 100.0f);
    ReadNumber(*json, relativePath, "agentHeight", settings.agentHeight, 0.1f, 100.0f);
    ReadNumber(*json, relativePath, "maxClimb", settings.maxClimb, 0.0f, 100.0f);
    // The upper bound is exclusive: 89.9 is accepted, 90 is reported and the default stays.
    ReadNumber(*json, relativePath, "maxSlope", settings.maxSlope, 0.0f, 90.0f, true);
    ReadNumber(*json, relativePath, "cellSize", settings.cellSize, 0.01f, 10.0f);
    ReadNumber(*json, relativePath, "cellHeight", settings.cellHeight, 0.01f, 10.0f);
    ReadNumber(*json, relativePath, "snapDistance", settings.snapDistance, 0.0f, 100.0f);
    // ReadNumber writes floats, so the cell count takes a detour through one; a fraction is
    // dropped, and 64.9 becomes 64.
    float tileSize = static_cast<float>(settings.tileSize);
    ReadNumber(*json, relativePath, "tileSize", tileSize, 16.0f, 1024.0f);
    settings.tileSize = static_cast<int>(tileSize);
    ReadAreas(*json, relativePath, settings);
    return settings;
}

int NavSettings::AreaFromName(std::string_view name) const {
    for (int i = 0; i < kMaxAreas; ++i) {
        // Undefined areas are skipped so that their unset names cannot match; if two areas share a
        // name, the lower index wins.
        if (areas[i].defined && areas[i].name == name) return i;
    }
    return -1;
}

}  // namespace engine

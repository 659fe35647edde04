/*
 * Keeps one program-wide table of enumerations and translates between enumerator names and
 * numbers. Define pairs the names in a comma-separated list with the values by position and stores
 * the result, which Find then returns by enum name.
 */
#include "engine/core/enum_info.h"

#include <memory>
#include <unordered_map>

#include "engine/log/log.h"

namespace engine {
namespace {

struct EnumTable {
    // Held by pointer so that an EnumInfo keeps its address when the vector grows; references to
    // it are handed out.
    std::vector<std::unique_ptr<EnumInfo>> all;
    std::unordered_map<std::string, const EnumInfo*> byName;
};

EnumTable& Table() {
    // Built on first use, because ENGINE_DEFINE_ENUM registers during static initialisation, whose
    // order across source files is not fixed.
    static EnumTable table;
    return table;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

EnumInfo::EnumInfo(std::string name, std::vector<Entry> entries)
    : _name(std::move(name)), _entries(std::move(entries)) {}

std::optional<std::string_view> EnumInfo::NameOf(int64_t value) const {
    for (const Entry& entry : _entries) {
        if (entry.value == value) return std::string_view(entry.name);
    }
    return std::nullopt;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

const EnumInfo* EnumRegistry::Find(std::string_view name) {
    auto& byName = Table().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const EnumInfo& EnumRegistry::Define(std::string_view name, std::string_view commaSeparatedNames,
                                     const std::vector<int64_t>& values) {
    std::vector<EnumInfo::Entry> entries;
    size_t index = 0;
    while (!commaSeparatedNames.empty() && index < values.size()) {
        // For "A, B" the first pass takes "A" and leaves " B"; the next finds no comma, takes the
        // rest, trims it and stops.
        size_t comma = commaSeparatedNames.find(',');
        std::string_view item = Trim(commaSeparatedNames.substr(0, comma));
        entries.push_back({std::string(item), values[index++]});
        if (comma == std::string_view::npos) break;
        commaSeparatedNames.remove_prefix(comma + 1);
    }
    EnumTable& table = Table();
    table.all.push_back(std::make_unique<EnumInfo>(std::string(name), std::move(entries)));
    const EnumInfo& info = *table.all.back();
    // A duplicate is still stored and returned to its caller, but Find keeps answering with the
    // first.
    if (!table.byName.emplace(info.Name(), &info).second) {
        Log::Error("Enum '{}' is registered twice; the first one keeps the name", info.Name());
    }
    return info;
}

}  // namespace engine

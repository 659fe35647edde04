/*
 * Looks texts up by folder, language and key, and fills numbered placeholders. Find goes through
 * Load, which keeps one table per content path. Filling is a separate step on a given text, so the
 * stored tables stay unfilled.
 */
#include "engine/services/string_tables.h"

#include "engine/content/content.h"
#include "engine/log/log.h"

namespace engine::services {

std::string StringTables::PathOf(std::string_view folder, std::string_view language) {
    return std::string(folder) + "/" + std::string(language) + ".json";
}

std::optional<std::string> StringTables::Find(std::string_view folder, std::string_view language,
                                              std::string_view key) {
    const Table& table = Load(PathOf(folder, language));
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

const StringTables::Table& StringTables::Load(const std::string& path) {
    if (auto it = _tables.find(path); it != _tables.end()) return it->second;
    // The empty table enters the map before the file is read, so a failure is remembered too:
    // later lookups return above without reading or logging again. Adding other tables does not
    // move this one, as std::map keeps references valid.
    Table& table = _tables[path];
    const std::optional<Json> json = Content::ReadJson(path);
    if (!json) return table;
    if (!json->is_object()) {
        Log::Error("{}: a string table must be a JSON object of key to text, not {}", path,
                   json->type_name());
        return table;
    }
    for (const auto& [key, value] : json->items()) {
        if (!value.is_string()) {
            Log::Error("{}: '{}' must be a text, not {}; skipped", path, key, value.type_name());
            continue;
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

std::string FillParameters(std::string_view text, const std::vector<std::string>& parameters) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // With kMaxParameters at 5 the digits '0' to '4' pass; "{5}" and "{12}" are copied as they
        // stand.
        const bool placeholder = text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' &&
                                 text[i + 1] < '0' + StringTables::kMaxParameters &&
                                 text[i + 2] == '}';
        if (!placeholder) {
            filled += text[i];
            continue;
        }
        const auto index = static_cast<size_t>(text[i + 1] - '0');
        if (index < parameters.size()) filled += parameters[index];
        // Skips the digit and the closing brace, and the loop's own step skips the opening one:
        // "a{1}b" with parameters "x" and "y" gives "ayb".
        i += 2;
    }
    return filled;
}

}  // namespace engine::services

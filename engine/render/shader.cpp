/*
 * Hands out process-wide integer ids for property names and keeps named float, vector and colour
 * values in each world. The static setters and getters fetch the current world's ShaderGlobals on
 * each call, so a change of world takes effect at once. Ids outlive a world, values do not. The id
 * overloads turn the id back into its name first, so both forms reach the same entry.
 */
#include "engine/render/shader.h"

#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// An unset name and a stored zero give the same result here; HasFloat and its siblings tell them
// apart.
template <typename Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view name,
                                 typename Map::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Searches by view first, so overwriting an existing entry builds no std::string key.
template <typename Map, typename T>
void Store(Map& map, std::string_view name, T value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

// The two members mirror each other: for an interned name, names[ids[name]] is that name. Entries
// are not removed, which keeps ids stable.
struct PropertyTable {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{std::string()};  // id 0 is never handed out
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

}  // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    Store(_floats, name, value);
}
void ShaderGlobals::SetVector(std::string_view name, Vec4 value) {
    Store(_vectors, name, value);
}
void ShaderGlobals::SetColor(std::string_view name, Color value) {
    Store(_colors, name, value);
}
float ShaderGlobals::GetFloat(std::string_view name) const {
    return Lookup(_floats, name, 0.0f);
}
Vec4 ShaderGlobals::GetVector(std::string_view name) const {
    return Lookup(_vectors, name, Vec4::Zero());
}
Color ShaderGlobals::GetColor(std::string_view name) const {
    return Lookup(_colors, name, Color::Clear());
}

int Shader::PropertyToId(std::string_view name) {
    PropertyTable& table = Properties();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    // The id is the index the name is about to take, so it must be read before the append: with
    // the placeholder and one name stored, the next gets 2.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// The reference points into a growing vector; copy the string before interning another name.
const std::string& Shader::PropertyName(int id) {
    const PropertyTable& table = Properties();
    if (id < 0 || id >= static_cast<int>(table.names.size())) return table.names.front();
    return table.names[static_cast<size_t>(id)];
}

ShaderGlobals* Shader::Globals() {
    World* world = World::Current();
    return world ? &world->System<ShaderGlobals>() : nullptr;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    if (ShaderGlobals* globals = Globals()) globals->SetFloat(name, value);
}
void Shader::SetGlobalVector(std::string_view name, Vec4 value) {
    if (ShaderGlobals* globals = Globals()) globals->SetVector(name, value);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    if (ShaderGlobals* globals = Globals()) globals->SetColor(name, value);
}
float Shader::GetGlobalFloat(std::string_view name) {
    const ShaderGlobals* globals = Globals();
    return globals ? globals->GetFloat(name) : 0.0f;
}
Vec4 Shader::GetGlobalVector(std::string_view name) {
    const ShaderGlobals* globals = Globals();
    return globals ? globals->GetVector(name) : Vec4::Zero();
}
Color Shader::GetGlobalColor(std::string_view name) {
    const ShaderGlobals* globals = Globals();
    return globals ? globals->GetColor(name) : Color::Clear();
}

}  // namespace engine

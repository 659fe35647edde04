#pragma once
// Shader property names and global shader values.
//
// Property ids: PropertyToId interns a property name for the whole process,
// so components may resolve their names once (static ids) and pass the id.
//
// Global values: a per-world table of vectors, floats and colours by name that
// every material reads (for instance a point and radius the level materials
// darken around). The kinds are separate tables: a float and a vector may
// share a name. An unset value reads as zero (Color::Clear() for colours).
// The Shader facade works on the current world; with none it reads zero and
// writes nothing.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"
#include "engine/math/color.h"
#include "engine/math/vec4.h"

namespace engine {

class ShaderGlobals final : public WorldSystem {
public:
    explicit ShaderGlobals(World& world) : WorldSystem(world) {}

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return _floats.contains(name); }
    bool HasVector(std::string_view name) const { return _vectors.contains(name); }
    bool HasColor(std::string_view name) const { return _colors.contains(name); }

    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }
    const std::map<std::string, Vec4, std::less<>>& Vectors() const { return _vectors; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return _colors; }

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vec4, std::less<>> _vectors;
    std::map<std::string, Color, std::less<>> _colors;
};

class Shader {
public:
    // Same name, same id, for the whole run; ids start at 1.
    static int PropertyToId(std::string_view name);
    // The name of an id; empty for an id never handed out.
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, Vec4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static float GetGlobalFloat(std::string_view name);
    static Vec4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);

    static void SetGlobalFloat(int id, float value) { SetGlobalFloat(PropertyName(id), value); }
    static void SetGlobalVector(int id, Vec4 value) { SetGlobalVector(PropertyName(id), value); }
    static void SetGlobalColor(int id, Color value) { SetGlobalColor(PropertyName(id), value); }
    static float GetGlobalFloat(int id) { return GetGlobalFloat(PropertyName(id)); }
    static Vec4 GetGlobalVector(int id) { return GetGlobalVector(PropertyName(id)); }
    static Color GetGlobalColor(int id) { return GetGlobalColor(PropertyName(id)); }

    // The current world's table, or nullptr without a current world.
    static ShaderGlobals* Globals();
};

}  // namespace engine

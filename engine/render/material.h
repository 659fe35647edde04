#pragma once
// Material: a shader name, a render queue and named properties (floats,
// colours, vectors, textures with offset and scale) that the drawing side
// hands to the shader.
//
// Materials are data assets: content/materials/<name>.json, loaded by name
// and shared (every loader of a name gets the same instance), e.g.
//     { "type": "Material", "m_Shader": "Toon/Lit", "m_RenderQueue": 2000,
//       "m_Floats": [ { "m_Name": "_BlinkFactor", "m_Value": 0 } ],
//       "m_Colors": [ { "m_Name": "_BaseColor", "m_Value": "#FFFFFFFF" } ] }
// Scene fields refer to them as {"asset": "materials/<name>"}.
//
// Reading a property that was never set gives zero (Color::Clear(), a zero
// vector, offset (0, 0), scale (1, 1), no texture); setting one adds it.
// A copy (Copy) owns its properties apart from its source.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/math/vec4.h"
#include "engine/render/shader.h"
#include "engine/scene/asset.h"

namespace engine {

class World;

struct MaterialFloat {
    ENGINE_RECORD(MaterialFloat)
    std::string m_Name;
    float m_Value = 0.0f;
};

struct MaterialColor {
    ENGINE_RECORD(MaterialColor)
    std::string m_Name;
    Color m_Value = Color::Clear();
};

struct MaterialVector {
    ENGINE_RECORD(MaterialVector)
    std::string m_Name;
    Vec4 m_Value;
};

struct MaterialTexture {
    ENGINE_RECORD(MaterialTexture)
    std::string m_Name;
    std::string m_Texture;  // texture id for the drawing side
    Vec2 m_Offset;
    Vec2 m_Scale = Vec2::One();
};

class Material : public Asset {
    ENGINE_TYPE(Material, Asset)
public:
    static constexpr int kDefaultRenderQueue = 2000;
    // The content folder materials load from.
    static constexpr std::string_view kFolder = "materials";

    std::string m_Shader;
    int m_RenderQueue = kDefaultRenderQueue;
    std::vector<MaterialFloat> m_Floats;
    std::vector<MaterialColor> m_Colors;
    std::vector<MaterialVector> m_Vectors;
    std::vector<MaterialTexture> m_Textures;

    // The shared material content/materials/<name>.json of the current world
    // (or of `world`); nullptr (and an error line) when it cannot be loaded.
    static Material* Load(std::string_view name);
    static Material* Load(World& world, std::string_view name);

    // A new material with this one's shader, queue and properties.
    std::unique_ptr<Material> Copy(std::string name) const;

    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool HasVector(std::string_view name) const;
    bool HasTexture(std::string_view name) const;

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);

    // The same by property id (Shader::PropertyToId).
    float GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
    void SetFloat(int id, float value) { SetFloat(Shader::PropertyName(id), value); }
    Color GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
    void SetColor(int id, Color value) { SetColor(Shader::PropertyName(id), value); }
    Vec4 GetVector(int id) const { return GetVector(Shader::PropertyName(id)); }
    void SetVector(int id, Vec4 value) { SetVector(Shader::PropertyName(id), value); }
};

}  // namespace engine

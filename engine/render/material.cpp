/*
 * Looks up and edits a material's named properties, which sit in four plain vectors, one per kind.
 * Getters go through Find, directly or by way of ValueOr, and change nothing; setters go through
 * Slot, which appends an entry when the name is new. Load turns a name into an asset path and
 * leaves loading to the world's AssetStore, while Copy builds a separate material. The type
 * definitions at the end register the fields under their names.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/clone.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Linear search by exact, case-sensitive name; the first match wins if a name occurs twice. The
// result points into the vector, so it must not be kept across a call that may add an entry.
template <typename Entry>
const Entry* Find(const std::vector<Entry>& entries, std::string_view name) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [name](const Entry& entry) { return entry.m_Name == name; });
    return it == entries.end() ? nullptr : &*it;
}

// The entry named `name`, added when missing.
template <typename Entry>
Entry& Slot(std::vector<Entry>& entries, std::string_view name) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [name](const Entry& entry) { return entry.m_Name == name; });
    if (it != entries.end()) return *it;
    // The reference stays good only until the vector grows again, so callers write through it in
    // the same statement.
    Entry& added = entries.emplace_back();
    added.m_Name = std::string(name);
    return added;
}

// T is deduced from both the fallback and the return value, so the fallback must have the type of
// the entry's m_Value. Texture entries have no m_Value, which is why their getters call Find
// themselves.
template <typename Entry, typename T>
T ValueOr(const std::vector<Entry>& entries, std::string_view name, T fallback) {
    const Entry* found = Find(entries, name);
    return found ? found->m_Value : fallback;
}

}  // namespace

Material* Material::Load(std::string_view name) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Material '{}': no world to load it into", name);
        return nullptr;
    }
    return Load(*world, name);
}

// The asset path has no extension: "Stone" becomes "materials/Stone".
Material* Material::Load(World& world, std::string_view name) {
    return world.System<AssetStore>().Load<Material>(std::string(kFolder) + "/" +
                                                     std::string(name));
}

std::unique_ptr<Material> Material::Copy(std::string name) const {
    auto copy = std::make_unique<Material>();
    CopyFields(*this, *copy, {});
    // Set after the fields are copied, so the given name is the one that stays.
    copy->SetName(std::move(name));
    return copy;
}

bool Material::HasFloat(std::string_view name) const {
    return Find(m_Floats, name) != nullptr;
}
bool Material::HasColor(std::string_view name) const {
    return Find(m_Colors, name) != nullptr;
}
bool Material::HasVector(std::string_view name) const {
    return Find(m_Vectors, name) != nullptr;
}
// True for any entry of that name, even one added by SetTextureOffset or SetTextureScale whose
// texture id is still empty.
bool Material::HasTexture(std::string_view name) const {
    return Find(m_Textures, name) != nullptr;
}

float Material::GetFloat(std::string_view name) const {
    return ValueOr(m_Floats, name, 0.0f);
}
void Material::SetFloat(std::string_view name, float value) {
    Slot(m_Floats, name).m_Value = value;
}
Color Material::GetColor(std::string_view name) const {
    return ValueOr(m_Colors, name, Color::Clear());
}
void Material::SetColor(std::string_view name, Color value) {
    Slot(m_Colors, name).m_Value = value;
}
Vec4 Material::GetVector(std::string_view name) const {
    return ValueOr(m_Vectors, name, Vec4::Zero());
}
void Material::SetVector(std::string_view name, Vec4 value) {
    Slot(m_Vectors, name).m_Value = value;
}

std::string Material::GetTexture(std::string_view name) const {
    const MaterialTexture* found = Find(m_Textures, name);
    return found ? found->m_Texture : std::string();
}
// Replaces the texture id alone; an offset or scale set earlier for this name is kept.
void Material::SetTexture(std::string_view name, std::string texture) {
    Slot(m_Textures, name).m_Texture = std::move(texture);
}
Vec2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialTexture* found = Find(m_Textures, name);
    return found ? found->m_Offset : Vec2::Zero();
}
// Works before SetTexture too: the new entry holds the offset and an empty texture id until one is
// set.
void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    Slot(m_Textures, name).m_Offset = offset;
}
Vec2 Material::GetTextureScale(std::string_view name) const {
    const MaterialTexture* found = Find(m_Textures, name);
    return found ? found->m_Scale : Vec2::One();
}
void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    Slot(m_Textures, name).m_Scale = scale;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::MaterialFloat, "MaterialFloat") {
    type.Field("m_Name", &engine::MaterialFloat::m_Name);
    type.Field("m_Value", &engine::MaterialFloat::m_Value);
}

ENGINE_DEFINE_TYPE(engine::MaterialColor, "MaterialColor") {
    type.Field("m_Name", &engine::MaterialColor::m_Name);
    type.Field("m_Value", &engine::MaterialColor::m_Value);
}

ENGINE_DEFINE_TYPE(engine::MaterialVector, "MaterialVector") {
    type.Field("m_Name", &engine::MaterialVector::m_Name);
    type.Field("m_Value", &engine::MaterialVector::m_Value);
}

ENGINE_DEFINE_TYPE(engine::MaterialTexture, "MaterialTexture") {
    type.Field("m_Name", &engine::MaterialTexture::m_Name);
    type.Field("m_Texture", &engine::MaterialTexture::m_Texture);
    type.Field("m_Offset", &engine::MaterialTexture::m_Offset);
    type.Field("m_Scale", &engine::MaterialTexture::m_Scale);
}

// These strings are also the keys used in material JSON, so renaming one here means changing the
// content with it.
ENGINE_DEFINE_TYPE(engine::Material, "Material") {
    using engine::Material;
    type.Field("m_Shader", &Material::m_Shader);
    type.Field("m_RenderQueue", &Material::m_RenderQueue);
    type.Field("m_Floats", &Material::m_Floats);
    type.Field("m_Colors", &Material::m_Colors);
    type.Field("m_Vectors", &Material::m_Vectors);
    type.Field("m_Textures", &Material::m_Textures);
}

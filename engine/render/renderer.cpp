/*
 * Handles a renderer's material slots and its world-space box. Shared accessors read or replace
 * slots as they are, while Material and Materials go through Instance, which swaps a slot's
 * material for a private copy kept in _copies. Derived renderers pass their local box to ToWorld.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"

namespace engine {

engine::Bounds Renderer::Bounds() const {
    return {transform().Position(), Vec3::Zero()};
}

engine::Bounds Renderer::ToWorld(const engine::Bounds& local) const {
    const Mat4 toWorld = transform().LocalToWorldMatrix();
    const Vec3 lo = local.Min(), hi = local.Max();
    engine::Bounds world{toWorld.MultiplyPoint3x4(lo), Vec3::Zero()};
    // Each bit of corner picks low or high on one axis: 5 (binary 101) is hi.x, lo.y, hi.z. All
    // eight are needed, since under rotation the two extreme corners alone can span too little; a
    // square turned 45 degrees may put both on one axis.
    for (int corner = 1; corner < 8; ++corner) {
        world.Encapsulate(toWorld.MultiplyPoint3x4(
            {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
    }
    return world;
}

engine::Material* Renderer::SharedMaterial() const {
    return m_Materials.empty() ? nullptr : m_Materials.front().Get();
}

std::vector<engine::Material*> Renderer::SharedMaterials() const {
    std::vector<engine::Material*> materials;
    materials.reserve(m_Materials.size());
    // Slots that read null are kept as null, so positions in the result match slot numbers.
    for (const auto& material : m_Materials) materials.push_back(material.Get());
    return materials;
}

void Renderer::SetSharedMaterial(Ref<engine::Material> material) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(material));
    } else {
        m_Materials.front() = std::move(material);
    }
}

void Renderer::SetSharedMaterials(std::vector<Ref<engine::Material>> materials) {
    m_Materials = std::move(materials);
}

engine::Material* Renderer::Material() {
    return m_Materials.empty() ? nullptr : Instance(0);
}

std::vector<engine::Material*> Renderer::Materials() {
    std::vector<engine::Material*> materials;
    materials.reserve(m_Materials.size());
    for (size_t slot = 0; slot < m_Materials.size(); ++slot) materials.push_back(Instance(slot));
    return materials;
}

// Compares addresses, so a copy made by another renderer is not owned here and would be copied
// again.
bool Renderer::Owns(const engine::Material* material) const {
    for (const auto& copy : _copies) {
        if (copy.get() == material) return true;
    }
    return false;
}

// Two slots sharing one source get a copy each. Growing _copies moves only the owning pointers, so
// materials handed out earlier stay where they are.
engine::Material* Renderer::Instance(size_t slot) {
    engine::Material* source = m_Materials[slot].Get();
    if (!source || Owns(source)) return source;
    _copies.push_back(source->Copy(source->Name() + " (Instance)"));
    m_Materials[slot] = Ref<engine::Material>(_copies.back().get());
    return _copies.back().get();
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Renderer, "Renderer") {
    using engine::Renderer;
    type.Field("m_Materials", &Renderer::m_Materials);
    type.Field("m_SortingOrder", &Renderer::m_SortingOrder);
    type.Field("m_SortingLayer", &Renderer::m_SortingLayer);
}

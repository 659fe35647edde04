#pragma once
// Renderer: the base of everything that draws its object: enabled flag (the
// behaviour's), materials, sorting order and world bounds.
//
// Materials: m_Materials holds one material per slot (shared materials,
// usually loaded assets). Material() and Materials() hand out this renderer's
// own copies: the first read of a slot that does not yet hold one of its own
// copies replaces the slot with a copy named "<source> (Instance)"; later
// reads return that copy. SharedMaterial() and SharedMaterials() never copy
// (after a copy was made they return it, since it now fills the slot). The
// renderer owns its copies for its whole life, so handles to them stay valid
// after the slot is given another material.
//
// Drawn: enabled, active in the hierarchy and not pending destruction.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Behaviour {
    ENGINE_TYPE(Renderer, Behaviour)
public:
    std::vector<Ref<engine::Material>> m_Materials;
    int m_SortingOrder = 0;
    int m_SortingLayer = 0;

    bool IsDrawn() const { return IsActiveAndEnabled() && !IsDestroyPending(); }
    // World-space box around what is drawn; a renderer without geometry gives
    // an empty box at its object's position.
    virtual engine::Bounds Bounds() const;

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Slot 0, shared; nullptr when there is none (or it reads none).
    engine::Material* SharedMaterial() const;
    std::vector<engine::Material*> SharedMaterials() const;
    // Slot 0 becomes `material` (slot 0 is added when there are no slots).
    void SetSharedMaterial(Ref<engine::Material> material);
    void SetSharedMaterials(std::vector<Ref<engine::Material>> materials);

    // Slot 0 as this renderer's own copy (see the header comment); nullptr
    // when the slot is empty.
    engine::Material* Material();
    std::vector<engine::Material*> Materials();

    // Copies this renderer made, oldest first.
    const std::vector<std::unique_ptr<engine::Material>>& OwnedCopies() const { return _copies; }

protected:
    // A box in this object's local space as a world-space box around it.
    engine::Bounds ToWorld(const engine::Bounds& local) const;
    // The box around `count` world points (pointAt(i)), grown by `grow` on
    // every axis; the empty box at the object without points.
    template <typename PointAt>
    engine::Bounds AroundPoints(int count, PointAt&& pointAt, float grow) const {
        if (count <= 0) return Renderer::Bounds();
        engine::Bounds box{pointAt(0), Vec3::Zero()};
        for (int i = 1; i < count; ++i) box.Encapsulate(pointAt(i));
        box.Expand(grow);
        return box;
    }

private:
    engine::Material* Instance(size_t slot);
    bool Owns(const engine::Material* material) const;

    std::vector<std::unique_ptr<engine::Material>> _copies;
};

}  // namespace engine

#pragma once
// Baking from the scene: the glue between the physics colliders and the
// navigation mesh (the only part of this module that needs engine/physics).
//
// BakeNavMeshFromScene: the world's mesh from CollectStaticGeometry(world,
// layers) (enabled, non-trigger, static colliders on active objects of those
// layers) and the world's area volumes (NavWorld::Bake).
// NavMeshSurface: a scene's bake. It bakes when it starts (m_BakeOnStart),
// ahead of every other component's start (execution order kExecutionOrder),
// so that agents and spawners starting in the same frame find the mesh; or
// when Bake() is called (a scene loader may call it once the scene is built).
// The mesh belongs to the surface: destroying the surface (its scene
// unloading) clears it.
#include "engine/core/behaviour.h"
#include "engine/math/layer_mask.h"

namespace engine {

class World;

bool BakeNavMeshFromScene(World& world, LayerMask layers, const Object* owner = nullptr);

class NavMeshSurface : public Behaviour {
    ENGINE_TYPE(NavMeshSurface, Behaviour)
public:
    static constexpr int kExecutionOrder = -1000;

    LayerMask m_Layers = LayerMask::Everything();
    bool m_BakeOnStart = true;

    int ExecutionOrder() const override { return kExecutionOrder; }
    // True when the bake gave a mesh with at least one polygon.
    bool Bake();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace engine

#pragma once
// NavMeshObstacle: a box (m_Center, m_Size in the object's local space) that
// agents cannot walk through.
// - Carving (m_Carve): the box cuts the mesh, so paths go around it. The cut
//   covers the surfaces from the box's top down to one agent height below its
//   bottom, grown by the agent radius; the tiles under it are rebuilt. It cuts
//   when it is enabled and heals when it is disabled or destroyed (both at
//   once). Once it has moved (or turned) by more than m_MoveThreshold from its
//   cut, it re-cuts where it stands: at once, or with m_CarveOnlyStationary
//   once it has stood still for m_TimeToStationary seconds; the old cut stays
//   until then.
// - Blocking (no carve): paths ignore it; moving agents are kept out of the
//   box grown by their radius, sliding along its sides.
#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_volume.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
    ENGINE_TYPE(NavMeshObstacle, Behaviour)
public:
    Vec3 m_Center;
    Vec3 m_Size = Vec3::One();
    bool m_Carve = false;
    float m_MoveThreshold = 0.1f;
    float m_TimeToStationary = 0.5f;
    bool m_CarveOnlyStationary = true;

    // The box in world space.
    NavVolume WorldVolume() const;
    // Its cut is in the mesh now.
    bool IsCarved() const { return _carved; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavWorld;

    bool _carved = false;
    NavVolume _cut;
    Bounds _lastSeen;
    double _stillSince = 0;
};

}  // namespace engine

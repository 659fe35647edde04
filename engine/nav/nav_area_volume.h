#pragma once
// NavMeshAreaVolume: a box (m_Center, m_Size in the object's local space) that
// gives the mesh surfaces inside it an area when the mesh is baked: Not
// Walkable (1) cuts them out, others (Jump 2, custom 3 and up) change their
// travel cost and what area masks admit them. Baking reads the volumes that
// are active and enabled at that moment. Rules of overlap: nav_bake.h.
#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_volume.h"

namespace engine {

class NavMeshAreaVolume : public Behaviour {
    ENGINE_TYPE(NavMeshAreaVolume, Behaviour)
public:
    Vec3 m_Center;
    Vec3 m_Size = Vec3::One();
    int m_Area = NavSettings::kNotWalkable;

    // The box in world space with its area.
    NavVolume WorldVolume() const;
};

}  // namespace engine

/*
 * Registers the box volume's fields with the engine's type system, limiting the area to valid
 * indices, and converts the box through the object's transform into a NavVolume.
 */
#include "engine/nav/nav_area_volume.h"

#include "engine/core/game_object.h"

namespace engine {

ENGINE_DEFINE_TYPE(NavMeshAreaVolume, "NavMeshAreaVolume") {
    type.Field("m_Center", &NavMeshAreaVolume::m_Center);
    type.Field("m_Size", &NavMeshAreaVolume::m_Size);
    type.Field("m_Area", &NavMeshAreaVolume::m_Area).Range(0, NavSettings::kMaxAreas - 1);
}

NavVolume NavMeshAreaVolume::WorldVolume() const {
    return BoxVolume(transform(), m_Center, m_Size, m_Area);
}

}  // namespace engine

/*
 * Chooses which outline drawers the pass handles, searching the world afresh on each call, and
 * registers the pass's settings as named fields.
 */
#include "engine/outline/outline_camera.h"

#include "engine/core/world.h"
#include "engine/outline/outline_drawer.h"

namespace engine {

ENGINE_DEFINE_ENUM(OutlineBufferSizeMode, "OutlineBufferSizeMode", Native, Scaled)

std::vector<OutlineDrawer*> OutlineCamera::DrawersToDraw() const {
    std::vector<OutlineDrawer*> drawers;
    if (!IsActiveAndEnabled()) return drawers;
    for (OutlineDrawer* drawer : world().FindObjectsOfType<OutlineDrawer>()) {
        // OutlinedRenderers returns an empty list for a drawer that is off or being destroyed, so
        // this one test covers those cases too.
        if (!drawer->OutlinedRenderers().empty()) drawers.push_back(drawer);
    }
    return drawers;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::OutlineCamera, "OutlineCamera") {
    using engine::OutlineCamera;
    type.Field("m_RendererScale", &OutlineCamera::m_RendererScale);
    type.Field("m_DilateIterations", &OutlineCamera::m_DilateIterations);
    type.Field("m_BlurIterations", &OutlineCamera::m_BlurIterations);
    type.Field("m_BufferSizeMode", &OutlineCamera::m_BufferSizeMode);
}

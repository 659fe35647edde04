/*
 * Ages and extends a trail in the late hook, and derives its bounds from the points that remain.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

void TrailRenderer::OnLateUpdate() {
    const double now = world().clock().Time();
    // Runs before the emitting check, so a trail that has stopped emitting still fades away.
    std::erase_if(_points, [&](const TrailPoint& point) { return now - point.time > m_Time; });
    if (!m_Emitting) return;
    const Vec3 here = transform().Position();
    // Distance is measured from the last point laid, so slow movement adds up until it reaches the
    // threshold. An object at rest lays a new point once its old ones expire.
    if (_points.empty() || Distance(_points.back().position, here) >= m_MinVertexDistance) {
        _points.push_back({here, now});
    }
}

engine::Bounds TrailRenderer::Bounds() const {
    return AroundPoints(
        PositionCount(), [this](int i) { return _points[static_cast<size_t>(i)].position; },
        std::max(m_StartWidth, m_EndWidth));
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::TrailRenderer, "TrailRenderer") {
    using engine::TrailRenderer;
    type.Field("m_Time", &TrailRenderer::m_Time);
    type.Field("m_MinVertexDistance", &TrailRenderer::m_MinVertexDistance);
    type.Field("m_StartWidth", &TrailRenderer::m_StartWidth);
    type.Field("m_EndWidth", &TrailRenderer::m_EndWidth);
    type.Field("m_StartColor", &TrailRenderer::m_StartColor);
    type.Field("m_EndColor", &TrailRenderer::m_EndColor);
    type.Field("m_Emitting", &TrailRenderer::m_Emitting);
}

/*
 * Keeps the line's points behind checked indices and derives world positions and bounds from them.
 * GetPosition and SetPosition pass through CheckIndex, which logs a bad index. WorldPosition
 * builds on GetPosition, and Bounds on WorldPosition.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    m_Positions.resize(static_cast<size_t>(std::max(count, 0)));
}

bool LineRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < PositionCount()) return true;
    Log::Error("LineRenderer '{}': position {} is outside the {} positions", Name(), index,
               PositionCount());
    return false;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // A bad index reads as the zero vector, so callers get a usable value.
    return CheckIndex(index) ? m_Positions[static_cast<size_t>(index)] : Vec3::Zero();
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (CheckIndex(index)) m_Positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 point = GetPosition(index);
    return m_UseWorldSpace ? point : transform().TransformPoint(point);
}

engine::Bounds LineRenderer::Bounds() const {
    // Points go in as world positions, so the box is in world space in both modes. The larger
    // width covers the thicker end.
    return AroundPoints(
        PositionCount(), [this](int i) { return WorldPosition(i); },
        std::max(m_StartWidth, m_EndWidth));
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::LineRenderer, "LineRenderer") {
    using engine::LineRenderer;
    type.Field("m_Positions", &LineRenderer::m_Positions);
    type.Field("m_UseWorldSpace", &LineRenderer::m_UseWorldSpace);
    type.Field("m_Loop", &LineRenderer::m_Loop);
    type.Field("m_StartWidth", &LineRenderer::m_StartWidth);
    type.Field("m_EndWidth", &LineRenderer::m_EndWidth);
    type.Field("m_StartColor", &LineRenderer::m_StartColor);
    type.Field("m_EndColor", &LineRenderer::m_EndColor);
}

#pragma once
// TrailRenderer: a ribbon left behind its moving object. After every frame
// (late hook, while active and enabled) points older than m_Time seconds of
// scaled time are dropped and, while m_Emitting, the object's position is
// added once it lies at least m_MinVertexDistance from the newest point.
// Clear() drops every point. Bounds: the box around the points, grown by the
// larger width.
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

struct TrailPoint {
    Vec3 position;
    double time = 0;  // scaled time it was laid
};

class TrailRenderer : public Renderer {
    ENGINE_TYPE(TrailRenderer, Renderer)
public:
    float m_Time = 5.0f;
    float m_MinVertexDistance = 0.1f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 0.0f;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();
    bool m_Emitting = true;

    bool IsEmitting() const { return m_Emitting; }
    void SetEmitting(bool emitting) { m_Emitting = emitting; }
    void Clear() { _points.clear(); }

    const std::vector<TrailPoint>& Points() const { return _points; }
    int PositionCount() const { return static_cast<int>(_points.size()); }

    engine::Bounds Bounds() const override;

protected:
    void OnLateUpdate() override;

private:
    std::vector<TrailPoint> _points;
};

}  // namespace engine

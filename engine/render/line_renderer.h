#pragma once
// LineRenderer: a polyline through m_Positions (world space, or the object's
// local space when m_UseWorldSpace is off), its width and colour running from
// the start values to the end values; m_Loop closes it. Indices outside the
// list are refused (logged). Bounds: the box around the points, grown by the
// larger width.
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_TYPE(LineRenderer, Renderer)
public:
    std::vector<Vec3> m_Positions;
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();

    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    // Grows with points at the origin or drops the last points.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions) { m_Positions = std::move(positions); }
    // A point in world space whatever m_UseWorldSpace says.
    Vec3 WorldPosition(int index) const;

    void SetWidth(float width) { m_StartWidth = m_EndWidth = width; }
    void SetColor(Color color) { m_StartColor = m_EndColor = color; }

    engine::Bounds Bounds() const override;

private:
    bool CheckIndex(int index) const;
};

}  // namespace engine

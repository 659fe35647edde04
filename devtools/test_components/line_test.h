#pragma once
// LineTest: a hand-placed check of the angle between two lines. Every frame,
// with d1 and d2 the start point minus the end point of m_Line1 and m_Line2:
// Angle() is the unsigned angle between d1 and d2 in degrees, negated when
// Cross(d1, d2) points against the world's up axis; m_Cube's local position
// becomes Cross(d1, up) normalised (the zero point when it is shorter than
// 0.00001). A line with fewer than two points, or a missing part, skips the
// frame.
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/line_renderer.h"

class LineTest : public engine::Behaviour {
    ENGINE_TYPE(LineTest, engine::Behaviour)
public:
    engine::Ref<engine::LineRenderer> m_Line1;
    engine::Ref<engine::LineRenderer> m_Line2;
    engine::Ref<engine::Transform> m_Cube;

    float Angle() const { return _angle; }

protected:
    void OnUpdate() override;

private:
    float _angle = 0;
};

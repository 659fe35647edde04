/*
 * Measures the signed angle between two lines each frame and places a marker sideways from the
 * first. Each line is reduced to its first and last points, so bends between them do not count.
 */
#include "devtools/test_components/line_test.h"

#include <optional>

namespace {

std::optional<engine::Vec3> StartMinusEnd(const engine::LineRenderer* line) {
    if (!line || line->PositionCount() < 2) return std::nullopt;
    return line->GetPosition(0) - line->GetPosition(line->PositionCount() - 1);
}

}  // namespace

void LineTest::OnUpdate() {
    const auto d1 = StartMinusEnd(m_Line1.Get());
    const auto d2 = StartMinusEnd(m_Line2.Get());
    if (!d1 || !d2 || !m_Cube) return;
    const engine::Vec3 up = engine::Vec3::Up();
    _angle = engine::Angle(*d1, *d2);
    // Angle carries no sign, so the cross product supplies it: d1 (1,0,0) and d2 (0,0,1) cross to
    // (0,-1,0), which gives -90.
    if (engine::Dot(engine::Cross(*d1, *d2), up) < 0) _angle = -_angle;
    m_Cube->SetLocalPosition(engine::Cross(*d1, up).Normalized());
}

ENGINE_DEFINE_TYPE(LineTest, "LineTest") {
    type.Field("m_Line1", &LineTest::m_Line1);
    type.Field("m_Line2", &LineTest::m_Line2);
    type.Field("m_Cube", &LineTest::m_Cube);
}

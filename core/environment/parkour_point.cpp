/*
 * Computes both ends of a vault from the current transforms at each call, storing nothing.
 */
#include "core/environment/parkour_point.h"

namespace Corvale::Environment {

engine::Vec3 ParkourPoint::GetPosition() const {
    const engine::Transform* start = m_Position.Get();
    return start ? start->Position() : transform().Position();
}

engine::Vec3 ParkourPoint::GetNextPosition() const {
    // The direction comes from the point's own transform, even when m_Position is turned another
    // way.
    return GetPosition() + transform().Forward() * DISTANCE;
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::ParkourPoint, "ParkourPoint") {
    using Corvale::Environment::ParkourPoint;
    type.Field("m_Position", &ParkourPoint::m_Position);
}

#pragma once
// ParkourPoint: one end of a vault over an obstacle. The player is moved onto
// m_Position facing the point's own direction, then vaults to the next
// position, DISTANCE beyond it along the point's forward direction; a
// follower copies the same two positions.
//
// The point belongs to a pair (Parkour) that names both ends; until a pair
// claims it, the pair and the other end are none. Without m_Position the
// point's own transform is where the vault starts.
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"

namespace Corvale::Environment {

class Parkour;

class ParkourPoint : public engine::Behaviour {
    ENGINE_TYPE(ParkourPoint, engine::Behaviour)
public:
    static constexpr float DISTANCE = 1.5f;

    // Authored: where the vault starts.
    engine::Ref<engine::Transform> m_Position;

    // The pair this point belongs to; none.
    Environment::Parkour* Parkour() const { return nullptr; }
    // The pair's other end; none without a pair.
    ParkourPoint* GetOtherPoint() const { return nullptr; }
    // The world position of m_Position.
    engine::Vec3 GetPosition() const;
    // GetPosition plus DISTANCE along the point's forward direction.
    engine::Vec3 GetNextPosition() const;
};

}  // namespace Corvale::Environment

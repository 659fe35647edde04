#pragma once
// AlertPoint: a place an alerted crewmate walks to and searches around. The
// scene's points register in a process-wide list when they start; the level
// referee empties the list when a level is created.
//
// Use: a point is taken for DELAY_BETWEEN_USE seconds of game time after
// SetAsUsed (CheckIsBeingUsed is true while the time is below the stamp plus
// the delay); a new point counts as used long ago.
//
// Reachability, per crewmate: unknown counts as false; while false it is asked
// again (a navigation path from the crewmate's position to the point, length
// above 0) each time the crewmate looks for points; once true it stays true
// for that crewmate for the rest of the level, without further path queries.
//
// GetNearestAlertPoints(crewmate, distance): every registered point in
// registry order refreshes its reachability for the crewmate, then is offered
// when it is not taken, lies at most `distance` from the crewmate (straight
// line) and is reachable for it.
#include <map>
#include <vector>

#include "engine/core/behaviour.h"

namespace Corvale::Character::Roles {
class Crewmate;
}

namespace Corvale::Environment {

class AlertPoint : public engine::Behaviour {
    ENGINE_TYPE(AlertPoint, engine::Behaviour)
public:
    using PointList = std::vector<engine::Ref<AlertPoint>>;

    static constexpr float DELAY_BETWEEN_USE = 5;
    static constexpr float kNeverUsedAt = -9999;

    // Authored: how far a searching crewmate turns its head here, in degrees.
    float m_AllowedLookAngle = 0;

    // The registry, in registration order; destroyed points read none.
    static PointList& AlertPoints();
    static void ClearRegistry() { AlertPoints().clear(); }

    static PointList GetNearestAlertPoints(Character::Roles::Crewmate& crewmate, float distance);

    bool CheckIsBeingUsed() const;
    void SetAsUsed();
    float LastUsedAt() const { return _lastUsedAt; }

    // The stored reachability for the crewmate (false when never asked).
    bool IsReachable(const Character::Roles::Crewmate& crewmate) const;

protected:
    void OnStart() override;

private:
    void RefreshReachability(const Character::Roles::Crewmate& crewmate);

    float _lastUsedAt = kNeverUsedAt;
    // Keyed by the crewmate's instance id, which no later object reuses.
    std::map<int, bool> _isReachable;
};

}  // namespace Corvale::Environment

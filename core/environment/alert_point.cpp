/*
 * Keeps a shared list of alert points and picks from it the ones a crewmate can use now. Points
 * add themselves on start, and a search walks the list, updating each live point's per-crewmate
 * path result before filtering. SetAsUsed stamps the game time that later searches compare
 * against.
 */
#include "core/environment/alert_point.h"

#include "characters/roles/crewmate.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "foundation/utilities/helper.h"

namespace Corvale::Environment {

AlertPoint::PointList& AlertPoint::AlertPoints() {
    // Built on the first call, so the list exists whenever the first point registers.
    static PointList points;
    return points;
}

void AlertPoint::OnStart() {
    AlertPoints().emplace_back(this);
}

AlertPoint::PointList AlertPoint::GetNearestAlertPoints(Character::Roles::Crewmate& crewmate,
                                                        float distance) {
    const engine::Vec3 from = crewmate.transform().Position();
    PointList nearest;
    for (const engine::Ref<AlertPoint>& ref : AlertPoints()) {
        AlertPoint* point = ref.Get();
        // Destroyed points stay in the list as empty references until it is cleared, so each one
        // is tested before use.
        if (!point) continue;
        // This runs ahead of the filters, so even a taken or distant point may cost a path query
        // here.
        point->RefreshReachability(crewmate);
        if (point->CheckIsBeingUsed()) continue;
        if (engine::Distance(point->transform().Position(), from) > distance) continue;
        if (!point->IsReachable(crewmate)) continue;
        nearest.push_back(ref);
    }
    return nearest;
}

bool AlertPoint::CheckIsBeingUsed() const {
    // A point stamped at 20 is taken until just before 25, and free at exactly 25.
    return engine::Time::Now() < _lastUsedAt + DELAY_BETWEEN_USE;
}

void AlertPoint::SetAsUsed() {
    _lastUsedAt = engine::Time::Now();
}

bool AlertPoint::IsReachable(const Character::Roles::Crewmate& crewmate) const {
    // Looking up with find keeps this const and adds no entry for a crewmate that never asked.
    const auto found = _isReachable.find(crewmate.InstanceId());
    return found != _isReachable.end() && found->second;
}

void AlertPoint::RefreshReachability(const Character::Roles::Crewmate& crewmate) {
    // The index operator inserts false for a new crewmate, and the reference lets the result below
    // go straight into the map.
    bool& reachable = _isReachable[crewmate.InstanceId()];
    if (reachable) return;
    reachable = Pellbrook::Utilities::Helper::GetNavPathLength(crewmate.transform().Position(),
                                                               transform().Position()) > 0;
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::AlertPoint, "AlertPoint") {
    using Corvale::Environment::AlertPoint;
    type.Field("m_AllowedLookAngle", &AlertPoint::m_AllowedLookAngle);
    type.Method("SetAsUsed", &AlertPoint::SetAsUsed);
    type.Property("CheckIsBeingUsed", &AlertPoint::CheckIsBeingUsed);
}

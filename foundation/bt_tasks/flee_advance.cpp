/*
 * Makes an agent run from a chaser, based on where the chaser was last seen. Each update refreshes
 * the sighting, checks for escape and, once the thinking delay has passed, picks a new route.
 * Thinking first tries complete paths that lead away, then falls back to straight rays towards
 * open ground. _path and _hit are scratch results reused between attempts.
 */
#include "foundation/bt_tasks/flee_advance.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "foundation/bt_tasks/flee_escape.h"
#include "foundation/bt_tasks/flee_halt.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::BTCustomTasks {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Quat;
using engine::Vec3;
using Utilities::Helper;

namespace {

Vec3 Turned(Vec3 dir, float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Up()) * dir;
}

}  // namespace

std::string FleeAdvance::Summary() const {
    return "Flee(Advance) from " + chaserTarget.ToString();
}

// A failed sighting clears _positionKnown but keeps _lastKnownPosition, so the flight goes on from
// the last place the chaser was seen. The distance test comes first, so the linecast runs only for
// a near chaser.
bool FleeAdvance::Sight(Vec3 agentPosition, Vec3 chaserPosition) {
    _positionKnown = false;
    if (engine::Distance(chaserPosition, agentPosition) < kSightFraction * fledDistance.Value() &&
        !engine::Physics::Linecast(chaserPosition, agentPosition, obstacleLayerMask.Value())) {
        _lastKnownPosition = chaserPosition;
        _positionKnown = true;
    }
    return _positionKnown;
}

void FleeAdvance::OnExecute() {
    NavMeshAgent& walker = agent();
    _path = engine::NavPath();
    // Fixed for the whole run: 10 to flee, 5 of look-ahead and a stopping distance of 1 give 16.
    // It sets both how far candidates lie and the distance passed to the escape test.
    _totalDistance = fledDistance.Value() + lookAhead.Value() + walker.m_StoppingDistance;
    const engine::Ref<engine::GameObject> chaser = chaserTarget.Value();
    if (!chaser) {
        EndAction(false);
        return;
    }
    walker.m_Speed = speed.Value();
    // Without a sighting at the start there is no fresh position to flee from, so the action ends
    // as a success.
    if (!Sight(walker.transform().Position(), chaser->transform().Position())) EndAction(true);
}

void FleeAdvance::OnUpdate() {
    const engine::Ref<engine::GameObject> chaser = chaserTarget.Value();
    if (!chaser) {
        EndAction(false);
        return;
    }
    NavMeshAgent& walker = agent();
    const Vec3 here = walker.transform().Position();
    const Vec3 chaserPosition = chaser->transform().Position();
    Sight(here, chaserPosition);
    // Tested before the thinking delay, so an escape is noticed on the update it happens.
    if (Escaped(here, _lastKnownPosition, _totalDistance)) {
        EndAction(true);
        return;
    }
    if (Now() < _lastThoughtAt + thinkingDelay.Value()) return;
    _lastThoughtAt = Now();
    Think(walker, chaserPosition);
}

void FleeAdvance::Think(NavMeshAgent& walker, Vec3 chaserPosition) {
    const Vec3 a = walker.transform().Position();
    const Vec3 away = a - _lastKnownPosition;
    const float d = Helper::GetNavPathLength(_lastKnownPosition, a);
    const Vec3 dir = away.Normalized();
    const float c = away.Length();
    // The allowed turn grows with distance from the last sighting: 90 degrees at 0, 120 at half of
    // kCorneredDistance, 150 from there on outwards at the full distance.
    const float maxTurn = 90.0f + 60.0f * std::min(c / kCorneredDistance, 1.0f);
    if (FollowPathAway(walker, a, dir, d, maxTurn)) return;
    HeadForOpenGround(walker, a, dir, c, chaserPosition);
}

bool FleeAdvance::FollowPathAway(NavMeshAgent& walker, Vec3 a, Vec3 dir, float d, float maxTurn) {
    for (const float angle : kAnglesToTry) {
        // Measured from the chaser's last known position, not the agent. With the agent 4 away and
        // a total of 16, the candidate at angle 0 lies 12 beyond the agent.
        const Vec3 candidate = _lastKnownPosition + Turned(dir, angle) * _totalDistance;
        if (!NavMesh::SamplePosition(candidate, _hit, kCandidateSampleRadius)) continue;
        if (!NavMesh::CalculatePath(a, candidate, NavMesh::kAllAreas, _path) ||
            _path.Status() != engine::NavPathStatus::Complete) {
            continue;
        }
        if (!PathKeepsAway(a, d, maxTurn)) continue;
        walker.SetPath(_path);
        return true;
    }
    return false;
}

bool FleeAdvance::PathKeepsAway(Vec3 a, float d, float maxTurn) const {
    const Vec3 away = a - _lastKnownPosition;
    const auto& corners = _path.Corners();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 corner = corners[i];
        // A first corner this close is practically the agent's own position, and its direction
        // would mean nothing.
        if (i == 0 && engine::Distance(corner, a) < kStartCornerSlack) continue;
        if (engine::Angle(away, corner - a) > maxTurn) return false;
        const float lc = Helper::GetNavPathLength(_lastKnownPosition, corner);
        // Once a corner is farther from the chaser by path than the agent is, later corners no
        // longer matter: d = 5 and lc = 7 accepts. A length of 0 on either side leaves only the
        // angle test.
        if (d > 0 && lc > 0 && d < lc) return true;
    }
    return true;
}

void FleeAdvance::HeadForOpenGround(NavMeshAgent& walker, Vec3 a, Vec3 dir, float c,
                                    Vec3 chaserPosition) {
    Vec3 best = a;
    float bestDistance = 0;
    for (const float angle : kAnglesToTry2) {
        const bool cornered = c < kCorneredDistance && std::abs(angle) > kWideAngle;
        // Wide angles near the chaser are a last resort: once a stop point beats the current
        // distance by the margin, the search ends.
        if (cornered && bestDistance - c > kBeatMargin) break;
        const Vec3 candidate = walker.transform().Position() + Turned(dir, angle) * _totalDistance;
        const bool blocked = walker.Raycast(candidate, _hit);
        // Outside the cornered case the first clear ray wins at once, so the order of
        // kAnglesToTry2 is the order of preference.
        if (!cornered && !blocked) {
            walker.SetDestination(candidate);
            return;
        }
        const Vec3 stop = _hit.position;
        // Uses the chaser's actual position, even when it is out of sight, whereas c comes from
        // the last sighting.
        const float fromChaser = engine::Distance(chaserPosition, stop);
        if (fromChaser > bestDistance && engine::Distance(stop, a) > kMinStopPointMove) {
            best = stop;
            bestDistance = fromChaser;
        }
    }
    // If no stop point qualified, best is still the agent's own position.
    if (!walker.SetDestination(best)) EndAction(false);
}

void FleeAdvance::OnStop(bool) {
    // Looks the component up again and accepts that it may be absent, since stopping must also
    // work without an agent.
    if (NavMeshAgent* walker = owner().GetComponent<NavMeshAgent>()) HaltByWarpThenClear(*walker);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::FleeAdvance, "FleeAdvance") {
    using Pellbrook::BTCustomTasks::FleeAdvance;
    type.Field("chaserTarget", &FleeAdvance::chaserTarget);
    type.Field("speed", &FleeAdvance::speed);
    type.Field("fledDistance", &FleeAdvance::fledDistance);
    type.Field("lookAhead", &FleeAdvance::lookAhead);
    type.Field("thinkingDelay", &FleeAdvance::thinkingDelay);
    type.Field("obstacleLayerMask", &FleeAdvance::obstacleLayerMask);
}

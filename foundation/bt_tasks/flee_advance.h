#pragma once
// FleeAdvance: runs the owner's navigation agent away from the last place it
// saw its chaser, choosing among rotated candidate paths and preferring those
// that do not double back towards the chaser. Registered as "FleeAdvance".
//
// Sighting (at the start and in every update): the chaser counts as seen
// when it is nearer to the agent than 0.7 x fledDistance (straight distance)
// and a line cast from the chaser's position to the agent's hits nothing on
// obstacleLayerMask; then its position becomes the last known one. Unseen,
// the last known position stays.
//
// Start: totalDistance = fledDistance + lookAhead + the agent's stopping
// distance; no chaser: failure; agent speed = speed; a chaser not seen at
// the start (out of sight or too far) ends the run with success at once.
//
// Update: no chaser: failure. After the sighting, success once the straight
// distance from the agent to the last known position L is at least
// totalDistance (flee_escape.h; whether or not the chaser, unseen, is
// close). Otherwise the agent keeps following its path until thinkingDelay
// has passed since the last choice; then it chooses again. With A the agent's position, d the
// navigation path length L -> A (0 when unreachable), dir the direction
// L -> A (zero below 0.00001), c the straight distance L -> A and
// maxTurn = 90 + 60 x min(c / 5, 1) degrees:
// - First pass, angles 0, 25, -25, 45, -45, 90, -90, 115, -115, -180 (about
//   the vertical, in this order): candidate = L + rotated dir x
//   totalDistance; skipped unless the mesh has a point within 2 of it and a
//   complete path A -> candidate exists over all areas. Walking its corners
//   (corner 0 ignored within 0.1 of A), a corner whose direction from A turns
//   more than maxTurn from L -> A rejects the candidate; a corner whose path
//   length from L exceeds d (both above 0) accepts it at once; a path whose
//   corners all pass is accepted. The accepted path goes to the agent.
// - Second pass, when none was accepted: angles 0, 45, -45, 90, -90, 100,
//   -100, 130, -130, 135, -135; candidate = A + rotated dir x
//   totalDistance, traced along the mesh from the agent (a stop point and
//   whether a wall blocked it). Cornered (c < 5) at a wide angle (|angle| >
//   80) the pass stops once the best stop point's distance from the chaser
//   beats c by more than 0.5, otherwise that stop point is considered; at
//   other angles a clear line becomes the destination at once (done
//   thinking), a blocked one offers its stop point. A stop point more than
//   0.25 from A is the best so far when it lies farther from the chaser's
//   current position than the best before. The best (A when none) becomes
//   the destination; refused, the run fails.
//
// Stop (every end, and pause by the runtime's default): see flee_halt.h. The
// time of the last choice and the last known position last from one run to
// the next; a graph's first choice comes no earlier than thinkingDelay after
// time 0. The chaser and the agent themselves should not carry colliders on
// obstacleLayerMask, or they hide each other.
#include <array>
#include <string>

#include "engine/bt/task.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_path.h"

namespace Pellbrook::BTCustomTasks {

class FleeAdvance final : public engine::bt::ActionTaskFor<engine::NavMeshAgent> {
    ENGINE_TYPE(FleeAdvance, engine::bt::ActionTaskFor<engine::NavMeshAgent>)
public:
    static constexpr float kSightFraction = 0.7f;
    static constexpr float kCandidateSampleRadius = 2.0f;
    static constexpr float kStartCornerSlack = 0.1f;
    static constexpr float kCorneredDistance = 5.0f;
    static constexpr float kWideAngle = 80.0f;
    static constexpr float kBeatMargin = 0.5f;
    static constexpr float kMinStopPointMove = 0.25f;
    static constexpr std::array<float, 10> kAnglesToTry{0,  25,  -25, 45,   -45,
                                                        90, -90, 115, -115, -180};
    static constexpr std::array<float, 11> kAnglesToTry2{0,    45,  -45,  90,  -90, 100,
                                                         -100, 130, -130, 135, -135};

    engine::bt::BBParameter<engine::Ref<engine::GameObject>> chaserTarget;
    engine::bt::BBParameter<float> speed = 4.0f;
    engine::bt::BBParameter<float> fledDistance = 10.0f;
    engine::bt::BBParameter<float> lookAhead = 2.0f;
    engine::bt::BBParameter<float> thinkingDelay = 0.4f;
    engine::bt::BBParameter<engine::LayerMask> obstacleLayerMask;

    // "Flee(Advance) from $chaser"
    std::string Summary() const override;

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    // Updates the last known position; true when the chaser is seen.
    bool Sight(engine::Vec3 agentPosition, engine::Vec3 chaserPosition);
    void Think(engine::NavMeshAgent& walker, engine::Vec3 chaserPosition);
    // The first pass; true when a path was accepted and handed to the agent.
    bool FollowPathAway(engine::NavMeshAgent& walker, engine::Vec3 a, engine::Vec3 dir, float d,
                        float maxTurn);
    // Whether the corners of _path keep away from the last known position.
    bool PathKeepsAway(engine::Vec3 a, float d, float maxTurn) const;
    // The second pass and the final destination.
    void HeadForOpenGround(engine::NavMeshAgent& walker, engine::Vec3 a, engine::Vec3 dir, float c,
                           engine::Vec3 chaserPosition);

    float _totalDistance = 0;
    double _lastThoughtAt = 0;
    engine::NavPath _path;
    engine::NavMeshHit _hit;
    bool _positionKnown = false;
    engine::Vec3 _lastKnownPosition;
};

}  // namespace Pellbrook::BTCustomTasks

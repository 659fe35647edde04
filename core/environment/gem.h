#pragma once
// Gem: one gem visual, pooled by the wallet (GemManager) or placed in a
// level. Its first child is the visible gem (the mesh); a particle system
// among its children is the collect burst.
//
// Life of a pooled gem: in the pool (inactive) -> hopping (a scatter only)
// -> flying into the player -> arrived (mesh hidden, burst playing) -> back in
// the pool 0.5 s later.
// - Spawn (a scatter): takes the player, activates the gem and its mesh at
//   `from`, then over 0.2 s moves x and z linearly MOVE_DISTANCE along the
//   direction while the height follows the wallet's m_YFalloffCurve towards
//   from.y + 2; waits 0.3 s; then GetCollected.
// - SimpleSpawn: the same placing without the hop, and GetCollected at once.
// - GetCollected: stops every tween of the gem where it stands. Before the
//   level has started the gem vanishes uncounted. Otherwise it flies, on
//   scaled time with ease out-quad, to 1.2 above the player (followed on
//   every update): 0.25 s straight, or 0.5 s along the quadratic Bezier
//   curve through a control point 5 units to the side of the player (the
//   side turned about the flight direction by m_RotationDisplacement x 180
//   degrees), fixed when the flight begins.
// - Arrival: hides the mesh, plays the burst, a selection tap, the scatter's
//   GemCollectSFX or the single gem's GemSingleCollectSFX at volume 1, adds
//   the gem's value to the wallet's level count (raising its event), and
//   deactivates the gem 0.5 s later (which returns a pooled gem).
// - The player is held weakly: with no player a resting gem is never picked
//   up, and a flight with no player (or whose player goes) ends uncounted,
//   the gem hidden and returned.
// - CheckForCollection (every frame while active): unless the gem is hopping
//   or already collected, or the player is inside a vent, a player nearer
//   than m_CollectionDistance collects it (the gems a level places).
// - Deactivation stops the gem's tweens and its pending return, so a gem
//   recalled to the pool never arrives.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "engine/render/particle_system.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tween.h"
#include "foundation/object_pool/poolable_object.h"

namespace Corvale::Environment {

class Gem final : public Pellbrook::ObjectPool::PoolableObject {
    ENGINE_TYPE(Gem, Pellbrook::ObjectPool::PoolableObject)
public:
    // How far a scattered gem hops sideways.
    static constexpr float MOVE_DISTANCE = 3;
    static constexpr double kHopDuration = 0.2;
    static constexpr float kHopHeight = 2;
    static constexpr double kRestAfterHop = 0.3;
    static constexpr double kStraightFlightDuration = 0.25;
    static constexpr double kCurvedFlightDuration = 0.5;
    // The flight aims this far above the player's position.
    static constexpr float kTargetHeight = 1.2f;
    // How far to the side of the player the curve's control point lies.
    static constexpr float kCurveHandleDistance = 5;
    static constexpr double kReturnDelay = 0.5;

    // Authored.
    float m_CollectionDistance = 2;
    bool m_UseCurve = false;
    // Turns the curve about the flight direction (1 is half a turn).
    float m_RotationDisplacement = 0;

    void Spawn(engine::Vec3 from, engine::Vec3 direction, int value);
    void SimpleSpawn(engine::Vec3 position, int gemValue);
    void GetCollected();
    void CheckForCollection();

    int GemValue() const { return _gemValue; }
    bool IsBeingSpawned() const { return _isBeingSpawned; }
    bool IsBeingCollected() const { return _isBeingCollected; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDeactivate() override;

private:
    void TakePlayer();
    // Activates the gem and its mesh at `position` worth `value`.
    void Place(engine::Vec3 position, int value);
    // Where the flight aims now; false when there is no player.
    bool FlightTarget(engine::Vec3& target) const;
    void Fly(float t);
    void Arrive();
    // Hides the gem and sends it back without counting.
    void Vanish();
    void StopMoving();

    int _gemValue = 1;
    bool _isBeingSpawned = false;
    bool _isBeingCollected = false;
    // Set by a scatter (Spawn).
    bool _isFromBubble = false;
    engine::Vec3 _flightStart;
    engine::Vec3 _curveHandlePos;
    engine::Ref<engine::GameObject> _meshObject;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Sequence _sequence;
    engine::Tween _flight;
    engine::CallHandle _return;
};

}  // namespace Corvale::Environment

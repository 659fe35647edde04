#pragma once
// FootstepsGenerator: lays a trail of footprints behind its character while
// it is enabled (the footprints power-up switches it on and off).
//
// - Initialize (once; also when it starts): a new top-level object
//   "Footsteps <character name>" with a pool of 40 copies of
//   m_FootstepTemplate that never grows, so the 41st print takes back the one
//   handed out earliest. Without a template an error line names the
//   character and no trail is laid.
// - Every frame while enabled, once the pool is filled: a print when at least
//   0.15 s of game time have passed since the last one and the character
//   stands at least 0.4 from the last print's place (which starts at the
//   origin). The print takes the character's position and rotation, the
//   watched object and distance when m_HideBasedOnDistanceFromObject is set,
//   and the other side than the previous print (the first is Right).
// - EnableHideBasedOnObject(object, distance): later prints linger until
//   `object` comes within `distance` (see Footstep).
// - HideAllFootsteps: a fast hide on every print of the pool.
#include "characters/visual/footstep.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Pellbrook::ObjectPool {
class PoolManager;
}

namespace Corvale::Character::Visual {

class FootstepsGenerator final : public engine::Behaviour {
    ENGINE_TYPE(FootstepsGenerator, engine::Behaviour)
public:
    static constexpr float MIN_TIME_DELAY = 0.15f;
    static constexpr float MIN_DISTANCE = 0.4f;
    static constexpr int kPoolSize = 40;

    // Authored.
    engine::Ref<Footstep> m_FootstepTemplate;
    bool m_HideBasedOnDistanceFromObject = false;
    engine::Ref<engine::Transform> m_HideOnlyIfNearObject;
    float m_HideDistanceFromObject = 0;

    void Initialize();
    void EnableHideBasedOnObject(engine::Transform* object, float distance);
    void HideAllFootsteps();

    // Read access for tools and tests.
    bool IsInitialized() const { return _isInitialized; }
    engine::GameObject* Holder() const { return _holder.Get(); }
    Pellbrook::ObjectPool::PoolManager* Pool() const { return _poolManager.Get(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::GameObject> _holder;
    bool _isInitialized = false;
    float _lastGeneratedAt = 0;
    engine::Vec3 _lastGeneratedAtPlace = engine::Vec3::Zero();
    engine::Ref<Pellbrook::ObjectPool::PoolManager> _poolManager;
    Footstep::Side _currentFootstepSide = Footstep::Side::Left;
};

}  // namespace Corvale::Character::Visual

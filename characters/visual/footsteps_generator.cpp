/*
 * Lays a trail by reusing a fixed pool of footprints instead of creating objects as the character
 * moves. The pool is built once, at start or by an earlier direct call. Each update then passes a
 * time gate and a distance gate, takes a print from the pool, places it, sets its side and shows
 * it. The time and place of the last print feed both gates and change only when a print was really
 * laid.
 */
#include "characters/visual/footsteps_generator.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "foundation/object_pool/pool_manager.h"

namespace Corvale::Character::Visual {

using Pellbrook::ObjectPool::PoolableObject;
using Pellbrook::ObjectPool::PoolManager;

ENGINE_DEFINE_TYPE(FootstepsGenerator, "FootstepsGenerator") {
    type.Field("m_FootstepTemplate", &FootstepsGenerator::m_FootstepTemplate);
    type.Field("m_HideBasedOnDistanceFromObject",
               &FootstepsGenerator::m_HideBasedOnDistanceFromObject);
    type.Field("m_HideOnlyIfNearObject", &FootstepsGenerator::m_HideOnlyIfNearObject);
    type.Field("m_HideDistanceFromObject", &FootstepsGenerator::m_HideDistanceFromObject);
    type.Method("Initialize", &FootstepsGenerator::Initialize);
    type.Method("HideAllFootsteps", &FootstepsGenerator::HideAllFootsteps);
}

void FootstepsGenerator::OnStart() {
    Initialize();
}

void FootstepsGenerator::Initialize() {
    if (_isInitialized) return;
    // Set before the template check, so a missing template is reported once and later calls do
    // nothing, even if a template has been assigned since.
    _isInitialized = true;
    Footstep* original = m_FootstepTemplate.Get();
    if (!original) {
        engine::Log::Error("{}: FootstepsGenerator has no m_FootstepTemplate; it lays no trail",
                           gameObject().Name());
        return;
    }
    engine::GameObject& holder = world().CreateGameObject("Footsteps " + gameObject().Name());
    _holder = engine::Ref<engine::GameObject>(&holder);
    PoolManager& pool = holder.AddComponent<PoolManager>([original](PoolManager& created) {
        created.templateObject = engine::Ref<PoolableObject>(original);
        created.initializedObject = kPoolSize;
        created.disableCreatingMore = true;
    });
    _poolManager = engine::Ref<PoolManager>(&pool);
}

void FootstepsGenerator::OnUpdate() {
    PoolManager* pool = _poolManager.Get();
    // The pool fills in its own start step; until then there is nothing to lay.
    if (!pool || pool->AllObject().empty()) return;
    const float now = engine::Time::Now();
    // The slower gate decides the spacing. At 2 units per second, 0.4 units take 0.2 s, so
    // distance decides; at 4 units per second, 0.15 s already covers 0.6 units, so time does.
    if (now - _lastGeneratedAt < MIN_TIME_DELAY) return;
    const engine::Vec3 position = transform().Position();
    if (engine::Distance(position, _lastGeneratedAtPlace) < MIN_DISTANCE) return;
    auto* print = dynamic_cast<Footstep*>(pool->RetrieveObject());
    // Leaving here keeps the time, place and side as they were, so the next frame tries again.
    if (!print) return;
    print->transform().SetPositionAndRotation(position, transform().Rotation());
    if (m_HideBasedOnDistanceFromObject) {
        print->SetHideOnlyIfNearObject(m_HideOnlyIfNearObject.Get(), m_HideDistanceFromObject);
    }
    // Flipped before use, which is why the field starts at Left.
    _currentFootstepSide =
        _currentFootstepSide == Footstep::Side::Left ? Footstep::Side::Right : Footstep::Side::Left;
    print->Show(_currentFootstepSide);
    _lastGeneratedAt = now;
    _lastGeneratedAtPlace = position;
}

void FootstepsGenerator::EnableHideBasedOnObject(engine::Transform* object, float distance) {
    // Read when the next print is laid; prints already on the ground keep the settings they were
    // given.
    m_HideOnlyIfNearObject = engine::Ref<engine::Transform>(object);
    m_HideDistanceFromObject = distance;
    m_HideBasedOnDistanceFromObject = true;
}

void FootstepsGenerator::HideAllFootsteps() {
    PoolManager* pool = _poolManager.Get();
    if (!pool) return;
    // By index: a hide may return a print to the pool's lists.
    const auto& prints = pool->AllObject();
    for (size_t i = 0; i < prints.size(); ++i) {
        if (auto* print = dynamic_cast<Footstep*>(prints[i].Get())) print->Hide(true);
    }
}

}  // namespace Corvale::Character::Visual

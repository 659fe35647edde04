#pragma once
// NearbyCharacterMonitor: a trigger-sphere sensor that lists the spawned
// characters near its owner that pass an optional filter, in order of entry,
// and announces each one that enters or leaves the list.
//
// - The sphere and its trigger relay sit on a child object and belong to the
//   owner's rigid body, so the owner never senses itself; they carry a tag of
//   their own, never "Npc" or "Player", so sensors never list each other.
// - The list is empty from construction; notifications are ignored until the
//   first Init, and a later Init drops the list without announcements.
// - Stay: a collider tagged "Npc" or "Player" whose object holds a spawned
//   body is added (announced once) when there is no filter or it passes, and
//   removed (announced) otherwise. Exit: such a body is removed (also when not
//   spawned).
// - After every frame a filtered sensor tests its list again and removes and
//   announces each body that fails; bodies destroyed meanwhile are dropped
//   silently, filtered or not.
// - Activation switches the relay's object (and a shown radius marker) on,
//   deactivation off.
#include <vector>

#include "characters/abilities/nearby/nearby_character_filter.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/physics/colliders.h"
#include "foundation/utilities/trigger_event_launcher.h"

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

class NearbyCharacterMonitorTrigger;

class NearbyCharacterMonitor final : public engine::Behaviour {
    ENGINE_TYPE(NearbyCharacterMonitor, engine::Behaviour)
public:
    using Body = Controllers::CharacterController;

    // Authored.
    engine::Ref<Pellbrook::Utilities::TriggerEventLauncher> m_TriggerEventLauncher;
    engine::Ref<engine::SphereCollider> m_TriggerCollider;
    engine::Ref<engine::Transform> m_Visualizer;

    // (character, true when it entered, false when it left).
    engine::Event<engine::Ref<Body>, bool> NearbyCharactersChanged;

    const std::vector<engine::Ref<Body>>& NearbyCharacters() const { return _nearbyCharacters; }
    bool IsInitialized() const { return _initialized; }

    // A fresh empty list, the filter (may be none), the radius and whether the
    // radius marker shows.
    void Init(INearbyCharacterFilter* filter, float radius, bool showVisualizer);
    void UpdateTriggerRadius(float radius);
    // Forgets the body without an announcement; the next stay adds it again.
    void RetestFor(const Body& body);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateUpdate() override;

private:
    friend class NearbyCharacterMonitorTrigger;

    void StayCheck(engine::Collider& other);
    void ExitCheck(engine::Collider& other);
    void Add(Body& body);
    void Remove(Body& body);
    void ShowVisualizer(bool show);

    std::vector<engine::Ref<Body>> _nearbyCharacters;
    engine::Ref<INearbyCharacterFilter> _filter;
    bool _showVisualizer = false;
    bool _initialized = false;
};

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring

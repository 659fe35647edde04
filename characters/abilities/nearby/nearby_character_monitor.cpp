/*
 * Turns trigger notifications into a list of nearby characters without duplicates. OnCreate
 * subscribes to the relay, whose stay and exit events lead to StayCheck and ExitCheck; these end
 * in Add and Remove, which change the list before raising the event, so listeners see it already
 * updated. OnLateUpdate tests the list again, because a body can stop passing the filter without
 * leaving the sphere. Init must run before the checks do anything.
 */
#include "characters/abilities/nearby/nearby_character_monitor.h"

#include <algorithm>

#include "characters/controllers/character_controller.h"
#include "core/constants/game_tags.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

namespace {

// The body of a collider tagged as a character, or none.
Controllers::CharacterController* CharacterBody(engine::Collider& collider) {
    // Testing the tag first spares the component lookup for colliders that are not characters.
    if (!collider.CompareTag(Constants::GameTags::NPC) &&
        !collider.CompareTag(Constants::GameTags::PLAYER)) {
        return nullptr;
    }
    return collider.GetComponent<Controllers::CharacterController>();
}

}  // namespace

void NearbyCharacterMonitor::OnCreate() {
    Pellbrook::Utilities::TriggerEventLauncher* relay = m_TriggerEventLauncher.Get();
    if (!relay) {
        engine::Log::Error("NearbyCharacterMonitor on '{}': no trigger relay; it senses nothing",
                           Name());
        return;
    }
    // Subscribing here rather than in OnActivate keeps repeated activation from adding further
    // handlers.
    relay->OnTriggerStayEvent.Add(*this, [this](const engine::Ref<engine::GameObject>&,
                                                const engine::Ref<engine::Collider>& other) {
        if (engine::Collider* collider = other.Get()) StayCheck(*collider);
    });
    relay->OnTriggerExitEvent.Add(*this, [this](const engine::Ref<engine::GameObject>&,
                                                const engine::Ref<engine::Collider>& other) {
        if (engine::Collider* collider = other.Get()) ExitCheck(*collider);
    });
}

void NearbyCharacterMonitor::OnActivate() {
    if (Pellbrook::Utilities::TriggerEventLauncher* relay = m_TriggerEventLauncher.Get()) {
        relay->gameObject().SetActive(true);
    }
    if (_showVisualizer) ShowVisualizer(true);
}

void NearbyCharacterMonitor::OnDeactivate() {
    if (Pellbrook::Utilities::TriggerEventLauncher* relay = m_TriggerEventLauncher.Get()) {
        // The relay may sit on the sensor's own object; switching that off here would take the
        // whole object down along with the sensor.
        if (&relay->gameObject() != &gameObject()) relay->gameObject().SetActive(false);
    }
    ShowVisualizer(false);
}

void NearbyCharacterMonitor::Init(INearbyCharacterFilter* filter, float radius,
                                  bool showVisualizer) {
    _nearbyCharacters.clear();
    _filter = filter;
    UpdateTriggerRadius(radius);
    _showVisualizer = showVisualizer;
    _initialized = true;
    if (showVisualizer && m_Visualizer) {
        // Only Init scales the marker, to the radius on each axis; UpdateTriggerRadius changes the
        // sphere alone.
        m_Visualizer->SetLocalScale(engine::Vec3::One() * radius);
        ShowVisualizer(true);
    }
}

void NearbyCharacterMonitor::UpdateTriggerRadius(float radius) {
    if (engine::SphereCollider* sphere = m_TriggerCollider.Get()) sphere->m_Radius = radius;
}

void NearbyCharacterMonitor::RetestFor(const Body& body) {
    std::erase_if(_nearbyCharacters,
                  [&body](const engine::Ref<Body>& listed) { return listed.Get() == &body; });
}

void NearbyCharacterMonitor::StayCheck(engine::Collider& other) {
    if (!_initialized) return;
    Body* body = CharacterBody(other);
    // An unspawned body is ignored here, not removed, so one that is already listed keeps its
    // place until another path takes it off.
    if (!body || !body->IsSpawned()) return;
    INearbyCharacterFilter* filter = _filter.Get();
    if (!filter || filter->PerformFilter(*body)) {
        Add(*body);
    } else {
        Remove(*body);
    }
}

void NearbyCharacterMonitor::ExitCheck(engine::Collider& other) {
    if (!_initialized) return;
    if (Body* body = CharacterBody(other)) Remove(*body);
}

void NearbyCharacterMonitor::Add(Body& body) {
    const engine::Ref<Body> ref(&body);
    // Stay notifications repeat while a body is inside, so this return keeps it to one entry and
    // one announcement.
    if (std::ranges::find(_nearbyCharacters, ref) != _nearbyCharacters.end()) return;
    _nearbyCharacters.push_back(ref);
    NearbyCharactersChanged.Raise(ref, true);
}

void NearbyCharacterMonitor::Remove(Body& body) {
    const engine::Ref<Body> ref(&body);
    auto listed = std::ranges::find(_nearbyCharacters, ref);
    if (listed == _nearbyCharacters.end()) return;
    // Erasing invalidates the iterator, so the event passes the local reference instead.
    _nearbyCharacters.erase(listed);
    NearbyCharactersChanged.Raise(ref, false);
}

void NearbyCharacterMonitor::OnLateUpdate() {
    // Has to stay ahead of the return below, or sensors without a filter would keep references to
    // destroyed bodies.
    std::erase_if(_nearbyCharacters, [](const engine::Ref<Body>& body) { return !body; });
    INearbyCharacterFilter* filter = _filter.Get();
    if (!filter) return;
    // Over a copy: listeners may change the list while bodies leave it.
    const std::vector<engine::Ref<Body>> listed = _nearbyCharacters;
    for (const engine::Ref<Body>& body : listed) {
        // A listener called earlier in this loop may have destroyed a later body or taken it off
        // the list. The null test covers the first case, and Remove does nothing and announces
        // nothing in the second.
        if (body && !filter->PerformFilter(*body)) Remove(*body);
    }
}

void NearbyCharacterMonitor::ShowVisualizer(bool show) {
    if (engine::Transform* marker = m_Visualizer.Get()) marker->gameObject().SetActive(show);
}

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor,
                   "NearbyCharacterMonitor") {
    using Corvale::Character::Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor;
    type.Field("m_TriggerEventLauncher", &NearbyCharacterMonitor::m_TriggerEventLauncher);
    type.Field("m_TriggerCollider", &NearbyCharacterMonitor::m_TriggerCollider);
    type.Field("m_Visualizer", &NearbyCharacterMonitor::m_Visualizer);
}

/*
 * Passes the stay and exit notifications of its own object straight to a sensor's checks, without
 * going through the relay the sensor subscribes to. Init fills both references the other methods
 * depend on; before it they do nothing.
 */
#include "characters/abilities/nearby/nearby_character_monitor_trigger.h"

#include "engine/core/game_object.h"

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

void NearbyCharacterMonitorTrigger::Init(NearbyCharacterMonitor& monitor) {
    _monitor = &monitor;
    _collider = GetComponent<engine::SphereCollider>();
    if (engine::SphereCollider* sphere = _collider.Get()) sphere->m_IsTrigger = true;
}

void NearbyCharacterMonitorTrigger::UpdateRadius(float radius) {
    if (engine::SphereCollider* sphere = _collider.Get()) sphere->m_Radius = radius;
}

void NearbyCharacterMonitorTrigger::OnTriggerStay(engine::Collider& other) {
    // StayCheck is private and reachable through the sensor's friend declaration. The sensor still
    // ignores the call until its own Init has run.
    if (NearbyCharacterMonitor* monitor = _monitor.Get()) monitor->StayCheck(other);
}

void NearbyCharacterMonitorTrigger::OnTriggerExit(engine::Collider& other) {
    if (NearbyCharacterMonitor* monitor = _monitor.Get()) monitor->ExitCheck(other);
}

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring

ENGINE_DEFINE_TYPE(
    Corvale::Character::Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitorTrigger,
    "NearbyCharacterMonitorTrigger") {}

#pragma once
// NearbyCharacterMonitorTrigger: a sphere that forwards its own stay and exit
// notifications to a sensor. Until Init gives it a sensor it forwards nothing.
#include "characters/abilities/nearby/nearby_character_monitor.h"

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

class NearbyCharacterMonitorTrigger final : public engine::Behaviour {
    ENGINE_TYPE(NearbyCharacterMonitorTrigger, engine::Behaviour)
public:
    // Takes the sphere on its own object and makes it a trigger.
    void Init(NearbyCharacterMonitor& monitor);
    void UpdateRadius(float radius);

protected:
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::SphereCollider> _collider;
    engine::Ref<NearbyCharacterMonitor> _monitor;
};

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring

#pragma once
// BonusLevelController: ends a bonus level when the player reaches its end
// point, and walks the player to the stand position.
#include "engine/core/behaviour.h"
#include "engine/render/particle_system.h"
#include "foundation/utilities/trigger_event_launcher.h"

namespace Corvale::Managers {

class BonusLevelController final : public engine::Behaviour {
    ENGINE_TYPE(BonusLevelController, engine::Behaviour)
public:
    static BonusLevelController* Instance();

    engine::Ref<Pellbrook::Utilities::TriggerEventLauncher> m_EndPointTrigger;
    engine::Ref<engine::ParticleSystem> m_BonusLevelEndParticles;
    engine::Ref<engine::Transform> m_LevelEndPlayerStandPosition;

    engine::Transform* LevelEndPlayerStandPosition() const {
        return m_LevelEndPlayerStandPosition.Get();
    }
    // Where a following NPC stops: the stand position 6 units back along -z.
    engine::Vec3 GetNPCStandPosition() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnEndPointEntered(engine::Collider& other);
};

}  // namespace Corvale::Managers

#pragma once
// LevelSpecifics: the per-level settings of a level scene. When it is created
// it turns on the switches whose marker components sit on its own object.
#include "core/constants/variation_mode.h"
#include "core/managers/game_mode.h"
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class LevelSpecifics final : public engine::Behaviour {
    ENGINE_TYPE(LevelSpecifics, engine::Behaviour)
public:
    // Right after the level state: most level components read it at creation.
    static constexpr int kExecutionOrder = -900;

    static LevelSpecifics* Instance();

    Constants::VariationModeInt m_TotalNPC;
    bool m_KeepSameForAutoKillMode = false;
    int m_NpcTaskRepeatLimit = 2;
    bool m_IsTutorialLevel = false;
    Managers::GameModes m_TutorialType = Managers::GameModes::UnSet;
    bool m_DevilLongCoolDown = false;
    bool m_IsBonusLevel = false;

    bool DisableSuspectAbility() const { return _disableSuspectAbility; }
    bool DisableImposterTimer() const { return _disableImposterTimer; }
    bool ShouldImposterWaitsForASuspect() const { return _imposterWaitsForASuspect; }
    bool ShouldImposterWaitsLongerInitially() const { return _imposterWaitsLongerInitially; }
    bool ShouldImposterTeleportInConnectedAreaOnly() const { return _teleportInConnectedAreaOnly; }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _disableSuspectAbility = false;
    bool _disableImposterTimer = false;
    bool _imposterWaitsForASuspect = false;
    bool _imposterWaitsLongerInitially = false;
    bool _teleportInConnectedAreaOnly = true;
};

}  // namespace Corvale::Environment

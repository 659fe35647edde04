#pragma once
// DeadbodyIndicatorController: points the crewmate player towards a fresh
// body, a report delay after the kill, unless the body is already within the
// player's visibility range; the arrow hides 10 s after it shows.
#include "core/seams/direction_indicator.h"
#include "engine/core/behaviour.h"

namespace Corvale::Managers {

enum class LevelStates;

class DeadbodyIndicatorController final : public engine::Behaviour {
    ENGINE_TYPE(DeadbodyIndicatorController, engine::Behaviour)
public:
    static constexpr float DURATION = 10;
    static constexpr const char* kShowCall = "ShowIndicator";

    engine::Ref<Seams::DirectionIndicator> m_targetIndicator;

    void ShowIndicator();
    bool IsWaitingToActivate() const { return _isWaitingToActivate; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnLevelStateChanged(LevelStates state);

    bool _isWaitingToActivate = false;
    float _startTime = 0;
    bool _listening = false;
};

}  // namespace Corvale::Managers

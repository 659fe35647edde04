#pragma once
// RoutineRunner: the world system that keeps and resumes routines.
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/routine/routine.h"

namespace engine {

class RoutineRunner final : public WorldSystem {
public:
    explicit RoutineRunner(World& world);
    ~RoutineRunner() override;
    // Routines resume before delayed calls and tweens in the timer phase.
    int PhaseOrder() const override { return 0; }

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(detail::RoutineState& state);
    void StopAll(const Object& owner);
    int RunningCount() const;
    uint64_t PhysicsStepCount() const { return _physicsSteps; }

    void OnAfterPhysicsStep() override;
    void OnFrameTimers() override;
    void OnEndOfFrame() override;
    void OnBehaviourDeactivated(Behaviour& behaviour) override;
    void OnObjectDestroyed(Object& object) override;

private:
    template <typename Ready>
    void ResumeWhere(Ready ready);
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);

    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    uint64_t _physicsSteps = 0;
};

}  // namespace engine

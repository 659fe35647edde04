#pragma once
// ServicesDriver: the world system that moves the current services' real time
// on with the world's real (unscaled) time, in the frame's input phase, before
// any start or frame hook: the services' answers that fall due (adverts
// closing, prompts reporting) therefore reach the game at the start of a
// frame, and during the frame's hooks the services' time has moved on by the
// same real time as the world's. Time scale 0 does not stop it. One world
// should drive the services at a time; Services::Attach adds the driver.
#include "engine/core/world_system.h"

namespace engine::services {

class ServicesDriver final : public WorldSystem {
public:
    explicit ServicesDriver(World& world);
    int PhaseOrder() const override { return -10; }
    void OnFrameInput() override;

private:
    double _lastRealTime;  // the world's real time at the last advance
};

}  // namespace engine::services

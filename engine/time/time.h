#pragma once
// Time: static read access to the current world's clock for game code.
// Inside a physics step, Now() and DeltaTime() answer the physics clock.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time since the world began, in seconds.
    static float Now();
    static double NowPrecise();
    static float UnscaledTime();
    static double UnscaledTimePrecise();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // The physics step length (scaled seconds).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static int64_t FrameCount();
};

}  // namespace engine

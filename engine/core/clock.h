#pragma once
// Clock: the world's time. Scaled time stops at time scale 0 while real
// (unscaled) time runs on. Nothing reads the wall clock: the host hands each
// frame its real delta. During a physics step, Time() and DeltaTime() answer
// the physics clock (fixed time and the step length).
#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr int kDefaultMaxPhysicsSteps = 8;

    double Time() const { return _inPhysicsStep ? _fixedTime : _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float DeltaTime() const { return _inPhysicsStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    // Negative scales are clamped to 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    // The physics step length in scaled seconds; values <= 0 are ignored.
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) {
        if (step > 0) _fixedDeltaTime = step;
    }
    double FixedTime() const { return _fixedTime; }
    int64_t FrameCount() const { return _frameCount; }
    bool InPhysicsStep() const { return _inPhysicsStep; }
    int MaxPhysicsStepsPerFrame() const { return _maxPhysicsSteps; }
    void SetMaxPhysicsStepsPerFrame(int steps) { _maxPhysicsSteps = steps < 1 ? 1 : steps; }

    // Frame loop use.
    void BeginFrame(double realDelta);
    bool PhysicsStepDue() const;
    void BeginPhysicsStep();
    void EndPhysicsStep() { _inPhysicsStep = false; }
    // Drops a backlog of physics steps the frame could not run.
    void DropPhysicsBacklog();

private:
    double _time = 0;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    int64_t _frameCount = 0;
    int _maxPhysicsSteps = kDefaultMaxPhysicsSteps;
    bool _inPhysicsStep = false;
};

}  // namespace engine

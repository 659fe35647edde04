/*
 * Each frame advances real and scaled time, then fixed time catches up by one step length per
 * begun step while a step is due.
 */
#include "engine/core/clock.h"

namespace engine {
namespace {
// Tolerance for accumulated floating-point drift between the clocks.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

void Clock::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _unscaledTime += realDelta;
    const double scaled = realDelta * _timeScale;
    _deltaTime = static_cast<float>(scaled);
    _time += scaled;
}

bool Clock::PhysicsStepDue() const {
    return _fixedTime + _fixedDeltaTime <= _time + kStepEpsilon;
}

void Clock::BeginPhysicsStep() {
    _fixedTime += _fixedDeltaTime;
    _inPhysicsStep = true;
}

void Clock::DropPhysicsBacklog() {
    // With time 1.0, step 0.02 and fixed time 0.5, fixed time jumps to 0.98, leaving one step due.
    if (_fixedTime < _time - _fixedDeltaTime) _fixedTime = _time - _fixedDeltaTime;
}

}  // namespace engine

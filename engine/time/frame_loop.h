#pragma once
// The frame loop. One call runs one frame of a world, in this order:
//  1. Physics steps while the physics clock is behind scaled time (one step is
//     the fixed delta time, in scaled seconds, so none run at time scale 0;
//     at most MaxPhysicsStepsPerFrame, a larger backlog is dropped). Each step:
//     physics-step hooks, then systems' OnPhysicsSimulate (simulation, contacts
//     and triggers), then OnAfterPhysicsStep (routines waiting for the step).
//  2. Systems' OnFrameInput.
//  3. Start hooks of components that need one.
//  4. Frame hooks (OnUpdate).
//  5. Systems' OnFrameTimers: routines waiting a frame or for time, delayed
//     calls that are due, tweens.
//  6. Late hooks, systems' OnEndOfFrame (end-of-frame routines), then deferred
//     destruction.
// The host passes the frame's real delta; scaled delta is real x time scale.
namespace engine {

class World;

void RunFrame(World& world, double realDelta);

}  // namespace engine

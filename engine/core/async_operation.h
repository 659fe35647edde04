#pragma once
// An operation that completes over several frames (a scene load). Routines can
// wait for one.

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0 to 1.
    virtual float Progress() const = 0;
};

}  // namespace engine

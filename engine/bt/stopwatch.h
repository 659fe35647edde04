#pragma once
// Stopwatch: elapsed scaled time of a run that can be paused; paused spans
// do not count. Times are the world clock's seconds.
namespace engine::bt {

class Stopwatch {
public:
    void Start(double now) {
        _start = now;
        _paused = false;
    }
    void Pause(double now) {
        if (_paused) return;
        _paused = true;
        _pausedAt = now;
    }
    void Resume(double now) {
        if (!_paused) return;
        _paused = false;
        _start += now - _pausedAt;
    }
    double Elapsed(double now) const { return (_paused ? _pausedAt : now) - _start; }

private:
    double _start = 0;
    double _pausedAt = 0;
    bool _paused = false;
};

}  // namespace engine::bt

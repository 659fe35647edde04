#pragma once
// Fader: a volume level that moves linearly to a target over seconds of real
// time. It is computed from the time asked about, not stepped, so a fade
// belongs to whoever holds the fader (the audio system) and no scheduler or
// tween kill can end it.
#include <algorithm>

namespace engine {

class Fader {
public:
    explicit Fader(float level = 1) : _from(level), _to(level) {}

    float Level(double now) const {
        if (_duration <= 0 || now >= _start + _duration) return _to;
        const double t = std::max(0.0, (now - _start) / _duration);
        return static_cast<float>(_from + (_to - _from) * t);
    }
    bool Done(double now) const { return now >= _start + _duration; }
    float Target() const { return _to; }

    // Starts from the level at `now`; seconds <= 0 jumps to the target.
    void FadeTo(float target, double seconds, double now) {
        _from = Level(now);
        _to = target;
        _start = now;
        _duration = std::max(seconds, 0.0);
    }

private:
    float _from;
    float _to;
    double _start = 0;
    double _duration = 0;
};

}  // namespace engine

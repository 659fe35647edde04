#pragma once
// Reflected test components whose operations animation events call. Each call
// is noted with the scaled time it came at.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine::animtest {

struct Call {
    std::string what;
    double time;
};

class Probe : public Behaviour {
    ENGINE_TYPE(Probe, Behaviour)
public:
    std::vector<Call> calls;

    void Begin() { Note("Begin"); }
    void End() { Note("End"); }
    void Step() { Note("Step"); }
    void Wave() { Note("Wave"); }
    void Footstep(int fast) { Note("Footstep(" + std::to_string(fast) + ")"); }
    void Say(std::string text) { Note("Say(" + text + ")"); }
    void Mark(std::string text) { Note("Mark(" + text + ")"); }
    void Throw() { throw std::runtime_error("probe failure"); }

    std::vector<std::string> Names() const;
    // Time of the first call named `what`, or -1.
    double FirstTime(const std::string& what) const;
    int Count(const std::string& what) const;

private:
    void Note(std::string what);
};

// A second receiver on the same object: it has only Begin.
class Echo : public Behaviour {
    ENGINE_TYPE(Echo, Behaviour)
public:
    int begins = 0;
    void Begin() { ++begins; }
};

}  // namespace engine::animtest

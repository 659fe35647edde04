/*
 * Notes the operations called on a probe as text with a time, so that tests can compare what
 * arrived and when. The reflected operations other than Throw append to calls through Note, in
 * order of arrival; Names, FirstTime and Count then read that list and leave it unchanged.
 */
#include "tests/engine/anim/probe.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine::animtest {

ENGINE_DEFINE_TYPE(Probe, "AnimTestProbe") {
    type.Method("Begin", &Probe::Begin);
    type.Method("End", &Probe::End);
    type.Method("Step", &Probe::Step);
    type.Method("Wave", &Probe::Wave);
    type.Method("Footstep", &Probe::Footstep);
    type.Method("Say", &Probe::Say);
    type.Method("Mark", &Probe::Mark);
    type.Method("Throw", &Probe::Throw);
}

ENGINE_DEFINE_TYPE(Echo, "AnimTestEcho") {
    type.Method("Begin", &Echo::Begin);
}

void Probe::Note(std::string what) {
    calls.push_back({std::move(what), Time::NowPrecise()});
}

std::vector<std::string> Probe::Names() const {
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.what);
    return names;
}

double Probe::FirstTime(const std::string& what) const {
    for (const Call& call : calls) {
        // The whole text must match, arguments included: Footstep(1) is noted as "Footstep(1)", so
        // a search for "Footstep" does not find it.
        if (call.what == what) return call.time;
    }
    return -1;
}

int Probe::Count(const std::string& what) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const Call& call) { return call.what == what; }));
}

}  // namespace engine::animtest

#pragma once
// CallLog: every call the game made to an outside service, in order, across
// all the simulators: a typed record (service, operation, arguments, answer,
// error) and a readable one-line text per call. Tests read it; the program
// prints it as the services trace.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/service_arg.h"
#include "engine/services/service_clock.h"

namespace engine::services {

struct CallRecord {
    uint64_t sequence = 0;  // order across every service, from 1
    double realTime = 0;    // the services' real time of the call
    std::string service;    // "publisher", "analytics", "os", "device"
    std::string name;       // the operation
    std::vector<ServiceArg> args;
    ServiceArg result;  // the answer; None for a call that answers nothing
    std::string error;  // a failed call's message; empty when it succeeded

    bool Failed() const { return !error.empty(); }
    // `publisher.IsRewardedReady("ad_rewarded_revive") -> true`; a failed call
    // ends in `-> error: <message>`; a call that answers nothing has no arrow.
    std::string Text() const;
};

class CallLog {
public:
    explicit CallLog(const ServiceClock& clock) : _clock(clock) {}
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    void Record(std::string_view service, std::string_view name, std::vector<ServiceArg> args = {},
                ServiceArg result = {});
    void RecordFailure(std::string_view service, std::string_view name,
                       std::vector<ServiceArg> args, std::string error);

    const std::vector<CallRecord>& Records() const { return _records; }
    std::vector<const CallRecord*> Of(std::string_view service) const;
    std::vector<const CallRecord*> Named(std::string_view service, std::string_view name) const;
    // Each record's Text(), in order (of one service when given).
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(std::string_view service) const;
    // The trace: one line per call, its real time first; a run of identical
    // consecutive calls (a poll) prints once with its count and its last time.
    std::vector<std::string> TraceLines() const;
    void Clear() { _records.clear(); }

private:
    const ServiceClock& _clock;
    std::vector<CallRecord> _records;
    uint64_t _nextSequence = 1;
};

}  // namespace engine::services

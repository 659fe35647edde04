/*
 * Turns each analytics call into an entry of the shared call log, with enum arguments written as
 * their names. The three kinds of event all pass through Event, which also counts those arriving
 * before the first Initialize. Nothing is refused or held back.
 */
#include "engine/services/analytics_simulator.h"

namespace engine {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "?";
}

std::string_view ErrorSeverityName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
    }
    return "?";
}

}  // namespace engine

namespace engine::services {

void AnalyticsSimulator::Initialize() {
    // A count and not a flag, so repeated calls stay visible; the first one is enough for
    // IsInitialized.
    ++_initializeCount;
    _log.Record(kService, "Initialize");
}

bool AnalyticsSimulator::IsInitialized() {
    _log.Record(kService, "IsInitialized", {}, _initializeCount > 0);
    return _initializeCount > 0;
}

void AnalyticsSimulator::Event(std::string_view name, std::vector<ServiceArg> args) {
    // The count goes up only while no Initialize has come, so it stands still afterwards.
    if (_initializeCount == 0) ++_eventsBeforeInitialize;
    _log.Record(kService, name, std::move(args));
}

void AnalyticsSimulator::ProgressionEvent(ProgressionStatus status, std::string_view progression) {
    Event("ProgressionEvent", {ProgressionStatusName(status), progression});
}

void AnalyticsSimulator::DesignEvent(std::string_view name, std::optional<float> value) {
    // The test is on the optional and not on the number, so a value of 0 is still sent as a second
    // argument.
    if (value) {
        Event("DesignEvent", {name, *value});
    } else {
        Event("DesignEvent", {name});
    }
}

void AnalyticsSimulator::ErrorEvent(ErrorSeverity severity, std::string_view message) {
    Event("ErrorEvent", {ErrorSeverityName(severity), message});
}

}  // namespace engine::services

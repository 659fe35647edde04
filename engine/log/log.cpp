/*
 * Passes each log line that reaches the minimum level to stderr, if enabled, and then to the
 * registered sinks. The level, the stderr switch and the sink list live in one LogState that all
 * the methods reach through State(). Sinks are kept as plain pointers and not owned, so a sink
 * must be removed before it is destroyed.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    LogLevel minimum = LogLevel::Info;
    bool stderrEnabled = true;
    std::vector<LogSink*> sinks;
};

LogState& State() {
    // Built on the first call, so logging also works during static initialization.
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Tested here as well as in Emit, because Write can be called directly.
    if (level < state.minimum) return;
    if (state.stderrEnabled) {
        // The lengths are passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
    }
    // A sink may remove itself while it writes.
    const std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks) {
        // Skips a sink that an earlier sink removed while handling this same line.
        if (std::find(state.sinks.begin(), state.sinks.end(), sink) != state.sinks.end()) {
            sink->Write(level, message);
        }
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
LogLevel Log::MinimumLevel() {
    return State().minimum;
}
bool Log::IsEnabled(LogLevel level) {
    return level >= State().minimum;
}

void Log::AddSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Adding a sink twice has no effect, so it gets each line once.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}
bool Log::StderrEnabled() {
    return State().stderrEnabled;
}

}  // namespace engine

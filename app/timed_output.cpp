/*
 * Acts as a log sink for its whole lifetime and keeps the log's own stderr output off meanwhile.
 * Write and Input both flush the recorded calls before printing their own line, which is what
 * keeps the stream in order. The flush resumes from a stored index, so records already printed are
 * skipped.
 */
#include "app/timed_output.h"

#include <string>

#include "engine/core/world.h"
#include "engine/services/services.h"

namespace corvale::app {
namespace {

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return "error";
        case engine::LogLevel::Warning:
            return "warning";
        default:
            return "info";
    }
}

}  // namespace

TimedOutput::TimedOutput(engine::World& world)
    : _world(world), _stderrWasEnabled(engine::Log::StderrEnabled()) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::AddSink(this);
}

// Calls recorded after the last line have no later line to flush them, so they print here. Stderr
// returns to its state at construction, which may have been off.
TimedOutput::~TimedOutput() {
    FlushCalls();
    engine::Log::RemoveSink(this);
    engine::Log::SetStderrEnabled(_stderrWasEnabled);
    std::fflush(stdout);
}

void TimedOutput::Write(engine::LogLevel level, std::string_view message) {
    FlushCalls();
    Line(LevelName(level), message);
}

void TimedOutput::Input(std::string_view description) {
    FlushCalls();
    Line("input", description);
}

void TimedOutput::FlushCalls() {
    const auto& records = engine::services::Services::Current().calls().Records();
    // The log may have been cleared by its owner; print from the start again.
    if (_printedCalls > records.size()) _printedCalls = 0;
    for (; _printedCalls < records.size(); ++_printedCalls) {
        const auto& record = records[_printedCalls];
        Line("call", record.Text());
    }
}

void TimedOutput::Line(std::string_view kind, std::string_view text) {
    // The %s conversions need terminated strings, which a string_view does not promise.
    const std::string copy(text);
    const std::string tag(kind);
    std::printf("%9.3f  %-9s %s\n", _world.clock().UnscaledTime(), tag.c_str(), copy.c_str());
}

}  // namespace corvale::app

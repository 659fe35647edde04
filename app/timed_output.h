#pragma once
// TimedOutput: the scripted run's single stream on stdout. Log lines, the
// services' recorded calls and the injected inputs each print as one line
// after the real time of the frame they happened in, in the order they
// happened: the calls recorded before a log line print before it.
#include <cstdio>
#include <string_view>

#include "engine/log/log.h"

namespace engine {
class World;
}

namespace corvale::app {

class TimedOutput final : public engine::LogSink {
public:
    explicit TimedOutput(engine::World& world);
    ~TimedOutput() override;
    TimedOutput(const TimedOutput&) = delete;
    TimedOutput& operator=(const TimedOutput&) = delete;

    void Write(engine::LogLevel level, std::string_view message) override;
    void Input(std::string_view description);
    // Prints the calls recorded since the last line.
    void FlushCalls();
    // How many calls have printed; the index of the next one.
    size_t PrintedCalls() const { return _printedCalls; }

private:
    void Line(std::string_view kind, std::string_view text);

    engine::World& _world;
    size_t _printedCalls = 0;
    bool _stderrWasEnabled;
};

}  // namespace corvale::app

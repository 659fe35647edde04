#pragma once
// A sink that keeps every line while it lives; tests read it. By default it
// mutes the stderr sink for its lifetime so test output stays readable.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture final : public LogSink {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Texts of the lines at `level` (all levels when omitted), in order.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    // Index of the first line equal to `text` at or after `from`, or -1.
    int IndexOf(std::string_view text, int from = 0) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    bool _restoreStderr;
};

}  // namespace engine

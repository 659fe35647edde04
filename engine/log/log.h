#pragma once
// The engine log: info, warning and error lines, a minimum-level filter and
// sinks. The program's sink prints to stderr; tests add a capture sink.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

// Receives every line that passes the filter.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    // Lines below this level are dropped before any sink sees them.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static bool IsEnabled(LogLevel level);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // The stderr sink is on by default; a capture may mute it.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

private:
    template <typename... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (!IsEnabled(level)) return;
        Write(level, fmt::format(format, std::forward<Args>(args)...));
    }
};

}  // namespace engine

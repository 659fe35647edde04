/*
 * Stores log lines in memory for as long as the object lives, to be searched by level, text or
 * position. The constructor registers it as a sink and can mute stderr; the destructor undoes
 * both. Lines below the log's minimum level do not arrive here.
 */
#include "engine/log/log_capture.h"

namespace engine {

// The flag is set only if this capture is the one that turns stderr off, so an inner capture that
// finds it muted leaves it muted.
LogCapture::LogCapture(bool muteStderr) : _restoreStderr(muteStderr && Log::StderrEnabled()) {
    if (muteStderr) Log::SetStderrEnabled(false);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
    if (_restoreStderr) Log::SetStderrEnabled(true);
}

void LogCapture::Write(LogLevel level, std::string_view message) {
    // Copies the text, since the view may refer to a temporary string.
    _lines.push_back({level, std::string(message)});
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : _lines) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : _lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const auto& line : _lines) count += line.level == level ? 1 : 0;
    return count;
}

// Matches the whole text, not a fragment, and treats a negative start as 0. For the lines a, b, a,
// searching for a from 1 gives 2.
int LogCapture::IndexOf(std::string_view text, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(_lines.size()); ++i) {
        if (_lines[static_cast<size_t>(i)].text == text) return i;
    }
    return -1;
}

}  // namespace engine

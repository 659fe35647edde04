/*
 * Stores service calls in one growing list and renders them as text. Record and RecordFailure
 * append, stamping the next sequence number and the clock's time; the other methods only read.
 * Text is the shared form of a call, used by both Texts and by TraceLines to find repeats.
 */
#include "engine/services/call_log.h"

#include <fmt/format.h>

namespace engine::services {

std::string CallRecord::Text() const {
    std::string text = fmt::format("{}.{}({})", service, name, JoinArgs(args));
    // A failure hides the result, so a line never shows both.
    if (Failed()) return text + " -> error: " + error;
    if (!result.IsNone()) text += " -> " + result.Text();
    return text;
}

void CallLog::Record(std::string_view service, std::string_view name, std::vector<ServiceArg> args,
                     ServiceArg result) {
    // The values are matched to CallRecord's fields by position, so a change of field order there
    // must be made here and in RecordFailure.
    _records.push_back({_nextSequence++,
                        _clock.Now(),
                        std::string(service),
                        std::string(name),
                        std::move(args),
                        std::move(result),
                        {}});
}

void CallLog::RecordFailure(std::string_view service, std::string_view name,
                            std::vector<ServiceArg> args, std::string error) {
    // Failed() tests only for a non-empty error, so a failure without a message would otherwise
    // read as a success.
    if (error.empty()) error = "failed";
    _records.push_back({_nextSequence++,
                        _clock.Now(),
                        std::string(service),
                        std::string(name),
                        std::move(args),
                        {},
                        std::move(error)});
}

// The pointers lead into the log's own vector: a later Record may move the records and Clear
// destroys them, so use the result before either happens.
std::vector<const CallRecord*> CallLog::Of(std::string_view service) const {
    std::vector<const CallRecord*> found;
    for (const CallRecord& record : _records) {
        if (record.service == service) found.push_back(&record);
    }
    return found;
}

std::vector<const CallRecord*> CallLog::Named(std::string_view service,
                                              std::string_view name) const {
    std::vector<const CallRecord*> found;
    for (const CallRecord& record : _records) {
        if (record.service == service && record.name == name) found.push_back(&record);
    }
    return found;
}

std::vector<std::string> CallLog::Texts() const {
    std::vector<std::string> texts;
    for (const CallRecord& record : _records) texts.push_back(record.Text());
    return texts;
}

std::vector<std::string> CallLog::Texts(std::string_view service) const {
    std::vector<std::string> texts;
    for (const CallRecord* record : Of(service)) texts.push_back(record->Text());
    return texts;
}

// Runs are found by comparing Text(), which holds no time. Three equal polls at 1.000, 1.016 and
// 1.033 give one line starting at 1.000 and ending "(x3, last at 1.033)". Only neighbours merge:
// A, A, B, A gives three lines.
std::vector<std::string> CallLog::TraceLines() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < _records.size();) {
        const std::string text = _records[i].Text();
        // `end` is one past the run, so the run has end - i records and the next one starts at
        // `end`.
        size_t end = i + 1;
        while (end < _records.size() && _records[end].Text() == text) ++end;
        if (end - i == 1) {
            lines.push_back(fmt::format("{:9.3f} {}", _records[i].realTime, text));
        } else {
            lines.push_back(fmt::format("{:9.3f} {}  (x{}, last at {:.3f})", _records[i].realTime,
                                        text, end - i, _records[end - 1].realTime));
        }
        i = end;
    }
    return lines;
}

}  // namespace engine::services

#pragma once
// AnalyticsSimulator: the analytics SDK behind Analytics(). It records every
// call under "analytics" (a design event without a value has one argument, with
// one two) and becomes initialised on Initialize(). Events sent before it is
// initialised are recorded the same way; the count of them is kept so a test
// can tell.
#include "engine/services/analytics.h"
#include "engine/services/call_log.h"

namespace engine::services {

class AnalyticsSimulator final : public AnalyticsService {
public:
    static constexpr std::string_view kService = "analytics";

    explicit AnalyticsSimulator(CallLog& log) : _log(log) {}

    void Initialize() override;
    bool IsInitialized() override;
    void ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
    void DesignEvent(std::string_view name, std::optional<float> value = std::nullopt) override;
    void ErrorEvent(ErrorSeverity severity, std::string_view message) override;

    int InitializeCount() const { return _initializeCount; }
    int EventsBeforeInitialize() const { return _eventsBeforeInitialize; }

private:
    void Event(std::string_view name, std::vector<ServiceArg> args);

    CallLog& _log;
    int _initializeCount = 0;
    int _eventsBeforeInitialize = 0;
};

}  // namespace engine::services

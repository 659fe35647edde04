#pragma once
// The analytics SDK as the game sees it: start-up, progression events, design
// events with an optional value and error events with a severity. Analytics()
// reaches the current services' implementation (a simulator:
// engine/services/analytics_simulator.h). Every call is recorded in the
// services' call log.
#include <optional>
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
std::string_view ProgressionStatusName(ProgressionStatus status);

enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
std::string_view ErrorSeverityName(ErrorSeverity severity);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void DesignEvent(std::string_view name, std::optional<float> value = std::nullopt) = 0;
    virtual void ErrorEvent(ErrorSeverity severity, std::string_view message) = 0;
};

AnalyticsService& Analytics();

}  // namespace engine

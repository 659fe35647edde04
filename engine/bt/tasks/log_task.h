#pragma once
// Log: writes "<graph text>: <message>" to the engine log at `level`, with
// ": <value>" appended when `value` is bound; succeeds.
#include "engine/bt/task.h"

namespace engine::bt {

enum class LogTaskLevel { Info, Warning, Error };
ENGINE_ENUM(LogTaskLevel)

class LogTask final : public ActionTask {
    ENGINE_TYPE(LogTask, ActionTask)
public:
    BBParameter<std::string> message;
    BBParameter<AnyValue> value;
    LogTaskLevel level = LogTaskLevel::Info;

    // "Log 'text'"
    std::string Summary() const override;

protected:
    void OnExecute() override;
};

}  // namespace engine::bt

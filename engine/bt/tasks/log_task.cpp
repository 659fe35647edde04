/*
 * Builds one log line from the graph's description, the message and an optional value, writes it
 * at the chosen level and ends in the tick that started it.
 */
#include "engine/bt/tasks/log_task.h"

#include "engine/log/log.h"

namespace engine::bt {

ENGINE_DEFINE_ENUM(LogTaskLevel, "LogTaskLevel", Info, Warning, Error)

std::string LogTask::Summary() const {
    return "Log '" + message.ToString() + "'";
}

void LogTask::OnExecute() {
    std::string text = GraphText() + ": " + message.Value();
    // The test is for a bound variable, so a constant given as `value` is not printed.
    if (value.IsBound()) text += ": " + detail::ValueText(value.Value().value);
    switch (level) {
        case LogTaskLevel::Info:
            Log::Info("{}", text);
            break;
        case LogTaskLevel::Warning:
            Log::Warning("{}", text);
            break;
        case LogTaskLevel::Error:
            Log::Error("{}", text);
            break;
    }
    // Skipped when reading a parameter throws; Guard then fails the action.
    EndAction(true);
}

}  // namespace engine::bt

ENGINE_DEFINE_TYPE(engine::bt::LogTask, "Log") {
    type.Field("message", &engine::bt::LogTask::message);
    type.Field("value", &engine::bt::LogTask::value);
    type.Field("level", &engine::bt::LogTask::level);
}

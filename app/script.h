#pragma once
// A play script: what the scripted run expects of the level and the inputs
// that play it (JSON; the README documents the format).
//
// Each step waits for its condition, then its delay (real seconds), then puts
// down one input. The condition is the previous step's end (the default), a
// level state ("state:LevelStarted") or one of several objects becoming
// visible ("visible:LevelUI/Picker|LevelUI/StartGate", object paths from a
// root object's name). An optional step whose condition has not come within
// its timeout is skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec2.h"

namespace corvale::app {

struct ScriptStep {
    enum class After { Previous, State, Visible };
    enum class Input { Tap, Drag, Stick, Press };

    After after = After::Previous;
    std::string state;               // a LevelStates name, for After::State
    std::vector<std::string> paths;  // alternatives, for After::Visible
    double delay = 0;
    bool optional = false;
    double timeout = 10;  // real seconds an optional step waits for its condition

    Input input = Input::Press;
    std::vector<std::string> targets;  // tap: the first visible of these
    engine::Vec2 from{}, to{};         // drag, screen points
    engine::Vec2 stick{};              // stick: "Horizontal", "Vertical"
    double seconds = 0;                // drag and stick durations
    std::string button;                // press

    std::string Describe() const;
};

struct Script {
    bool expectSuccess = true;
    // For a loss: the restart must reload the level that was lost.
    bool expectReload = false;
    std::vector<ScriptStep> steps;
};

// The script, or nullopt after `error` says what is wrong and where.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error);

}  // namespace corvale::app

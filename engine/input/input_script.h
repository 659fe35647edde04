#pragma once
// Input scripts: scheduled injections read from JSON, for the program's
// scripted runs and for tests. A script is an array of events; "frame" counts
// from the frame the script is applied in (1 = the next frame):
//   [ {"frame": 1, "touch": "press", "finger": 0, "position": [540, 300]},
//     {"frame": 3, "touch": "move", "finger": 0, "position": [600, 300]},
//     {"frame": 4, "touch": "release", "finger": 0},
//     {"frame": 6, "touch": "tap", "finger": 1, "position": [100, 100]},
//     {"frame": 2, "axis": "Horizontal", "value": 0.5},
//     {"frame": 5, "button": "Action", "press": true} ]
// "touch" is press, move, release, cancel or tap (press, then release the
// frame after). An event that cannot be read is logged with the script's name
// and its index and skipped; the others are scheduled.
#include <string_view>

#include "engine/content/content.h"

namespace engine {

class InputSystem;

// Schedules the script's events; returns how many were scheduled.
int ApplyInputScript(InputSystem& input, const Json& script, std::string_view origin);
// Reads a script from the content folder and applies it; -1 when the file
// cannot be read.
int LoadInputScript(InputSystem& input, std::string_view relativePath);

}  // namespace engine

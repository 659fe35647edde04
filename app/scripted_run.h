#pragma once
// The scripted run: plays the booted game's level with a play script and
// reports what happened.
//
// Every frame (1/60 s of real time) the script puts its inputs down through
// the input system. Everything is printed in order, each line after its real
// time: the log, every recorded publisher, analytics and OS call, and every
// injected input. Once the level has ended and the level the result flow
// loads next has opened, a result block follows: the level played, the
// outcome, the gems paid and their tags, the balance, the saved position and
// the next level.
//
// Exit status: 0 when the script's expectation holds, 1 when it does not, 2
// when the game time runs out or a tap's target is missing.
#include "app/script.h"

namespace engine {
class World;
}

namespace corvale::app {

class TimedOutput;

int RunScript(engine::World& world, const Script& script, double maxSeconds, TimedOutput& output);

}  // namespace corvale::app

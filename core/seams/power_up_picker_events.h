#pragma once
// The power-up picker (interface) announces its opening and closing here; the
// referee, the player and the imposter AI listen, bound to their objects.
#include "engine/core/event.h"

namespace Corvale::Seams {

struct PowerUpPickerEvents {
    static inline engine::Event<> Opened;
    static inline engine::Event<> Closed;
};

}  // namespace Corvale::Seams

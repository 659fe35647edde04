#pragma once
// OutlineRendererListener: marks an object whose renderers outline drawers may
// outline (one per object, added by OutlineDrawer::AddTarget). Destroy it to
// take the object's renderers out of every outline at once (from the
// Destroy call on, not only from the end of the frame).
#include "engine/core/behaviour.h"

namespace engine {

class OutlineRendererListener : public Behaviour {
    ENGINE_TYPE(OutlineRendererListener, Behaviour)
};

}  // namespace engine

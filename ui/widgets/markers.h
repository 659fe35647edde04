#pragma once
// Marker components of interface scenes. RaycastPaddingHelper and
// TouchInputHack carry nothing and do nothing; ObjectsForTab lists the scene
// objects of one shop tab for the authors (no code reads it).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace Corvale::UI {

class RaycastPaddingHelper : public engine::Behaviour {
    ENGINE_TYPE(RaycastPaddingHelper, engine::Behaviour)
};

class TouchInputHack : public engine::Behaviour {
    ENGINE_TYPE(TouchInputHack, engine::Behaviour)
};

class ObjectsForTab : public engine::Behaviour {
    ENGINE_TYPE(ObjectsForTab, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> m_Objects;
};

}  // namespace Corvale::UI

#pragma once
// CharacetrStudio: an empty component a developer places by hand; it has no
// fields and no behaviour.
#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"

class CharacetrStudio : public engine::Behaviour {
    ENGINE_TYPE(CharacetrStudio, engine::Behaviour)
};

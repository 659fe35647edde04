#pragma once
// GraphDbgComponent: names the series a graph view in the scene draws. It does
// nothing itself.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"

class GraphDbgComponent : public engine::Behaviour {
    ENGINE_TYPE(GraphDbgComponent, engine::Behaviour)
public:
    std::string m_GraphName;
};

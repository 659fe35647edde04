#pragma once
// DemoCustomScript: a sample of GraphDbg with its own series. AddSample
// (wired from a slider, say) logs the value to "CustomGraph", keeping the
// latest kLimit samples, with the fit-x hint on.
#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"

class DemoCustomScript : public engine::Behaviour {
    ENGINE_TYPE(DemoCustomScript, engine::Behaviour)
public:
    static constexpr const char* kGraphName = "CustomGraph";
    static constexpr int kLimit = 100;

    void AddSample(float value);
};

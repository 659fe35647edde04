#pragma once
// A target for wired calls in these tests: records the operations run on it.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace Corvale::Environment::Testing {

class PointsCallRecorder : public engine::Behaviour {
    ENGINE_TYPE(PointsCallRecorder, engine::Behaviour)
public:
    std::vector<std::string> calls;

    void Imposter() { calls.emplace_back("imposter"); }
    void Crewmate() { calls.emplace_back("crewmate"); }
};

}  // namespace Corvale::Environment::Testing

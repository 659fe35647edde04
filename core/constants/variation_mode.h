#pragma once
// A tuning value with one setting per role: the crewmate setting while the
// role is Crewmate, the imposter setting otherwise (also before a role is set).
#include "engine/core/type_builder.h"

namespace Corvale::Constants {

struct VariationModeFloat {
    ENGINE_RECORD(VariationModeFloat)
    float Crewmate = 0;
    float Imposter = 0;
    float Get() const;
};

struct VariationModeInt {
    ENGINE_RECORD(VariationModeInt)
    int Crewmate = 0;
    int Imposter = 0;
    int Get() const;
};

}  // namespace Corvale::Constants

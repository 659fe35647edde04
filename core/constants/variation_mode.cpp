/*
 * Resolves a per-role setting by asking the shared GameMode at each call and caching nothing, so
 * one instance follows a role change without being told.
 */
#include "core/constants/variation_mode.h"

#include "core/managers/game_mode.h"

namespace Corvale::Constants {

using Managers::GameMode;
using Managers::GameModes;

float VariationModeFloat::Get() const {
    // With Crewmate = 2.5 and Imposter = 4, UnSet yields 4, because the test is for Crewmate
    // alone.
    return GameMode::Mode() == GameModes::Crewmate ? Crewmate : Imposter;
}

int VariationModeInt::Get() const {
    return GameMode::Mode() == GameModes::Crewmate ? Crewmate : Imposter;
}

}  // namespace Corvale::Constants

ENGINE_DEFINE_TYPE(Corvale::Constants::VariationModeFloat, "VariationModeFloat") {
    type.Field("Crewmate", &Corvale::Constants::VariationModeFloat::Crewmate);
    type.Field("Imposter", &Corvale::Constants::VariationModeFloat::Imposter);
}

ENGINE_DEFINE_TYPE(Corvale::Constants::VariationModeInt, "VariationModeInt") {
    type.Field("Crewmate", &Corvale::Constants::VariationModeInt::Crewmate);
    type.Field("Imposter", &Corvale::Constants::VariationModeInt::Imposter);
}

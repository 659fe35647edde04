/*
 * Describes the sight tuning to the engine's type system in two levels: the preset record first,
 * then the asset that holds three of them.
 */
#include "characters/data/view_cone_data.h"

ENGINE_DEFINE_TYPE(Corvale::Constants::ViewConePreset, "ViewConePreset") {
    using Corvale::Constants::ViewConePreset;
    type.Field("ViewConeAngle", &ViewConePreset::ViewConeAngle);
    type.Field("ViewConeDistance", &ViewConePreset::ViewConeDistance);
    type.Field("ViewConeMaterial", &ViewConePreset::ViewConeMaterial);
}

ENGINE_DEFINE_TYPE(Corvale::Constants::ViewConeData, "ViewConeData") {
    using Corvale::Constants::ViewConeData;
    // Each field is a whole ViewConePreset, so the angle, distance and material keys are described
    // once above.
    type.Field("normal", &ViewConeData::normal);
    type.Field("aggro", &ViewConeData::aggro);
    type.Field("alerted", &ViewConeData::alerted);
}

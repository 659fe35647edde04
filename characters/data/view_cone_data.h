#pragma once
// ViewConeData: the tuning of the NPCs' sight, one asset with three presets
// (normal, aggro, alerted). Each preset is a cone's full angle in degrees, its
// sight distance and the material the drawn cone shows. The view-cone
// controller picks the preset for the NPC's state.
#include "engine/core/ref.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/scene/asset.h"

namespace Corvale::Constants {

struct ViewConePreset {
    ENGINE_RECORD(ViewConePreset)

    float ViewConeAngle = 0;
    float ViewConeDistance = 0;
    engine::Ref<engine::Material> ViewConeMaterial;
};

class ViewConeData final : public engine::Asset {
    ENGINE_TYPE(ViewConeData, engine::Asset)
public:
    ViewConePreset normal;
    ViewConePreset aggro;
    ViewConePreset alerted;
};

}  // namespace Corvale::Constants

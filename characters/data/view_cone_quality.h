#pragma once
// The density of the NPCs' view-cone meshes for this device, chosen at boot
// by the device-quality settings and read by the view-cone controllers.
namespace Corvale::Character::Abilities {

struct ViewConeQuality {
    static inline float MeshResolutionMultiplier = 1;
};

}  // namespace Corvale::Character::Abilities

#pragma once
// SkinRoot: on the root object of each skin model; the mounts where the
// character's weapons sit while this model is shown.
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace Corvale::Character::Skins {

class SkinRoot : public engine::Behaviour {
    ENGINE_TYPE(SkinRoot, engine::Behaviour)
public:
    engine::Ref<engine::Transform> m_RightHandContainer;
    engine::Ref<engine::Transform> m_LeftHandContainer;
};

}  // namespace Corvale::Character::Skins

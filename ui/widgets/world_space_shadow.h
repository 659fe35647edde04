#pragma once
// WorldSpaceShadow: keeps the drop shadow of its object falling in the same
// screen direction however the object is turned about z. Each time it is
// activated it finds the object's Shadow and sets its offset to
// m_EffectDistance rotated by minus the object's world z angle (degrees in
// [0, 360)): turned by 90 degrees, the default (1, -1) becomes (-1, -1).
#include "engine/core/behaviour.h"
#include "engine/math/vec2.h"
#include "ui/widgets/shadow.h"

namespace Corvale::UI {

class WorldSpaceShadow : public engine::Behaviour {
    ENGINE_TYPE(WorldSpaceShadow, engine::Behaviour)
public:
    engine::Vec2 m_EffectDistance{1, -1};

protected:
    void OnActivate() override;

private:
    engine::Ref<Shadow> _shadow;
};

}  // namespace Corvale::UI

#pragma once
// Shadow: the drop-shadow effect of an interface graphic on the same object:
// the graphic drawn again in m_EffectColor, offset by m_EffectDistance
// (canvas units). Nothing is drawn here; the offset and colour are state.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace Corvale::UI {

class Shadow : public engine::Behaviour {
    ENGINE_TYPE(Shadow, engine::Behaviour)
public:
    engine::Color m_EffectColor{0, 0, 0, 0.5f};
    engine::Vec2 m_EffectDistance{1, -1};
    // The shadow's alpha is multiplied by the graphic's.
    bool m_UseGraphicAlpha = true;

    engine::Vec2 EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(engine::Vec2 distance) { m_EffectDistance = distance; }
};

}  // namespace Corvale::UI

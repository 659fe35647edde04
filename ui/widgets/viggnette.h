#pragma once
// Viggnette: a full-screen tinted vignette made of images. Setting Color
// stores it and recolours every image; when m_Images is empty it is first
// filled with every active image at or below the vignette's object.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace Corvale::UI {

class Viggnette : public engine::Behaviour {
    ENGINE_TYPE(Viggnette, engine::Behaviour)
public:
    engine::Color m_Color = engine::Color::White();
    std::vector<engine::Ref<engine::ui::Image>> m_Images;

    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color);
};

}  // namespace Corvale::UI

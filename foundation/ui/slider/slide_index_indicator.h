#pragma once
// SlideIndexIndicator: one page dot of a paged slider: its image takes the
// selected or the deselected colour.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace Pellbrook::UI::Slider {

class SlideIndexIndicator : public engine::Behaviour {
    ENGINE_TYPE(SlideIndexIndicator, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> m_Image;
    engine::Color m_SelectedColor = engine::Color::White();
    engine::Color m_DeselectedColor = engine::Color::Gray();

    bool IsSelected() const { return _isSelected; }
    void SetAsSelected(bool value);

private:
    bool _isSelected = false;
};

}  // namespace Pellbrook::UI::Slider

/*
 * Registers the page dot and switches its look, storing the flag before tinting the image to
 * match.
 */
#include "foundation/ui/slider/slide_index_indicator.h"

namespace Pellbrook::UI::Slider {

ENGINE_DEFINE_TYPE(SlideIndexIndicator, "SlideIndexIndicator") {
    type.Field("m_Image", &SlideIndexIndicator::m_Image);
    type.Field("m_SelectedColor", &SlideIndexIndicator::m_SelectedColor);
    type.Field("m_DeselectedColor", &SlideIndexIndicator::m_DeselectedColor);
    type.Property("IsSelected", &SlideIndexIndicator::IsSelected);
}

void SlideIndexIndicator::SetAsSelected(bool value) {
    _isSelected = value;
    // Without an image the flag has still changed, so IsSelected stays correct.
    if (engine::ui::Image* image = m_Image.Get()) {
        image->SetColor(value ? m_SelectedColor : m_DeselectedColor);
    }
}

}  // namespace Pellbrook::UI::Slider

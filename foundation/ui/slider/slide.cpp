/*
 * Registers a slider page's rectangle field and index getter with the engine.
 */
#include "foundation/ui/slider/slide.h"

namespace Pellbrook::UI::Slider {

ENGINE_DEFINE_TYPE(Slide, "Slide") {
    type.Field("m_Rect", &Slide::m_Rect);
    type.Property("SlideIndex", &Slide::SlideIndex);
}

}  // namespace Pellbrook::UI::Slider

#pragma once
// Slide: one page of a paged slider (slides.h). The slider numbers its pages
// and moves them through their rectangles.
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace Pellbrook::UI::Slider {

class Slide : public engine::Behaviour {
    ENGINE_TYPE(Slide, engine::Behaviour)
public:
    engine::Ref<engine::ui::RectTransform> m_Rect;

    engine::ui::RectTransform* Rect() const { return m_Rect.Get(); }
    int SlideIndex() const { return _slideIndex; }
    void SetSlideIndex(int index) { _slideIndex = index; }
    void Init(int index) { _slideIndex = index; }

private:
    int _slideIndex = 0;
};

}  // namespace Pellbrook::UI::Slider

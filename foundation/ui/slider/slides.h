#pragma once
// Slides: a paged slider. One page is open at a time; next and previous
// buttons, one page dot per page, a horizontal swipe and a slide animation
// move between pages.
//
// The owner calls Init before the slider starts: each page, in order with
// index i from 0, gets SlideIndex i and a copy of the dot template under
// m_SliderIndicatorHolder (world placement kept, local scale 1), and its
// object is deactivated. When the slider starts with CurrentIndex 0 it opens
// page 0 without animation.
//
// GoTo(index, doAnimation):
// 1. Refused (false, nothing changes) while animating, for an index outside
//    the pages, and for an animated move to the current page (a jump to the
//    current page is accepted and reopens it).
// 2. The previous button shows only when index > 0, the next button only when
//    index < count - 1; every dot is deselected.
// 3. Logs "Current Index: " and the index; the page becomes current.
// 4. Animated from an open page: forward when the old page's SlideIndex is
//    below the new index. The old page slides to -1.2 (forward) or +1.2
//    (backward) times its width along x, the new page is activated at +1.2 or
//    -1.2 times its width and slides to 0, both over m_SlideAnimationDuration
//    with an out-back ease (scaled time). The old page is deactivated, and the
//    slider stops animating, when its own slide completes; every GoTo until
//    then is refused.
// 5. Otherwise the old page (if any) is deactivated and the new one activated
//    at x 0 at once.
// 6. The new page's dot is selected and OnSlideOpen(index) raised.
// Next and Previous are GoTo(CurrentIndex +- 1, true) and raise no button
// events. A press of the next (previous) button while the slider's object is
// active raises OnNextButtonClick (OnPreviousButtonClick) and then moves, so
// the event is raised also when the move is refused.
//
// Swipes, looked at every frame over every listed touch in order:
// - A touch that begins remembers the top button under it when that button
//   is the slider's object or lies below it, notes that the touch started on
//   the slider when the point hits the slider or anything below it, and
//   remembers where it began.
// - A touch that ends or is cancelled after a start on the slider: when it
//   moved more than 0.15 inch along x, it is a swipe unless it began and ends
//   on the same button (logged "Touched the same button " and the button's
//   name; the button's own press handles it). A swipe to the left opens the
//   next page, to the right the previous one (animated). Swipes raise no
//   button events.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/vec2.h"
#include "engine/ui/button.h"
#include "foundation/ui/slider/slide.h"
#include "foundation/ui/slider/slide_index_indicator.h"

namespace Pellbrook::UI::Slider {

class Slides : public engine::Behaviour {
    ENGINE_TYPE(Slides, engine::Behaviour)
public:
    static constexpr float kSwipeInches = 0.15f;
    // Pages enter and leave this many page widths off centre.
    static constexpr float kSlideOffset = 1.2f;

    std::vector<engine::Ref<Slide>> m_Slides;
    engine::Ref<engine::ui::Button> m_ButtonNext;
    engine::Ref<engine::ui::Button> m_ButtonPrev;
    engine::Ref<SlideIndexIndicator> m_SliderIndicatorTemplate;
    engine::Ref<engine::Transform> m_SliderIndicatorHolder;
    float m_SlideAnimationDuration = 0.3f;

    engine::Event<> OnNextButtonClick;
    engine::Event<> OnPreviousButtonClick;
    engine::Event<int> OnSlideOpen;

    void Init();
    bool GoTo(int index, bool doAnimation);
    void Next() { GoTo(_currentIndex + 1, true); }
    void Previous() { GoTo(_currentIndex - 1, true); }

    int CurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Ref<Slide>>& AllSlides() const { return m_Slides; }
    bool IsAnimating() const { return _isAnimating; }
    // The dots made by Init, in page order.
    const std::vector<engine::Ref<SlideIndexIndicator>>& SlideIndexIndicators() const {
        return _slideIndexIndicators;
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ButtonPressed(engine::Event<>& event, int step);
    void SlideOut(Slide& last, bool forward);
    void SlideIn(Slide& next, bool forward);

    std::vector<engine::Ref<SlideIndexIndicator>> _slideIndexIndicators;
    engine::Ref<Slide> _currentSlide;
    int _currentIndex = 0;
    bool _isAnimating = false;
    bool _touchStarted = false;
    engine::Ref<engine::ui::Button> _touchedButton;
    engine::Vec2 _touchStartedAt;
};

}  // namespace Pellbrook::UI::Slider

/*
 * Moves a pager between its pages. Button presses, swipes and outside calls all end in GoTo, which
 * checks the request, updates buttons, dots and current page, then either swaps the pages at once
 * or starts two tweens through SlideOut and SlideIn. _isAnimating is the shared lock: GoTo sets it
 * and, for an animated move, the end of the outgoing tween clears it. Init has to run before the
 * first GoTo, because it numbers the pages, builds the dots and hides the pages.
 */
#include "foundation/ui/slider/slides.h"

#include <cmath>

#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::UI::Slider {

using Pellbrook::Utilities::Helper;

ENGINE_DEFINE_TYPE(Slides, "Slides") {
    type.Field("m_Slides", &Slides::m_Slides);
    type.Field("m_ButtonNext", &Slides::m_ButtonNext);
    type.Field("m_ButtonPrev", &Slides::m_ButtonPrev);
    type.Field("m_SliderIndicatorTemplate", &Slides::m_SliderIndicatorTemplate);
    type.Field("m_SliderIndicatorHolder", &Slides::m_SliderIndicatorHolder);
    type.Field("m_SlideAnimationDuration", &Slides::m_SlideAnimationDuration);
    type.Property("CurrentIndex", &Slides::CurrentIndex);
    type.Method("Init", &Slides::Init);
    type.Method("Next", &Slides::Next);
    type.Method("Previous", &Slides::Previous);
}

void Slides::OnCreate() {
    if (engine::ui::Button* next = m_ButtonNext.Get()) {
        next->Clicked.Add(*this, [this] { ButtonPressed(OnNextButtonClick, 1); });
    }
    if (engine::ui::Button* previous = m_ButtonPrev.Get()) {
        previous->Clicked.Add(*this, [this] { ButtonPressed(OnPreviousButtonClick, -1); });
    }
}

void Slides::ButtonPressed(engine::Event<>& event, int step) {
    // This check covers button presses only; Next, Previous and swipes reach GoTo without it.
    if (!gameObject().ActiveInHierarchy()) return;
    // Listeners run before the move and still see the old CurrentIndex. The target is worked out
    // after they return: if one jumps from page 2 to 5 without animation, a next press goes on to
    // 6.
    event.Raise();
    GoTo(_currentIndex + step, true);
}

void Slides::OnStart() {
    // A page other than 0 opened before the start is kept. The opening must not be animated, since
    // _currentIndex is already 0 and GoTo refuses an animated move to the current page.
    if (_currentIndex == 0) GoTo(0, false);
}

void Slides::Init() {
    _slideIndexIndicators.clear();
    const SlideIndexIndicator* dot = m_SliderIndicatorTemplate.Get();
    engine::Transform* holder = m_SliderIndicatorHolder.Get();
    // Not fatal: the pages are still numbered and hidden, only the dots are left out.
    if (!dot || !holder) {
        engine::Log::Error("Slides '{}' has no page dot template or no holder for the dots",
                           Name());
    }
    for (int i = 0; i < static_cast<int>(m_Slides.size()); ++i) {
        Slide* slide = m_Slides[i].Get();
        if (!slide) {
            engine::Log::Error("Slides '{}': page {} is missing", Name(), i);
            continue;
        }
        // GoTo later compares this number with the target index to choose the slide direction.
        slide->SetSlideIndex(i);
        if (dot && holder) {
            engine::GameObject& copy = engine::Instantiate(dot->gameObject(), holder, true);
            copy.transform().SetLocalScale(engine::Vec3::One());
            _slideIndexIndicators.emplace_back(copy.GetComponent<SlideIndexIndicator>());
        }
        slide->gameObject().SetActive(false);
    }
}

bool Slides::GoTo(int index, bool doAnimation) {
    const int count = static_cast<int>(m_Slides.size());
    // Callers need no range checks: Previous on page 0 asks for -1, Next on the last of 4 pages
    // asks for 4, and both stop here.
    if (_isAnimating || index < 0 || index >= count) return false;
    if (doAnimation && index == _currentIndex) return false;
    Slide* next = m_Slides[index].Get();
    // The refusals come before the lock is set, so a refused move cannot leave the slider locked.
    if (!next) return false;

    // Held during an instant move too, so a nested GoTo is refused until the pages have been
    // swapped.
    _isAnimating = true;
    if (engine::ui::Button* previous = m_ButtonPrev.Get()) {
        previous->gameObject().SetActive(index > 0);
    }
    if (engine::ui::Button* nextButton = m_ButtonNext.Get()) {
        nextButton->gameObject().SetActive(index < count - 1);
    }
    for (const engine::Ref<SlideIndexIndicator>& indicator : _slideIndexIndicators) {
        if (indicator) indicator->SetAsSelected(false);
    }

    // Read before _currentSlide is overwritten below; null when no page has been opened yet.
    Slide* last = _currentSlide.Get();
    engine::Log::Info("Current Index: {}", index);
    _currentIndex = index;
    _currentSlide = engine::Ref<Slide>(next);

    // SlideOut and SlideIn dereference both rectangles unchecked, so a page without one takes the
    // instant path.
    if (last && doAnimation && last->Rect() && next->Rect()) {
        const bool forward = last->SlideIndex() < index;
        SlideOut(*last, forward);
        SlideIn(*next, forward);
    } else {
        // When the current page is reopened, last and next are the same object. Deactivating has
        // to come first, or the page would end up hidden.
        if (last) last->gameObject().SetActive(false);
        next->gameObject().SetActive(true);
        if (engine::ui::RectTransform* rect = next->Rect()) {
            // Brings back a page that an earlier SlideOut left off centre; y is kept.
            rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
        }
        _isAnimating = false;
    }

    // The list is empty when Init had no template or holder.
    if (index < static_cast<int>(_slideIndexIndicators.size())) {
        if (SlideIndexIndicator* indicator = _slideIndexIndicators[index].Get()) {
            indicator->SetAsSelected(true);
        }
    }
    // An animated move is still running at this point, so a GoTo from a listener is refused; after
    // an instant move it can succeed.
    OnSlideOpen.Raise(index);
    return true;
}

void Slides::SlideOut(Slide& last, bool forward) {
    engine::ui::RectTransform& rect = *last.Rect();
    const float width = rect.Size().x;
    // The completion runs later, so it holds references and checks each one before use.
    const engine::Ref<Slides> self(this);
    const engine::Ref<Slide> page(&last);
    // For a page 800 wide, a forward move ends at -1.2 * 800 = -960 and a backward move at 960.
    UITweens::AnchorPosX(rect, (forward ? -kSlideOffset : kSlideOffset) * width,
                         m_SlideAnimationDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, page] {
            if (Slide* slide = page.Get()) slide->gameObject().SetActive(false);
            if (Slides* slides = self.Get()) slides->_isAnimating = false;
        });
}

void Slides::SlideIn(Slide& next, bool forward) {
    engine::ui::RectTransform& rect = *next.Rect();
    next.gameObject().SetActive(true);
    const float width = rect.Size().x;
    // Placed beside the centre before the tween is made, so that it travels from there to 0: a
    // page 800 wide starts a forward move at 960.
    rect.SetAnchoredPosition(
        {(forward ? kSlideOffset : -kSlideOffset) * width, rect.AnchoredPosition().y});
    UITweens::AnchorPosX(rect, 0, m_SlideAnimationDuration).SetEase(engine::Ease::OutBack);
}

void Slides::OnUpdate() {
    if (engine::Input::TouchCount() == 0) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            engine::ui::Button* top = Helper::TopUIButtonUnderPointer(touch.position);
            const bool ours = top && top->transform().IsChildOf(transform());
            // A button outside this slider is stored as null, so a swipe that begins on it counts
            // as begun on no button.
            _touchedButton = ours ? engine::Ref<engine::ui::Button>(top) : nullptr;
            if (Helper::IsTouchingUIElement(gameObject(), touch.position)) _touchStarted = true;
            _touchStartedAt = touch.position;
        } else if (touch.IsOver() && _touchStarted) {
            const float moved = std::abs(_touchStartedAt.x - touch.position.x);
            // Dots per inch turn the threshold into pixels: at 200 dpi it is 0.15 * 200 = 30.
            // Vertical movement does not count.
            if (moved > kSwipeInches * engine::Screen::Dpi()) {
                engine::ui::Button* start = _touchedButton.Get();
                if (!start || Helper::TopUIButtonUnderPointer(touch.position) != start) {
                    const bool towardsLeft = _touchStartedAt.x > touch.position.x;
                    GoTo(_currentIndex + (towardsLeft ? 1 : -1), true);
                } else {
                    engine::Log::Info("Touched the same button {}", start->Name());
                }
            }
            // Cleared after short moves as well, so the next swipe needs a new start on the
            // slider.
            _touchStarted = false;
        }
    }
}

}  // namespace Pellbrook::UI::Slider

// The paged slider: opening pages, buttons, dots, the slide animation and
// swipes.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "foundation/ui/slider/slides.h"
#include "tests/foundation/ui/ui_scene.h"

namespace Pellbrook::UI::Slider {
namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a complete slider on a canvas and drives it through direct calls, button presses and
// simulated touches. The helper wires pages, buttons and the dot template, subscribes to the
// slider's events, calls Init and then runs one frame in which the first page opens. Requests,
// whatever their source, end in a change of the current index, the active pages, the dots and the
// recorded events, and the tests compare those. While a page change is animating further moves are
// refused, so tests let the slider settle before the next one.
constexpr float kPageWidth = 400;
constexpr float kDuration = 0.5f;
constexpr engine::Color kDotOn{1, 1, 1, 1};
constexpr engine::Color kDotOff{0.3f, 0.3f, 0.3f, 1};

// A slider whose area is (100, 200)-(900, 800) on screen: pages 400 wide at
// (300, 300) inside it, a previous button at its left edge and a next button
// at its right edge; the page dots go to a holder below it.
struct Slider {
    // Declared first, because the objects the pointers below refer to live in this scene, and it
    // is destroyed last.
    uitest::UiScene scene;
    engine::GameObject* area = nullptr;
    Slides* slides = nullptr;
    std::vector<Slide*> pages;
    engine::ui::Button* next = nullptr;
    engine::ui::Button* previous = nullptr;
    // Page indices in the order they were opened, including the first page opened at the start.
    std::vector<int> opened;
    std::vector<std::string> buttons;

    explicit Slider(int pageCount = 3) {
        area = &scene.Box("Slider", scene.canvas.transform(), {100, 200, 800, 600});
        for (int i = 0; i < pageCount; ++i) {
            // Positions are relative to the parent: the area begins at (100, 200), so (200, 100)
            // inside it lies at (300, 300) on screen.
            engine::GameObject& page = scene.Box("Page" + std::to_string(i), area->transform(),
                                                 {200, 100, kPageWidth, 400});
            pages.push_back(&page.AddComponent<Slide>([&](Slide& slide) {
                slide.m_Rect =
                    engine::Ref<engine::ui::RectTransform>(&uitest::UiScene::RectOf(page));
            }));
        }
        previous = &scene.Box("Prev", area->transform(), {0, 250, 100, 100})
                        .AddComponent<engine::ui::Button>();
        // On screen this covers x from 800 to 900 and y from 450 to 550. The swipes that begin at
        // 850 or 880 rely on that.
        next = &scene.Box("Next", area->transform(), {700, 250, 100, 100})
                    .AddComponent<engine::ui::Button>();
        engine::GameObject& holder =
            scene.Box("Dots", scene.canvas.transform(), {100, 50, 800, 100});
        engine::GameObject& dot = scene.Box("Dot", scene.canvas.transform(), {0, 900, 20, 20});
        // The odd scale gives Init something to correct; with a template at scale one, the check
        // of the copies would prove nothing.
        dot.transform().SetLocalScale({3, 3, 1});
        auto& indicator = dot.AddComponent<SlideIndexIndicator>([&](SlideIndexIndicator& d) {
            d.m_Image = engine::Ref<engine::ui::Image>(dot.GetComponent<engine::ui::Image>());
            d.m_SelectedColor = kDotOn;
            d.m_DeselectedColor = kDotOff;
        });
        slides = &area->AddComponent<Slides>([&](Slides& s) {
            for (Slide* page : pages) s.m_Slides.emplace_back(page);
            s.m_ButtonNext = engine::Ref<engine::ui::Button>(next);
            s.m_ButtonPrev = engine::Ref<engine::ui::Button>(previous);
            s.m_SliderIndicatorTemplate = engine::Ref<SlideIndexIndicator>(&indicator);
            s.m_SliderIndicatorHolder = engine::Ref<engine::Transform>(&holder.transform());
            s.m_SlideAnimationDuration = kDuration;
        });
        // The handlers are attached before Init and the first frame, otherwise the opening of page
        // 0 would go unrecorded. They capture this object, so a Slider must not be copied or
        // moved.
        slides->OnSlideOpen.Add([this](int index) { opened.push_back(index); });
        slides->OnNextButtonClick.Add([this] { buttons.push_back("next"); });
        slides->OnPreviousButtonClick.Add([this] { buttons.push_back("previous"); });
        // Init makes the dots, and the frame after it lets the slider start. Without that frame a
        // test would look at a slider that has not opened its first page.
        slides->Init();
        scene.test.Frame();  // the slider starts
    }

    std::vector<bool> PagesActive() const {
        std::vector<bool> active;
        for (const Slide* page : pages) active.push_back(page->gameObject().ActiveSelf());
        return active;
    }
    std::vector<bool> DotsSelected() const {
        std::vector<bool> selected;
        for (const auto& dot : slides->SlideIndexIndicators())
            selected.push_back(dot->IsSelected());
        return selected;
    }
    // Zero is the page's resting place. A page moved out lies at 1.2 page widths to either side,
    // which is -480 or 480.
    float PageX(int i) const { return pages[i]->Rect()->AnchoredPosition().x; }
    bool NextShown() const { return next->gameObject().ActiveSelf(); }
    bool PreviousShown() const { return previous->gameObject().ActiveSelf(); }
    // Runs slightly past the animation's length, so that its last step and the hiding of the old
    // page are done.
    void Settle() { scene.test.StepScaledSeconds(kDuration + 0.05); }
    // Goes through simulated input at the button's place on screen, so whatever decides between a
    // press and a swipe takes part as well.
    void Press(const engine::ui::Button& button) {
        scene.test.Click(uitest::UiScene::RectOf(button.gameObject()));
    }
    // A finger down at `from`, moved to `to`, lifted.
    void Swipe(Vec2 from, Vec2 to) {
        scene.test.input().PressTouch(0, from);
        scene.test.Frame();
        scene.test.input().MoveTouch(0, to);
        // The frame between two touch changes lets the slider see the finger down, moved and
        // lifted as separate states.
        scene.test.Frame();
        scene.test.input().ReleaseTouch(0);
        scene.test.Frames(2);
    }
};

TEST(Slides, StartingOpensTheFirstPageWithoutAnimation) {
    Slider s;
    EXPECT_EQ(s.slides->CurrentIndex(), 0);
    EXPECT_FALSE(s.slides->IsAnimating());
    EXPECT_THAT(s.PagesActive(), ElementsAre(true, false, false));
    EXPECT_EQ(s.PageX(0), 0);
    EXPECT_THAT(s.DotsSelected(), ElementsAre(true, false, false));
    // One entry only: Init and the start together open the page once.
    EXPECT_THAT(s.opened, ElementsAre(0));
    EXPECT_TRUE(s.scene.test.log().Contains("Current Index: 0"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.pages[i]->SlideIndex(), i);
}

TEST(Slides, InitCopiesOneDotPerPageUnderTheHolderAtScaleOne) {
    Slider s;
    ASSERT_EQ(s.slides->SlideIndexIndicators().size(), 3u);
    for (const auto& dot : s.slides->SlideIndexIndicators()) {
        EXPECT_EQ(dot->transform().Parent(), s.slides->m_SliderIndicatorHolder.Get());
        EXPECT_EQ(dot->transform().LocalScale(), engine::Vec3::One());
        EXPECT_NE(dot.Get(), s.slides->m_SliderIndicatorTemplate.Get());
    }
    EXPECT_EQ(s.slides->SlideIndexIndicators()[0]->m_Image->GetColor(), kDotOn);
    EXPECT_EQ(s.slides->SlideIndexIndicators()[1]->m_Image->GetColor(), kDotOff);
}

// One slider size and open page, with the buttons that should be visible then.
struct ButtonsCase {
    int pages;
    // Counted from zero and always below the number of pages, since the test requires the jump to
    // succeed.
    int open;
    bool previousShown;
    bool nextShown;
};

// The test framework picks this up to describe the parameter in its messages.
void PrintTo(const ButtonsCase& c, std::ostream* os) {
    *os << c.pages << " pages, page " << c.open << " open";
}

class SlidesButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(SlidesButtons, ShowOnlyWhereAMoveIsPossible) {
    const ButtonsCase& c = GetParam();
    Slider s(c.pages);
    // For page 0 this reopens the page that is already open, which counts as a successful move
    // when no animation is asked for.
    ASSERT_TRUE(s.slides->GoTo(c.open, false));
    EXPECT_EQ(s.PreviousShown(), c.previousShown);
    EXPECT_EQ(s.NextShown(), c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlidesButtons,
                         ::testing::Values(ButtonsCase{1, 0, false, false},
                                           ButtonsCase{3, 0, false, true},
                                           ButtonsCase{3, 1, true, true},
                                           ButtonsCase{3, 2, true, false}));

TEST(Slides, TheNextButtonRaisesItsEventAndSlidesThePagesAcross) {
    Slider s;
    s.Press(*s.next);
    EXPECT_THAT(s.buttons, ElementsAre("next"));
    // Index, dots and the open event change when the slide begins, not when it ends. During the
    // animation the old page stays active too, so two pages are active at once.
    EXPECT_EQ(s.slides->CurrentIndex(), 1);
    EXPECT_TRUE(s.slides->IsAnimating());
    EXPECT_THAT(s.PagesActive(), ElementsAre(true, true, false));
    EXPECT_THAT(s.DotsSelected(), ElementsAre(false, true, false));
    EXPECT_THAT(s.opened, ElementsAre(0, 1));
    // Forward: the old page leaves to the left, the new one comes from the
    // right and overshoots its place before settling.
    float lowestIncoming = s.PageX(1);
    // The lowest position is tracked on every frame because the overshoot lasts only briefly; the
    // final position of zero would not reveal it.
    while (s.slides->IsAnimating()) {
        s.scene.test.Frame();
        lowestIncoming = std::min(lowestIncoming, s.PageX(1));
    }
    EXPECT_LT(lowestIncoming, 0);
    EXPECT_FLOAT_EQ(s.PageX(1), 0);
    EXPECT_FLOAT_EQ(s.PageX(0), -1.2f * kPageWidth);
    // The outgoing page is switched off only once the animation is over.
    EXPECT_THAT(s.PagesActive(), ElementsAre(false, true, false));
}

TEST(Slides, TheIncomingPageStartsOffToTheSideItComesFrom) {
    Slider s;
    ASSERT_TRUE(s.slides->GoTo(2, false));
    ASSERT_TRUE(s.slides->GoTo(1, true));  // backward
    // Read before any frame has passed: the request itself puts the incoming page at -480. Going
    // backward mirrors the forward case, so the outgoing page ends at 480.
    EXPECT_FLOAT_EQ(s.PageX(1), -1.2f * kPageWidth);
    s.Settle();
    EXPECT_FLOAT_EQ(s.PageX(2), 1.2f * kPageWidth);
    EXPECT_FLOAT_EQ(s.PageX(1), 0);
}

TEST(Slides, MovesDuringAnAnimationAreRefusedButButtonsStillRaiseTheirEvents) {
    Slider s;
    // A direct call moves the slider but raises no button event, which is why the list later holds
    // one "next" from the press alone.
    s.slides->Next();
    EXPECT_FALSE(s.slides->GoTo(2, false));
    s.Press(*s.next);
    // The drag is long enough to open page 2 if it were accepted. The press and this swipe must
    // both fit into the 0.5 s animation, or the refusal would not be tested.
    s.Swipe({500, 500}, {300, 500});
    EXPECT_EQ(s.slides->CurrentIndex(), 1);
    EXPECT_THAT(s.buttons, ElementsAre("next"));
    EXPECT_THAT(s.opened, ElementsAre(0, 1));
    s.Settle();
    // Once the animation has ended a press moves again, from page 1 back to 0.
    s.Press(*s.previous);
    EXPECT_EQ(s.slides->CurrentIndex(), 0);
    EXPECT_THAT(s.buttons, ElementsAre("next", "previous"));
}

TEST(Slides, JumpingToTheCurrentPageReopensItButAnimatingThereIsRefused) {
    Slider s;
    // With animation the request is refused and no event is raised; without it the same page is
    // opened a second time, with its event.
    EXPECT_FALSE(s.slides->GoTo(0, true));
    EXPECT_THAT(s.opened, ElementsAre(0));
    EXPECT_TRUE(s.slides->GoTo(0, false));
    EXPECT_THAT(s.opened, ElementsAre(0, 0));
    EXPECT_THAT(s.PagesActive(), ElementsAre(true, false, false));
    EXPECT_FALSE(s.slides->IsAnimating());
}

TEST(Slides, IndicesOutsideThePagesAreRefusedAndChangeNothing) {
    Slider s;
    // Opening page 0 at the start already logged a current index, so the log is emptied before
    // looking for a new entry.
    s.scene.test.log().Clear();
    EXPECT_FALSE(s.slides->GoTo(3, false));
    EXPECT_FALSE(s.slides->GoTo(-1, false));
    EXPECT_FALSE(s.slides->GoTo(-1, true));
    EXPECT_EQ(s.slides->CurrentIndex(), 0);
    EXPECT_THAT(s.opened, ElementsAre(0));
    EXPECT_THAT(s.PagesActive(), ElementsAre(true, false, false));
    EXPECT_THAT(s.DotsSelected(), ElementsAre(true, false, false));
    EXPECT_FALSE(s.scene.test.log().Contains("Current Index"));
}

TEST(Slides, ButtonsDoNothingWhileTheSliderIsInactive) {
    Slider s;
    s.area->SetActive(false);
    // The button is clicked directly, so the refusal comes from the slider's handling and does not
    // depend on whether a screen press would reach an inactive button.
    s.next->Click();
    EXPECT_THAT(s.buttons, IsEmpty());
    EXPECT_EQ(s.slides->CurrentIndex(), 0);
}

// A touch path in screen pixels and the page it should lead to.
struct SwipeCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    int expectedIndex;  // from page 1
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SlidesSwipe : public ::testing::TestWithParam<SwipeCase> {};

// Starting on the middle page leaves room both ways, so a move in the wrong direction shows in the
// index. Moving from 500 to 484 is 16 pixels and opens page 2, whereas stopping at 485 is exactly
// the 15-pixel threshold and leaves page 1 open.
TEST_P(SlidesSwipe, MovesByDirectionBeyondTheThreshold) {
    const SwipeCase& c = GetParam();
    Slider s;
    ASSERT_TRUE(s.slides->GoTo(1, false));
    s.Swipe(c.from, c.to);
    EXPECT_EQ(s.slides->CurrentIndex(), c.expectedIndex);
    // A swipe changes the page without raising a button event, even when the finger went down on a
    // button and was lifted elsewhere.
    EXPECT_THAT(s.buttons, IsEmpty());
}

// 0.15 inch at 100 dpi is 15 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlidesSwipe,
    ::testing::Values(SwipeCase{"LeftOpensTheNextPage", {500, 500}, {484, 500}, 2},
                      SwipeCase{"RightOpensThePreviousPage", {500, 500}, {516, 500}, 0},
                      SwipeCase{"ExactlyTheThresholdIsNothing", {500, 500}, {485, 500}, 1},
                      SwipeCase{"VerticalMovesAreNothing", {500, 500}, {500, 300}, 1},
                      SwipeCase{"OnlyTheStartMustBeOnTheSlider", {500, 500}, {50, 950}, 2},
                      SwipeCase{"StartingOffTheSliderIsNothing", {50, 950}, {500, 950}, 1},
                      SwipeCase{"FromAButtonToElsewhere", {850, 500}, {500, 500}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Slides, ASwipeThatStartsAndEndsOnTheSameButtonIsAPressNotASwipe) {
    Slider s;
    ASSERT_TRUE(s.slides->GoTo(1, false));
    s.next->SetInteractable(false);  // so the press itself does nothing either
    // The finger travels 60 pixels, four times the threshold, but both ends lie on the next
    // button. With that button disabled, only a swipe could still change the page, and none does.
    s.Swipe({880, 500}, {820, 500});
    EXPECT_EQ(s.slides->CurrentIndex(), 1);
    EXPECT_TRUE(s.scene.test.log().Contains("Touched the same button Next"));
}

TEST(Slides, ADragAcrossThePressedButtonStillPressesItOnce) {
    Slider s;
    // The same path with the button enabled is taken as a press: one event, one page forward.
    s.Swipe({880, 500}, {820, 500});
    EXPECT_EQ(s.slides->CurrentIndex(), 1);
    EXPECT_THAT(s.buttons, ElementsAre("next"));
}

}  // namespace
}  // namespace Pellbrook::UI::Slider

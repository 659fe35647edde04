#pragma once
// Button: a click while interactable runs the calls wired in the scene
// (m_OnClick, in list order), then the listeners added by code (Clicked).
// A click on a button that is not interactable does nothing.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/wired_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button, Selectable)
public:
    WiredEvent m_OnClick;
    Event<> Clicked;

    // Clicks the button as a pointer would (same rule).
    void Click();

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine::ui

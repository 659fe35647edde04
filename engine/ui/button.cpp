/*
 * Routes pointer clicks and direct calls through Click, so both meet the interactable check before
 * any wired call or code listener runs.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::Click() {
    if (!IsInteractable()) return;
    m_OnClick.Invoke(*this, "OnClick");
    Clicked.Raise();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Click();
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::Button, "Button") {
    using engine::ui::Button;
    type.Field("m_OnClick", &Button::m_OnClick);
    type.Method("Click", &Button::Click);
}

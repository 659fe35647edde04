/*
 * Turns presses into a virtual button keyed by this component's instance id, with _pointerId as
 * the single record of a hold: a press sets it, and lifting, hiding, losing interaction and
 * deactivating all end it through Release.
 */
#include "engine/ui/on_screen_button.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

void OnScreenButton::SetVisible(bool visible) {
    m_Visible = visible;
    if (!visible) Release();
}

void OnScreenButton::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    if (!interactable) Release();
}

void OnScreenButton::OnPointerDown(const PointerEventData& event) {
    // A second finger is refused while _pointerId is set, so it can't take over the hold.
    if (_pointerId || !m_Visible || !m_Interactable ||
        !CanvasGroup::AllowsInteraction(gameObject())) {
        return;
    }
    _pointerId = event.pointerId;
    world().System<InputSystem>().SetVirtualButton(InstanceId(), m_ButtonName, true);
}

void OnScreenButton::OnPointerUp(const PointerEventData& event) {
    if (_pointerId == event.pointerId) Release();
}

void OnScreenButton::Release() {
    // Callers may release unconditionally: without a hold nothing is sent to the input system.
    if (!_pointerId) return;
    _pointerId.reset();
    world().System<InputSystem>().SetVirtualButton(InstanceId(), m_ButtonName, false);
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::OnScreenButton, "OnScreenButton") {
    using engine::ui::OnScreenButton;
    type.Field("m_ButtonName", &OnScreenButton::m_ButtonName);
    type.Field("m_Visible", &OnScreenButton::m_Visible);
    type.Field("m_Interactable", &OnScreenButton::m_Interactable);
}

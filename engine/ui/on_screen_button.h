#pragma once
// OnScreenButton: holds a button of the input system (m_ButtonName, "Action"
// by default) while a finger that went down on it stays down, so the button
// reads down in that frame and up in the frame the finger lifts
// (input_system.h). Its object needs a raycast target.
// A press counts only while the control is visible, interactable (its own
// flag and the canvas groups above), active and enabled; hiding it, making it
// non-interactable, deactivating or disabling it releases a hold.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class OnScreenButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_TYPE(OnScreenButton, Behaviour)
public:
    std::string m_ButtonName = "Action";
    bool m_Visible = true;
    bool m_Interactable = true;

    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool IsHeld() const { return _pointerId.has_value(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void OnDeactivate() override { Release(); }

private:
    void Release();

    std::optional<int> _pointerId;
};

}  // namespace engine::ui

#pragma once
// Selectable: the base of interface controls a pointer can operate (buttons,
// toggles, sliders). It reacts only while interactable: its own flag, every
// canvas group above it allowing interaction, and active and enabled.
//
// State and tint: Disabled while not interactable; Pressed while a pointer
// that went down on it is held; Normal otherwise (touch screens have no
// hover, so Highlighted and Selected are authored but not entered). The tint
// is the state's colour of the colour set times its multiplier; it is state
// for the drawing layer and leaves the target graphic's own colour alone.
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

struct ColorBlock {
    ENGINE_RECORD(ColorBlock)
    Color m_NormalColor = Color::White();
    Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color m_SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float m_ColorMultiplier = 1;
    float m_FadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
ENGINE_ENUM(SelectionState)

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_TYPE(Selectable, Behaviour)
public:
    bool m_Interactable = true;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool IsInteractable() const;
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }

    SelectionState State() const;
    Color TintColor() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void OnDeactivate() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace engine::ui

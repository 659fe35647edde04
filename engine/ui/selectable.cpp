/*
 * Works out whether a control may react, which state it is in and the tint that goes with it.
 * Nothing derived is cached: TintColor asks State, which asks IsInteractable, so a change of flag,
 * activity or canvas group shows at the next call. The pointer handlers store just the pressed
 * flag.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::State() const {
    // Tested before the pressed flag, so a control switched off through m_Interactable while held
    // shows Disabled, and Pressed again if it is switched back on before the release.
    if (!IsInteractable()) return SelectionState::Disabled;
    return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::TintColor() const {
    Color color = m_Colors.m_NormalColor;
    switch (State()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            color = m_Colors.m_HighlightedColor;
            break;
        case SelectionState::Pressed:
            color = m_Colors.m_PressedColor;
            break;
        case SelectionState::Selected:
            color = m_Colors.m_SelectedColor;
            break;
        case SelectionState::Disabled:
            color = m_Colors.m_DisabledColor;
            break;
    }
    // The default pressed red of 0.78 with a multiplier of 0.5 gives 0.39.
    return color * m_Colors.m_ColorMultiplier;
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
    // Cleared without asking IsInteractable; otherwise a control disabled during the press would
    // still count as pressed once enabled again.
    _pressed = false;
}

ENGINE_DEFINE_ENUM(SelectionState, "SelectionState", Normal, Highlighted, Pressed, Selected,
                   Disabled)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::ColorBlock, "ColorBlock") {
    using engine::ui::ColorBlock;
    type.Field("m_NormalColor", &ColorBlock::m_NormalColor);
    type.Field("m_HighlightedColor", &ColorBlock::m_HighlightedColor);
    type.Field("m_PressedColor", &ColorBlock::m_PressedColor);
    type.Field("m_SelectedColor", &ColorBlock::m_SelectedColor);
    type.Field("m_DisabledColor", &ColorBlock::m_DisabledColor);
    type.Field("m_ColorMultiplier", &ColorBlock::m_ColorMultiplier);
    type.Field("m_FadeDuration", &ColorBlock::m_FadeDuration);
}

ENGINE_DEFINE_TYPE(engine::ui::Selectable, "Selectable") {
    using engine::ui::Selectable;
    type.Field("m_Interactable", &Selectable::m_Interactable);
    type.Field("m_Colors", &Selectable::m_Colors);
    type.Field("m_TargetGraphic", &Selectable::m_TargetGraphic);
}

/*
 * Gives an ordinary button a lasting selected state. Presses arrive through Click and code calls
 * SetAsSelected directly; a change from either side runs the matching callback and ends in
 * Recolor, which writes the button's colour set and the label colour. OnCreate has to find the
 * button and label first, since Recolor skips whichever is missing.
 */
#include "foundation/ui/toggle_button.h"

#include "engine/log/log.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"

namespace Pellbrook::UI {

ENGINE_DEFINE_TYPE(ToggleButton, "ToggleButton") {
    type.Field("m_ButtonSelectColor", &ToggleButton::m_ButtonSelectColor);
    type.Field("m_ButtonDeselectColor", &ToggleButton::m_ButtonDeselectColor);
    type.Field("m_TextSelectColor", &ToggleButton::m_TextSelectColor);
    type.Field("m_TextDeselectColor", &ToggleButton::m_TextDeselectColor);
    type.Field("m_DisableClickToDeselect", &ToggleButton::m_DisableClickToDeselect);
    type.Property("IsSelected", &ToggleButton::IsSelected);
}

void ToggleButton::OnCreate() {
    _button = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
    _text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>());
    if (!_button) {
        engine::Log::Error("ToggleButton on '{}' has no button on its object", Name());
        // Presses stay unconnected, but SetAsSelected still tracks the state and colours the
        // label.
        return;
    }
    if (auto* image = GetComponent<engine::ui::Image>()) image->SetColor(engine::Color::White());
    _button->Clicked.Add(*this, [this] { Click(); });
}

void ToggleButton::Click() {
    if (!_isSelected) {
        SetAsSelected(true, false);
    } else if (!m_DisableClickToDeselect) {
        SetAsSelected(false, false);
    }
    OnClick();
}

void ToggleButton::SetAsSelected(bool value, bool forceFireEvent) {
    // The old value is saved because the state changes before the callback, which therefore reads
    // the new IsSelected.
    const bool was = _isSelected;
    _isSelected = value;
    if (value) {
        if ((!was || forceFireEvent) && _onSelect) _onSelect(*this);
    } else {
        if ((was || forceFireEvent) && _onDeselect) _onDeselect(*this);
    }
    // Uses the argument, not _isSelected: the callback may have switched this button off again, as
    // a tab strip does when it hides all tabs, and the outer call must still draw the selected
    // look.
    Recolor(value);
}

void ToggleButton::Recolor(bool selected) {
    if (engine::ui::Button* button = _button.Get()) {
        // Starting from the button's present colours keeps the values that are not assigned below.
        _colorBlock = button->Colors();
        if (selected) {
            _colorBlock.m_NormalColor = m_ButtonSelectColor;
            _colorBlock.m_HighlightedColor = m_ButtonSelectColor;
            _colorBlock.m_PressedColor = m_ButtonSelectColor;
            _colorBlock.m_SelectedColor = m_ButtonSelectColor;
        } else {
            _colorBlock.m_NormalColor = m_ButtonDeselectColor;
            _colorBlock.m_HighlightedColor = m_ButtonDeselectColor;
            _colorBlock.m_PressedColor = m_ButtonSelectColor;
            _colorBlock.m_SelectedColor = m_ButtonDeselectColor;
        }
        button->SetColors(_colorBlock);
    }
    if (engine::Text* text = _text.Get()) {
        text->SetColor(selected ? m_TextSelectColor : m_TextDeselectColor);
    }
}

void ToggleButton::SetEvents(SelectionCallback onSelect, SelectionCallback onDeselect) {
    // A null callback becomes an empty function, which SetAsSelected tests for before calling.
    _onSelect = std::move(onSelect);
    _onDeselect = std::move(onDeselect);
}

void ToggleButton::SetColorForSelection(engine::Color buttonColor, engine::Color textColor) {
    m_ButtonSelectColor = buttonColor;
    m_TextSelectColor = textColor;
}

void ToggleButton::SetColorForDeselection(engine::Color buttonColor, engine::Color textColor) {
    m_ButtonDeselectColor = buttonColor;
    m_TextDeselectColor = textColor;
}

void ToggleButton::CopyButtonColor() {
    if (const engine::ui::Button* button = _button.Get()) {
        // After a Recolor the normal colour is already the select or deselect colour, so the
        // button's own colour is picked up only before that.
        m_ButtonSelectColor = button->Colors().m_NormalColor;
        m_ButtonDeselectColor = button->Colors().m_DisabledColor;
    }
    if (const engine::Text* text = _text.Get()) {
        m_TextSelectColor = text->GetColor();
        // Both text colours are now equal, so the label looks the same in either state until one
        // is set again.
        m_TextDeselectColor = text->GetColor();
    }
}

}  // namespace Pellbrook::UI

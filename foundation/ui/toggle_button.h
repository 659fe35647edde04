#pragma once
// ToggleButton: a button with a selected and a deselected look and a
// callback for each change.
//
// SetAsSelected(value, forceFireEvent):
// 1. IsSelected takes the value.
// 2. Selecting calls the select callback when the button was not selected or
//    the call is forced; deselecting calls the deselect callback when it was
//    selected or the call is forced. A missing callback is skipped.
// 3. Then, always, the button is recoloured (after the callback, which may
//    itself have changed IsSelected): selected, its normal, highlighted,
//    pressed and selected colours become the select colour and the label the
//    text select colour; deselected, normal, highlighted and selected become
//    the deselect colour, pressed the select colour (a press previews the
//    selected look) and the label the text deselect colour. The disabled
//    colour, multiplier and fade stay.
//
// A press of the button selects it when it is not selected, otherwise
// deselects it unless m_DisableClickToDeselect is set (never forced); then
// OnClick runs. At creation the button and the first text label at or below
// the object are found and the object's image is made white, so the colour
// set alone gives the look.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"

namespace engine {
class Text;
}

namespace Pellbrook::UI {

class ToggleButton : public engine::Behaviour {
    ENGINE_TYPE(ToggleButton, engine::Behaviour)
public:
    using SelectionCallback = std::function<void(ToggleButton&)>;

    engine::Color m_ButtonSelectColor = engine::Color::White();
    engine::Color m_ButtonDeselectColor = engine::Color::White();
    engine::Color m_TextSelectColor = engine::Color::White();
    engine::Color m_TextDeselectColor = engine::Color::White();
    // A click on a selected button leaves it selected.
    bool m_DisableClickToDeselect = false;

    // Runs after every press has been handled.
    engine::Callback<> OnClick;

    bool IsSelected() const { return _isSelected; }
    void SetAsSelected(bool value, bool forceFireEvent);
    // Replaces both callbacks.
    void SetEvents(SelectionCallback onSelect, SelectionCallback onDeselect);
    // The look changes at the next SetAsSelected.
    void SetColorForSelection(engine::Color buttonColor, engine::Color textColor);
    void SetColorForDeselection(engine::Color buttonColor, engine::Color textColor);
    // Select colour from the button's normal colour, deselect colour from its
    // disabled colour, both text colours from the label's current colour.
    void CopyButtonColor();

    engine::ui::Button* Button() const { return _button.Get(); }
    engine::Text* Label() const { return _text.Get(); }

protected:
    void OnCreate() override;

private:
    void Click();
    void Recolor(bool selected);

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::Text> _text;
    engine::ui::ColorBlock _colorBlock;
    bool _isSelected = false;
    SelectionCallback _onSelect;
    SelectionCallback _onDeselect;
};

}  // namespace Pellbrook::UI

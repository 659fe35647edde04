#pragma once
// ToggleGroup: keeps one toggle button of a list selected. At creation every
// listed button gets ButtonSelected as its select callback and no deselect
// callback, so selecting one deselects (unforced) every other one.
#include <vector>

#include "engine/core/behaviour.h"
#include "foundation/ui/toggle_button.h"

namespace Pellbrook::UI {

class ToggleGroup : public engine::Behaviour {
    ENGINE_TYPE(ToggleGroup, engine::Behaviour)
public:
    std::vector<engine::Ref<ToggleButton>> m_ToggleButtons;

    // Deselects every other listed button (unforced) and remembers this one.
    void ButtonSelected(ToggleButton& selectedButton);
    ToggleButton* CurrentlySelectedButton() const { return _currentlySelectedButton.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<ToggleButton> _currentlySelectedButton;
};

}  // namespace Pellbrook::UI

/*
 * Makes a list of toggle buttons exclusive: the select callback set at creation leads to
 * ButtonSelected, which switches the others off and records the choice.
 */
#include "foundation/ui/toggle_group.h"

namespace Pellbrook::UI {

ENGINE_DEFINE_TYPE(ToggleGroup, "ToggleGroup") {
    type.Field("m_ToggleButtons", &ToggleGroup::m_ToggleButtons);
}

void ToggleGroup::OnCreate() {
    const engine::Ref<ToggleGroup> self(this);
    for (const engine::Ref<ToggleButton>& button : m_ToggleButtons) {
        if (!button) continue;
        button->SetEvents(
            [self](ToggleButton& selected) {
                if (ToggleGroup* group = self.Get()) group->ButtonSelected(selected);
            },
            nullptr);
    }
}

void ToggleGroup::ButtonSelected(ToggleButton& selectedButton) {
    for (const engine::Ref<ToggleButton>& button : m_ToggleButtons) {
        // Deselecting never runs a select callback, so this loop does not lead back into
        // ButtonSelected.
        if (button && button.Get() != &selectedButton) button->SetAsSelected(false, false);
    }
    _currentlySelectedButton = engine::Ref<ToggleButton>(&selectedButton);
}

}  // namespace Pellbrook::UI

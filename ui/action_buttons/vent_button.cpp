#include "ui/action_buttons/vent_button.h"

namespace Corvale::UI {

void VentButton::OnStart() {
    InGameActionButton::OnStart();
    if (const engine::ui::RectTransform* area = m_OtherButtonArea.Get()) {
        _otherButtonSize = area->m_SizeDelta;
    }
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::VentButton, "VentButton") {
    using Corvale::UI::VentButton;
    type.Field("m_OtherButtonArea", &VentButton::m_OtherButtonArea);
    type.Field("m_OtherButtonTapListener", &VentButton::m_OtherButtonTapListener);
}

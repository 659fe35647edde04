#pragma once
// VentButton: the imposter's way into a vent. It starts invisible; when it
// starts it records the size of the neighbouring button's area
// (m_OtherButtonArea), which nothing reads further. It shows only near a vent
// of the level's vent manager, which levels do not carry yet, so it stays
// invisible.
#include "engine/math/vec2.h"
#include "ui/action_buttons/in_game_action_button.h"

namespace Corvale::UI {

class VentButton final : public InGameActionButton {
    ENGINE_TYPE(VentButton, InGameActionButton)
public:
    // Authored.
    engine::Ref<engine::ui::RectTransform> m_OtherButtonArea;
    engine::Ref<Pellbrook::Utilities::TapEventListeners> m_OtherButtonTapListener;

    engine::Vec2 OtherButtonSize() const { return _otherButtonSize; }

protected:
    void OnStart() override;

private:
    engine::Vec2 _otherButtonSize;
};

}  // namespace Corvale::UI

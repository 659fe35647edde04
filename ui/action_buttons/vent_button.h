#pragma once
// VentButton: the imposter's way into a vent. It starts invisible; when it
// starts it records the size of the neighbouring button's area
// (m_OtherButtonArea), which nothing reads further, and listens to the level
// state.
// - LevelStarted (once): unless the role is Crewmate or the level has no vent
//   manager, it follows the vents: the player coming near a vent makes it
//   visible and interactable, leaving the radius invisible and not
//   interactable; getting into a vent hides it and makes it not interactable;
//   getting out changes nothing (it returns only with the next approach).
#include "engine/core/event.h"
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
    bool HasLevelStarted() const { return _hasLevelStarted; }

protected:
    void OnStart() override;

private:
    void OnLevelStarted();
    void SetShown(bool shown);

    engine::Vec2 _otherButtonSize;
    engine::Connection _levelState;
    bool _hasLevelStarted = false;
};

}  // namespace Corvale::UI

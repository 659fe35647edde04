#pragma once
// GameModePreview: the role banner shown from the role choice until shortly
// after the level starts. It has three banner sets (imposter, crewmate, bonus),
// each a preview panel (group with alpha), a text panel (rectangle) and a
// background image.
//
// On the picker's GameModePicked: canvas on; the crewmate set for Crewmate,
// else the bonus set on a bonus level, else the imposter set; its preview
// panel shows at alpha 1, its background fades in from 0 over 0.5 s, its text
// panel opens from scale (1, 0, 1) to 1 over 0.35 s (out-back) after 0.25 s.
// On the gate's LevelStarted: after the larger of m_HideDelayOnLevelStart and
// what is left of m_MinVisibleTime since the banner showed, the text panel
// closes (height to 0 over 0.35 s, out-sine; width to 1.5 over 0.35 s,
// in-expo) and the background fades out over 0.5 s; 1 s later the preview
// panel is hidden (alpha 0, deactivated) and the canvas object goes off.
// All of it on real time.
#include "core/managers/game_mode.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class GameModePreview final : public UIPanel {
    ENGINE_TYPE(GameModePreview, UIPanel)
public:
    static constexpr double kBackgroundFadeSeconds = 0.5;
    static constexpr double kTextOpenDelaySeconds = 0.25;
    static constexpr double kTextSeconds = 0.35;
    static constexpr float kClosedTextWidth = 1.5f;
    static constexpr double kPanelOffAfterSeconds = 1;

    // Authored.
    engine::Ref<engine::ui::CanvasGroup> m_ImposterPreviewPanel;
    engine::Ref<engine::ui::RectTransform> m_ImposterTextPanel;
    engine::Ref<engine::ui::Image> m_ImposterBackground;
    engine::Ref<engine::ui::CanvasGroup> m_CrewmatePreviewPanel;
    engine::Ref<engine::ui::RectTransform> m_CrewmateTextPanel;
    engine::Ref<engine::ui::Image> m_CrewmateBackground;
    engine::Ref<engine::ui::CanvasGroup> m_BonusPreviewPanel;
    engine::Ref<engine::ui::RectTransform> m_BonusTextPanel;
    engine::Ref<engine::ui::Image> m_BonusBackground;
    float m_HideDelayOnLevelStart = 1;
    float m_MinVisibleTime = 1.5f;

    // The banner set in use, none before a role is picked.
    engine::ui::CanvasGroup* ChosenPanel() const { return _previewPanel.Get(); }

protected:
    void OnCreate() override;

private:
    void OnGameModePicked(Managers::GameModes mode);
    void OnLevelStarted();
    void CloseBanner();
    void TurnOff();

    engine::Ref<engine::ui::CanvasGroup> _previewPanel;
    engine::Ref<engine::ui::RectTransform> _textPanel;
    engine::Ref<engine::ui::Image> _background;
    double _timeStartedAt = 0;
};

}  // namespace Corvale::UI

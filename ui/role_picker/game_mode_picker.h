#pragma once
// GameModePicker: the role picker shown at the start of a level: protector,
// devil and random buttons on a panel that slides up from below the screen.
// The chosen (or pre-selected) role is set, stored with the mission on its
// first level, written into the level entry, and announced through
// GameModePicked. The picker also sends the level-start analytics when the
// start gate fires. One per level scene (Instance: the latest created).
//
// Creation: records the button panel's height; its shown position is where it
// is authored, its hidden position (height + 50) units lower. On a
// non-tutorial level with freeRole on, the advert-free twins of the protector
// and devil buttons replace the advert ones (which are deactivated). It fills
// the role-picker seam through which the referee pre-selects a role.
//
// Start: the button panel goes to its hidden position. The picker shows at
// once unless this is the first level of a mission, not a tutorial, with only
// missions simplified (isMissionSimplified on, isMetaSimplified off): then its
// canvas object goes off and it shows 0.35 s (real time) after the power-up
// picker closes. A picker deactivated by PreSelectModeAndHide never shows.
//
// Show: canvas on, body interactable, vignette faded in from alpha 0 over the
// in-duration (linear); the button panel rises from hidden to shown (out-back)
// and then the button listeners are added; the breathing of the flagged
// buttons (random, protector, devil) starts after m_ButtonPunchSBaseDelay and
// repeats for ever. On a non-tutorial level without freeRole the two role
// adverts are reported as offered. Hide: the base hide; the vignette fades out
// over the out-duration (in-expo). Every picker animation runs on real time.
//
// Buttons (ignored while a role advert plays):
// - Protector / Devil: with freeRole, Crewmate / Imposter at once; otherwise
//   only when the rewarded advert "ad_rewarded_protector" / "ad_rewarded_devil"
//   is ready: it plays, and the role is chosen when it rewards.
// - Random: RandomRoleMemory's pick.
// - On a tutorial level every button (no advert) chooses the level's tutorial
//   role: the referee has already given the player that role, and another
//   pick would leave GameMode naming a role the player's body no longer has.
//   The random button still draws and remembers its draw.
// - Before deciding, the protector and random buttons report known level
//   set-up errors (critical analytics error events) for the level numbers
//   where a bonus level or the imposter tutorial should have been pre-selected.
// A choice: breathing stops, click sound, listeners removed, the button panel
// sinks to hidden over the out-duration (in-back), SetGameMode, Hide.
//
// SetGameMode: its continuation sets GameMode (GameModeSet, then the level
// state GameModeSet), stores the role with the mission on its first level,
// sets the level entry's PlayedMode and raises GameModePicked. Without a
// TaskBeforeSettingGameMode the continuation runs at once; with one the task
// gets it and decides when to run it. A continuation runs at most once.
//
// Level-start analytics (the start gate's LevelStarted), unless the level is
// untracked: the level JSON with ButtonPress "Random" after a random pick,
// else the current role's name; a progression start with the level number;
// the publisher's level started (mission number, level number, 0, JSON); on a
// mission's first level "Mission Started" and the tag event "mission_started";
// the design event "Level_Started_" + the global level index.
#include <functional>
#include <vector>

#include "core/managers/game_mode.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/vec2.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class LevelStartListener;
class Viggnette;

class GameModePicker final : public UIPanel {
    ENGINE_TYPE(GameModePicker, UIPanel)
public:
    static constexpr float kHiddenOffset = 50;
    static constexpr double kShowAfterPowerUpPickerSeconds = 0.35;

    // Authored.
    engine::Ref<engine::ui::Button> m_CrewmateModeButton;
    engine::Ref<engine::ui::Button> m_CrewmateModeButtonAdFree;
    engine::Ref<engine::ui::Button> m_ImpostorButton;
    engine::Ref<engine::ui::Button> m_ImpostorButtonAdFree;
    engine::Ref<engine::ui::Button> m_RandomModeButton;
    bool m_CrewmateModeButtonBreath = false;
    bool m_ImpostorModeButtonBreath = false;
    bool m_RandomModeButtonBreath = false;
    engine::Ref<engine::ui::RectTransform> m_ButtonPanelRect;
    float m_ButtonPunchDuration = 0;
    float m_ButtonPunchSBaseDelay = 0;
    float m_ButtonBreathInterval = 0;
    engine::Curve m_ButtonClickEase1;
    engine::Curve m_ButtonClickEase2;
    engine::Ref<Viggnette> m_Viggnette;
    engine::Color m_VignetteColor;

    static GameModePicker* Instance();

    // The referee's pre-selection: the scene's picker drops its button
    // listeners, sets the role and deactivates its object. UnSet (or a value
    // that names no role) is refused with an error line; the picker then shows.
    static void PreSelectModeAndHide(Managers::GameModes mode);

    void SetGameMode(Managers::GameModes mode);

    engine::Event<Managers::GameModes> GameModePicked;
    // An optional screen that must come first: it is handed the continuation
    // that sets the role and runs it when it is done.
    std::function<void(std::function<void()> setGameMode)> TaskBeforeSettingGameMode;

    void Show() override;
    void Hide() override;
    void ShowVignette();
    void AddGameModeButtonsListeners();
    void RemoveAllGameModeButtonListeners();
    void OnGameModeButtonClicked(Managers::GameModes mode);
    void SendLevelStartEvent();

    // Where the button panel rests when shown and when hidden.
    engine::Vec2 ShownPosition() const { return _shownPosition; }
    engine::Vec2 HiddenPosition() const { return _hiddenPosition; }
    // A role advert is playing (role presses are ignored).
    bool IsWaitingForAdvert() const { return _waitingForAdvert; }
    // The breathing is running.
    bool IsBreathing() const { return _btnPunchSequence.IsActive(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void ChooseButtons();
    void StartBreathing();
    void StopBreathing();
    void OnProtectorPressed();
    void OnDevilPressed();
    void OnRandomPressed();
    // The role button's choice with its advert, or at once without one.
    void ChooseWithAdvert(Managers::GameModes mode, std::string_view placement);
    // On a tutorial level, the level's role instead of `mode`.
    static Managers::GameModes TutorialRoleOr(Managers::GameModes mode);
    void ReportSetUpErrors(bool random) const;
    bool RoleAdvertsOffered() const;

    // The protector and devil buttons in use (advert or advert-free).
    engine::Ref<engine::ui::Button> _crewmateButton;
    engine::Ref<engine::ui::Button> _impostorButton;
    float _buttonPanelHeight = 0;
    engine::Vec2 _shownPosition;
    engine::Vec2 _hiddenPosition;
    bool _randomButtonClicked = false;
    bool _waitingForAdvert = false;
    engine::TweenHandle _btnPunchSequence;
    engine::Ref<LevelStartListener> _levelStartListener;
    std::vector<engine::Connection> _buttonListeners;
    engine::Connection _powerUpPickerClosed;
};

}  // namespace Corvale::UI

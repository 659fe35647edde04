/*
 * Lets the player choose a role before the level starts, with a rewarded advert in front of the
 * choice unless the role is free or the level is a tutorial. OnCreate measures the panel and picks
 * the buttons, OnStart shows the picker now or after the power-up picker, and the press handlers
 * are connected once the panel has slid in. The presses meet in OnGameModeButtonClicked, which
 * closes the picker and calls SetGameMode; a pre-selected role skips the buttons and goes to
 * SetGameMode directly. The start of the level is then reported with the role or the random press.
 */
#include "ui/role_picker/game_mode_picker.h"

#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "characters/game_switches.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_analytics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/seams/power_up_picker_events.h"
#include "core/seams/role_picker_events.h"
#include "core/seams/role_picker_seam.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/analytics.h"
#include "engine/services/publisher.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/role_picker/level_facts.h"
#include "ui/role_picker/random_role_memory.h"
#include "ui/start_gate/level_start_listener.h"
#include "ui/widgets/viggnette.h"
#include "ui/widgets/viggnette_tweens.h"

namespace Corvale::UI {

using LevelManagement::LevelManager;
using Managers::GameConfigABTest;
using Managers::GameModes;
using Utilities::AdsController;

ENGINE_DEFINE_TYPE(GameModePicker, "GameModePicker") {
    type.Field("m_CrewmateModeButton", &GameModePicker::m_CrewmateModeButton);
    type.Field("m_CrewmateModeButtonAdFree", &GameModePicker::m_CrewmateModeButtonAdFree);
    type.Field("m_ImpostorButton", &GameModePicker::m_ImpostorButton);
    type.Field("m_ImpostorButtonAdFree", &GameModePicker::m_ImpostorButtonAdFree);
    type.Field("m_RandomModeButton", &GameModePicker::m_RandomModeButton);
    type.Field("m_CrewmateModeButtonBreath", &GameModePicker::m_CrewmateModeButtonBreath);
    type.Field("m_ImpostorModeButtonBreath", &GameModePicker::m_ImpostorModeButtonBreath);
    type.Field("m_RandomModeButtonBreath", &GameModePicker::m_RandomModeButtonBreath);
    type.Field("m_ButtonPanelRect", &GameModePicker::m_ButtonPanelRect);
    type.Field("m_ButtonPunchDuration", &GameModePicker::m_ButtonPunchDuration);
    type.Field("m_ButtonPunchSBaseDelay", &GameModePicker::m_ButtonPunchSBaseDelay);
    type.Field("m_ButtonBreathInterval", &GameModePicker::m_ButtonBreathInterval);
    type.Field("m_ButtonClickEase1", &GameModePicker::m_ButtonClickEase1);
    type.Field("m_ButtonClickEase2", &GameModePicker::m_ButtonClickEase2);
    type.Field("m_Viggnette", &GameModePicker::m_Viggnette);
    type.Field("m_VignetteColor", &GameModePicker::m_VignetteColor);
    type.Method("ShowVignette", &GameModePicker::ShowVignette);
    type.Method("SendLevelStartEvent", &GameModePicker::SendLevelStartEvent);
}

namespace {

bool FreeRole() {
    return Character::SwitchOn(&GameConfigABTest::freeRole);
}

// A breathing step of a button: its scale to `scale` over `duration` with the
// authored curve (the tween module's default ease when the curve is empty).
engine::Tween BreathStep(engine::Transform& button, float scale, double duration,
                         const engine::Curve& ease) {
    engine::Tween step = engine::Tweens::Scale(button, scale, duration);
    // An empty curve is not passed on, so a button with no authored curve still animates.
    if (ease.Length() > 0) step.SetEase(ease);
    return step;
}

}  // namespace

GameModePicker* GameModePicker::Instance() {
    return engine::SceneInstance<GameModePicker>::Get();
}

void GameModePicker::OnCreate() {
    engine::SceneInstance<GameModePicker>::Claim(*this, engine::InstancePolicy::LatestWins);
    UIPanel::OnCreate();
    if (engine::ui::RectTransform* panel = m_ButtonPanelRect.Get()) {
        // The authored position is the shown one, so it must be read before OnStart moves the
        // panel. The hidden position lies below it by the panel's height plus kHiddenOffset: with
        // a height of 300 and a shown y of 40, the hidden y is -260 minus kHiddenOffset. x stays
        // the same.
        _buttonPanelHeight = panel->Size().y;
        _shownPosition = panel->AnchoredPosition();
        _hiddenPosition = _shownPosition - engine::Vec2{0, _buttonPanelHeight + kHiddenOffset};
    } else {
        engine::Log::Error("GameModePicker '{}' has no button panel (m_ButtonPanelRect)", Name());
    }
    ChooseButtons();
    _levelStartListener =
        engine::Ref<LevelStartListener>(world().FindObjectOfType<LevelStartListener>());
    if (LevelStartListener* gate = _levelStartListener.Get()) {
        gate->LevelStarted.Add(*this, [this] { SendLevelStartEvent(); });
    }
    Seams::RolePickerSeam::PreSelectModeAndHide = &GameModePicker::PreSelectModeAndHide;
}

// Decides which button stands for each role. The advert buttons are the default and also serve
// tutorial levels; the ad-free twins replace them only when the role is free outside a tutorial.
// Breathing and listeners use _crewmateButton and _impostorButton, so this must run before Show.
void GameModePicker::ChooseButtons() {
    _crewmateButton = m_CrewmateModeButton;
    _impostorButton = m_ImpostorButton;
    if (LevelFacts::IsTutorialLevel() || !FreeRole()) return;
    auto swap = [this](engine::Ref<engine::ui::Button>& inUse,
                       const engine::Ref<engine::ui::Button>& adFree, const char* field) {
        // The twin is checked before anything is switched off, so a missing twin leaves a working
        // advert button instead of none. Each role is swapped on its own, and one can fail while
        // the other succeeds.
        engine::ui::Button* twin = adFree.Get();
        if (!twin) {
            engine::Log::Error("GameModePicker '{}' has no {}; its advert button stays", Name(),
                               field);
            return;
        }
        if (engine::ui::Button* advert = inUse.Get()) advert->gameObject().SetActive(false);
        twin->gameObject().SetActive(true);
        inUse = adFree;
    };
    swap(_crewmateButton, m_CrewmateModeButtonAdFree, "m_CrewmateModeButtonAdFree");
    swap(_impostorButton, m_ImpostorButtonAdFree, "m_ImpostorButtonAdFree");
}

void GameModePicker::OnStart() {
    // Moved away before the first Show, so the panel isn't left at its authored position while the
    // power-up picker is open.
    if (engine::ui::RectTransform* panel = m_ButtonPanelRect.Get()) {
        panel->SetAnchoredPosition(_hiddenPosition);
    }
    // True only with isMissionSimplified on and isMetaSimplified off. The wait below also needs
    // the first level of a mission that is not a tutorial; in any other case the picker shows at
    // once.
    const bool onlyMissionsSimplified =
        Character::SwitchOn(&GameConfigABTest::isMissionSimplified) &&
        !Character::SwitchOn(&GameConfigABTest::isMetaSimplified);
    if (!onlyMissionsSimplified || !LevelFacts::IsFirstLevelOfMission() ||
        LevelFacts::IsTutorialLevel()) {
        Show();
        return;
    }
    // The power-up picker comes first on this level.
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(false);
    _powerUpPickerClosed = Seams::PowerUpPickerEvents::Closed.Add(*this, [this] {
        // Makes the handler run once: a later closing of the power-up picker must not bring this
        // picker back.
        _powerUpPickerClosed.Disconnect();
        const engine::Ref<GameModePicker> self(this);
        engine::CallOptions options;
        options.time = engine::TimeBase::Real;
        options.owner = &gameObject();
        engine::Schedule::After(
            kShowAfterPowerUpPickerSeconds,
            [self] {
                // Looked up again after the delay because the picker may have been destroyed
                // meanwhile, or switched off by PreSelectModeAndHide. Showing it then would ask
                // for a role that is already chosen.
                GameModePicker* picker = self.Get();
                if (picker && picker->gameObject().ActiveInHierarchy()) picker->Show();
            },
            options);
    });
}

// Also reached when PreSelectModeAndHide switches the object off, so the endless breathing loop
// does not outlive the visible picker.
void GameModePicker::OnDeactivate() {
    StopBreathing();
}

void GameModePicker::OnDestroy() {
    GameModePicked.Clear();
    engine::SceneInstance<GameModePicker>::Release(*this);
    // A newer picker may already hold the instance, and its seam entry must survive the end of
    // this one.
    if (!Instance()) Seams::RolePickerSeam::PreSelectModeAndHide = nullptr;
}

// Showing and hiding ----------------------------------------------------------

void GameModePicker::Show() {
    // Undoes the switched-off canvas object left by OnStart when the power-up picker came first.
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->gameObject().SetActive(true);
        canvas->SetEnabled(true);
    }
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) {
        body->SetInteractable(true);
        body->SetBlocksRaycasts(true);
    }
    ShowVignette();
    if (engine::ui::RectTransform* panel = m_ButtonPanelRect.Get()) {
        // Starts from the hidden position on every Show, so a repeated Show slides in again.
        panel->SetAnchoredPosition(_hiddenPosition);
        const engine::Ref<GameModePicker> self(this);
        Pellbrook::UI::UITweens::AnchorPos(*panel, _shownPosition, m_AnimateInDuration)
            .SetEase(engine::Ease::OutBack)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject())
            .OnComplete([self] {
                // Listeners are connected only when the slide has ended, so a press on a moving
                // button chooses nothing. Without a panel there is no slide to wait for and they
                // are connected at once.
                if (GameModePicker* picker = self.Get()) picker->AddGameModeButtonsListeners();
            });
    } else {
        AddGameModeButtonsListeners();
    }
    StartBreathing();
    // The offers are reported only when a press would lead to an advert, once for each role on
    // every Show.
    if (RoleAdvertsOffered()) {
        engine::Publisher().ReportRewardedOffer(AdsController::REWARDED_DEVIL);
        engine::Publisher().ReportRewardedOffer(AdsController::REWARDED_PROTECTOR);
    }
}

void GameModePicker::Hide() {
    // Fades out the vignette alongside the base hide but doesn't move the button panel;
    // OnGameModeButtonClicked starts that slide itself.
    UIPanel::Hide();
    if (Viggnette* vignette = m_Viggnette.Get()) {
        ViggnetteTweens::DOFade(*vignette, 0, m_AnimateOutDuration)
            .SetEase(engine::Ease::InExpo)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject());
    }
}

void GameModePicker::ShowVignette() {
    Viggnette* vignette = m_Viggnette.Get();
    if (!vignette) return;
    // Alpha is reset to 0 so that the fade has a start; the alpha authored in m_VignetteColor is
    // therefore not used.
    vignette->SetColor(m_VignetteColor.WithAlpha(0));
    ViggnetteTweens::DOFade(*vignette, 1, m_AnimateInDuration)
        .SetEase(engine::Ease::Linear)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(gameObject());
}

void GameModePicker::StartBreathing() {
    // A second Show would otherwise leave two endless loops scaling the same buttons.
    StopBreathing();
    struct Breather {
        engine::ui::Button* button;
        bool breathes;
    };
    const Breather order[] = {{m_RandomModeButton.Get(), m_RandomModeButtonBreath},
                              {_crewmateButton.Get(), m_CrewmateModeButtonBreath},
                              {_impostorButton.Get(), m_ImpostorModeButtonBreath}};
    std::vector<engine::Transform*> breathing;
    for (const Breather& b : order) {
        if (b.breathes && b.button) breathing.push_back(&b.button->transform());
    }
    // Nothing breathes when each button is missing or has its flag off, and no endless sequence is
    // built around an empty list.
    if (breathing.empty()) return;
    engine::Sequence sequence = engine::Tweens::Sequence();
    for (engine::Transform* button : breathing) {
        // The steps are appended, so the buttons breathe one after another: random, crewmate,
        // impostor. With a punch duration of 0.5 and an interval of 1, a button shrinks for 0.2 s,
        // grows back for 0.3 s and rests for 1 s; three buttons make a round of 4.5 s.
        sequence.Append(BreathStep(*button, 0.9f, 0.4 * m_ButtonPunchDuration, m_ButtonClickEase1))
            .Append(BreathStep(*button, 1.0f, 0.6 * m_ButtonPunchDuration, m_ButtonClickEase2))
            .AppendInterval(m_ButtonBreathInterval);
    }
    sequence.SetDelay(m_ButtonPunchSBaseDelay)
        .SetLoops(-1)
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(gameObject());
    _btnPunchSequence = sequence;
}

void GameModePicker::StopBreathing() {
    _btnPunchSequence.Kill();
}

// Must agree with the first two tests in ChooseWithAdvert, or offers would be reported for choices
// that show no advert.
bool GameModePicker::RoleAdvertsOffered() const {
    return !LevelFacts::IsTutorialLevel() && !FreeRole();
}

// Buttons ---------------------------------------------------------------------

void GameModePicker::AddGameModeButtonsListeners() {
    // Old connections go first, so showing the picker twice does not make one press run its
    // handler twice.
    RemoveAllGameModeButtonListeners();
    if (engine::ui::Button* button = _crewmateButton.Get()) {
        _buttonListeners.push_back(button->Clicked.Add(*this, [this] { OnProtectorPressed(); }));
    }
    if (engine::ui::Button* button = _impostorButton.Get()) {
        _buttonListeners.push_back(button->Clicked.Add(*this, [this] { OnDevilPressed(); }));
    }
    if (engine::ui::Button* button = m_RandomModeButton.Get()) {
        _buttonListeners.push_back(button->Clicked.Add(*this, [this] { OnRandomPressed(); }));
    }
}

void GameModePicker::RemoveAllGameModeButtonListeners() {
    for (engine::Connection& listener : _buttonListeners) listener.Disconnect();
    _buttonListeners.clear();
}

void GameModePicker::OnProtectorPressed() {
    // The three press handlers share this flag: while an advert is open no other role can be
    // chosen, so its result cannot compete with a second choice.
    if (_waitingForAdvert) return;
    ReportSetUpErrors(false);
    ChooseWithAdvert(GameModes::Crewmate, AdsController::REWARDED_PROTECTOR);
}

// Unlike the other two handlers, this one sends no set-up report.
void GameModePicker::OnDevilPressed() {
    if (_waitingForAdvert) return;
    ChooseWithAdvert(GameModes::Imposter, AdsController::REWARDED_DEVIL);
}

void GameModePicker::OnRandomPressed() {
    if (_waitingForAdvert) return;
    // Kept for SendLevelStartEvent, which reports the press as random instead of naming the role
    // that came out.
    _randomButtonClicked = true;
    ReportSetUpErrors(true);
    // The random role goes straight to the choice without an advert. Pick is evaluated before
    // TutorialRoleOr, so it is called on tutorial levels too, where its result serves only as the
    // fallback.
    OnGameModeButtonClicked(TutorialRoleOr(RandomRoleMemory::Pick()));
}

// Tests the free cases first: a tutorial applies the level's own role, a free role applies the
// pressed one, and only then is an advert needed. The role passes through the advert callback, so
// it is still the one pressed when the advert ends.
void GameModePicker::ChooseWithAdvert(GameModes mode, std::string_view placement) {
    if (LevelFacts::IsTutorialLevel()) {
        OnGameModeButtonClicked(TutorialRoleOr(mode));
        return;
    }
    if (FreeRole()) {
        OnGameModeButtonClicked(mode);
        return;
    }
    // Leaves the picker as it was when no advert is ready: the flag is not set and the listeners
    // stay, so the player can press again or take the random button.
    if (!AdsController::IsRewardedVideoReady(placement)) return;
    _waitingForAdvert = true;
    const engine::Ref<GameModePicker> self(this);
    AdsController::ShowRewardedVideo(placement, [self, mode](bool earned) {
        // The level may have been left while the advert ran, so the picker is looked up again. The
        // flag is cleared for an unearned reward as well; otherwise the remaining listeners would
        // ignore every later press.
        GameModePicker* picker = self.Get();
        if (!picker) return;
        picker->_waitingForAdvert = false;
        if (earned) picker->OnGameModeButtonClicked(mode);
    });
}

GameModes GameModePicker::TutorialRoleOr(GameModes mode) {
    if (!LevelFacts::IsTutorialLevel()) return mode;
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    // The level's role overrides the button: with m_TutorialType Imposter, a press on the crewmate
    // button gives Imposter. Only these two values are accepted, so a value such as UnSet cannot
    // reach SetGameMode from here.
    const GameModes tutorialRole = specifics->m_TutorialType;
    if (tutorialRole != GameModes::Imposter && tutorialRole != GameModes::Crewmate) {
        engine::Log::Error(
            "Role picker: the tutorial level names no role (m_TutorialType {}); "
            "the button's role {} is used",
            engine::EnumName(tutorialRole), engine::EnumName(mode));
        return mode;
    }
    return tutorialRole;
}

void GameModePicker::OnGameModeButtonClicked(GameModes mode) {
    StopBreathing();
    Managers::AudioController::ButtonClick();
    // Disconnected before the panel slides out, since the buttons stay visible during the slide
    // and a second press would choose again.
    RemoveAllGameModeButtonListeners();
    if (engine::ui::RectTransform* panel = m_ButtonPanelRect.Get()) {
        Pellbrook::UI::UITweens::AnchorPos(*panel, _hiddenPosition, m_AnimateOutDuration)
            .SetEase(engine::Ease::InBack)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject());
    }
    // The role may be set later than this call if TaskBeforeSettingGameMode holds it back; the
    // picker hides without waiting for it.
    SetGameMode(mode);
    Hide();
}

// Only reports; the choice goes on unchanged after it. A level can match both checks or neither,
// and each match sends its own error event.
void GameModePicker::ReportSetUpErrors(bool random) const {
    const int number = LevelManager::CurrentLevelNumber();
    const std::string how = random ? "random" : "crewmate";
    const std::string scene = world().System<engine::SceneManager>().ActiveSceneName();
    const std::string levelType = engine::EnumName(LevelFacts::CurrentLevelType());
    const bool bonusRV = Character::SwitchOn(&GameConfigABTest::isBonusLevelRV);
    // The switch selects which pair of level numbers is checked. With isBonusLevelRV on, level 11
    // is reported and level 13 is not; with it off, it is the other way round.
    if ((bonusRV && (number == 11 || number == 20)) ||
        (!bonusRV && (number == 13 || number == 22))) {
        engine::Analytics().ErrorEvent(
            engine::ErrorSeverity::Critical,
            fmt::format("Bonus level as {}. {} No: {}, Name: {}, Bonus: {}, LVMT: {}", how,
                        engine::Publisher().BuildVersion(), number, scene,
                        LevelFacts::IsBonusLevel() ? "True" : "False", levelType));
    }
    if (number == 4 || number == 5 || number == 14) {
        const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
        // Missing level specifics are reported as UnSet, so the event is still sent.
        const GameModes tutorialRole = specifics ? specifics->m_TutorialType : GameModes::UnSet;
        const engine::Transform* parent = transform().Parent();
        engine::Analytics().ErrorEvent(
            engine::ErrorSeverity::Critical,
            fmt::format("Imposter tutorial as {}. No: {}, Name: {}, Tutorial: {}, Type: {}. "
                        "LVMT: {}. Parent: {}",
                        how, number, scene, LevelFacts::IsTutorialLevel() ? "True" : "False",
                        engine::EnumName(tutorialRole), levelType,
                        parent ? parent->gameObject().Name() : std::string("null")));
    }
}

// Setting the role ------------------------------------------------------------

void GameModePicker::PreSelectModeAndHide(GameModes mode) {
    // Refused before the picker is touched, so after a bad role the buttons still work.
    if (mode != GameModes::Imposter && mode != GameModes::Crewmate) {
        engine::Log::Error("Role picker: cannot pre-select the role {}; the player picks it",
                           engine::EnumName(mode));
        return;
    }
    GameModePicker* picker = Instance();
    if (!picker) {
        engine::Log::Error("Role picker: no picker in the level to pre-select {}",
                           engine::EnumName(mode));
        return;
    }
    // Takes the same SetGameMode path as a press, including any task in front of it, but without
    // click sound or slide. Switching the object off also stops the breathing and makes a delayed
    // Show after the power-up picker do nothing.
    picker->RemoveAllGameModeButtonListeners();
    picker->SetGameMode(mode);
    picker->gameObject().SetActive(false);
}

void GameModePicker::SetGameMode(GameModes mode) {
    const engine::Ref<GameModePicker> self(this);
    // The flag is shared because std::function can be copied: a task that keeps or calls several
    // copies still sets the role only once, and later calls just log a warning.
    auto ran = std::make_shared<bool>(false);
    std::function<void()> setGameMode = [self, mode, ran] {
        if (*ran) {
            engine::Log::Warning("Role picker: the role is set already; {} ignored",
                                 engine::EnumName(mode));
            return;
        }
        *ran = true;
        GameModePicker* picker = self.Get();
        if (!picker) return;  // the level is gone
        // The global mode and the level data are written before the events are raised, so
        // listeners already see the new role.
        Managers::GameMode::SetMode(mode);
        if (LevelManager* levels = LevelManager::Instance()) {
            // The mission records the role of its first level only, while each level records its
            // own; a different role on a later level leaves the mission's value alone.
            if (levels->IsPlayingFirstLevel() && levels->CurrentMissionData()) {
                levels->CurrentMissionData()->SetPlayedMode(mode);
            }
            if (LevelManagement::LevelData* level = levels->CurrentLevelData()) {
                level->PlayedMode = mode;
            }
        }
        picker->GameModePicked.Raise(mode);
        Seams::RolePickerEvents::GameModePicked.Raise(mode);
    };
    if (TaskBeforeSettingGameMode) {
        // The task takes over the callback and decides when the role is set. If it does not call
        // it, no role is set and neither event is raised.
        TaskBeforeSettingGameMode(std::move(setGameMode));
    } else {
        setGameMode();
    }
}

// Analytics -------------------------------------------------------------------

void GameModePicker::SendLevelStartEvent() {
    if (LevelManager::IsPlayingUntrackedLevel()) return;
    LevelManager* levels = LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    const LevelManagement::MissionData* mission = levels ? levels->CurrentMissionData() : nullptr;
    if (!level || !mission) {
        engine::Log::Error("Role picker: no current level to report as started");
        return;
    }
    // Reads the mode at the moment the gate starts the level, so the role must be set by then. A
    // random press that gave Imposter is reported as "Random", a direct one by the role's name.
    const std::string buttonPress =
        _randomButtonClicked ? std::string("Random") : engine::EnumName(Managers::GameMode::Mode());
    const std::string json = LevelManagement::GetJsonData(*level, buttonPress);
    engine::Analytics().ProgressionEvent(engine::ProgressionStatus::Start,
                                         std::to_string(level->LevelNumber));
    engine::Publisher().LevelStarted(std::to_string(mission->MissionNumber), level->LevelNumber, 0,
                                     json);
    // The mission start is tied to its first level, so the later levels of the mission send only
    // the level events.
    if (levels->IsPlayingFirstLevel()) {
        engine::Log::Info("Mission Started");
        engine::Publisher().TagEvent("mission_started", mission->LevelsCount(), 0, json, "");
    }
    engine::Analytics().DesignEvent("Level_Started_" + std::to_string(level->m_GlobalLevelIndex));
}

}  // namespace Corvale::UI

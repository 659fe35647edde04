/*
 * Carries a won level from the referee's signal to the next level load. OnGameCompleted records
 * the win and, after a delay, DetermineShowWindow chooses between a plain exit, the per-level
 * screen and the mission-complete screen that Show opens. On that screen, callbacks and real-time
 * tweens hand over from title to reward to buttons. A button click then pays the gems through the
 * spawner, and OnGemCollectionCompleted picks what follows. The cached reward amount, the click
 * connections and the tween handles are shared by these steps, so Show has to prepare the widgets
 * before the later steps animate them.
 */
#include "ui/level_complete/level_complete_ui.h"

#include <algorithm>
#include <string>
#include <utility>

#include "characters/game_switches.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_analytics.h"
#include "core/level_management/level_manager.h"
#include "core/localization/localization.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/services/analytics.h"
#include "engine/services/publisher.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "foundation/vibration/haptic_vibration.h"
#include "ui/gems/gem_collect_spawner.h"
#include "ui/gems/gem_label.h"
#include "ui/level_complete/mission_level_completed_ui.h"
#include "ui/level_complete/result_companions.h"
#include "ui/level_complete/reward_presentation.h"

namespace Corvale::UI {

namespace Present = RewardPresentation;
using LevelManagement::LevelManager;
using LevelManagement::LevelType;
using Managers::GameConfigABTest;
using Managers::GameModes;
using Managers::Localization::Localization;
using Managers::Localization::LocalKey;
using Utilities::AdsController;

ENGINE_DEFINE_TYPE(LevelCompleteUI, "LevelCompleteUI") {
    type.Field("m_BackgroundMission", &LevelCompleteUI::m_BackgroundMission);
    type.Field("m_BackgroundLevel", &LevelCompleteUI::m_BackgroundLevel);
    type.Field("m_MissionObjects", &LevelCompleteUI::m_MissionObjects);
    type.Field("m_LevelObjects", &LevelCompleteUI::m_LevelObjects);
    type.Field("m_Collect2xButtonSmall", &LevelCompleteUI::m_Collect2xButtonSmall);
    type.Field("m_Collect2xButton", &LevelCompleteUI::m_Collect2xButton);
    type.Field("m_Collect3xButton", &LevelCompleteUI::m_Collect3xButton);
    type.Field("m_Collect3xButtonText", &LevelCompleteUI::m_Collect3xButtonText);
    type.Field("m_ReplayOtherModeButton", &LevelCompleteUI::m_ReplayOtherModeButton);
    type.Field("m_NoThanksButton", &LevelCompleteUI::m_NoThanksButton);
    type.Field("m_DevilModeText", &LevelCompleteUI::m_DevilModeText);
    type.Field("m_ProtectorModeText", &LevelCompleteUI::m_ProtectorModeText);
    type.Field("m_LevelCompletedText", &LevelCompleteUI::m_LevelCompletedText);
    type.Field("m_LevelCompletedTextPopDuration",
               &LevelCompleteUI::m_LevelCompletedTextPopDuration);
    type.Field("m_LevelCompleteTextFocusDuration",
               &LevelCompleteUI::m_LevelCompleteTextFocusDuration);
    type.Field("m_LevelCompleteTextLastPositionY",
               &LevelCompleteUI::m_LevelCompleteTextLastPositionY);
    type.Field("m_LevelCompleteTextLastScale", &LevelCompleteUI::m_LevelCompleteTextLastScale);
    type.Field("m_LevelCompleteTextSettleDuration",
               &LevelCompleteUI::m_LevelCompleteTextSettleDuration);
    type.Field("m_LevelCompleteTextFinishDuration",
               &LevelCompleteUI::m_LevelCompleteTextFinishDuration);
    type.Field("m_RadialGlow", &LevelCompleteUI::m_RadialGlow);
    type.Field("m_RadialGlowRotationDuration", &LevelCompleteUI::m_RadialGlowRotationDuration);
    type.Field("m_RewardTextTrans", &LevelCompleteUI::m_RewardTextTrans);
    type.Field("m_RewardImageTrans", &LevelCompleteUI::m_RewardImageTrans);
    type.Field("m_GemContainer", &LevelCompleteUI::m_GemContainer);
    type.Field("m_GemCountText", &LevelCompleteUI::m_GemCountText);
    type.Field("m_gemCollectSpawner", &LevelCompleteUI::m_gemCollectSpawner);
    type.Field("m_NoThanksButtonDelay", &LevelCompleteUI::m_NoThanksButtonDelay);
    type.Field("m_PlayerExitDelay", &LevelCompleteUI::m_PlayerExitDelay);
    type.Field("m_ShowMissionLevelDelay", &LevelCompleteUI::m_ShowMissionLevelDelay);
}

namespace {

// Takes a pointer to the flag's member, so callers name the flag without needing the configuration
// object that holds it.
bool SwitchOn(bool GameConfigABTest::*flag) {
    return Character::SwitchOn(flag);
}

// Null when there is no level manager, and possibly when the manager has no current level, so
// callers check the result before reading from it.
LevelManagement::LevelData* CurrentLevel() {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelData() : nullptr;
}

// Needs both a completed and a successful game. Without a level controller the answer is false, so
// a bonus shop that closes early or after a loss does not move the flow on.
bool LevelWon() {
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    return referee && referee->IsCompleted() && referee->IsSuccess();
}

// A free function that touches no screen member, so callbacks handed to the exit, chest room and
// bonus offer can run it even after this screen has been destroyed.
void LoadFollowingLevel() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LoadFollowingLevel();
    } else {
        engine::Log::Error("LevelCompleteUI: no level progression to load the next level");
    }
}

void PlayGameWon() {
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->GameWonSFX, 1);
    }
}

}  // namespace

// Creation and the referee ----------------------------------------------------

void LevelCompleteUI::OnCreate() {
    UIPanel::OnCreate();
    // The label and the canvas group are held as engine references and fetched with Get() or
    // tested before use, because either object may not exist.
    _gemLabel = engine::Ref<GemLabel>(GemLabel::Instance());
    if (engine::Transform* container = m_GemContainer.Get()) {
        _collectedGemContainerCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(
            container->gameObject().GetComponent<engine::ui::CanvasGroup>());
    }
    if (!m_gemCollectSpawner) {
        engine::Log::Error("LevelCompleteUI '{}' has no gem spawner (m_gemCollectSpawner)", Name());
    }
    // The referee must already exist when this object is created. Without it the function returns
    // before subscribing, and no result will ever start the completion flow here.
    Managers::LevelController* referee = Managers::LevelController::Instance();
    if (!referee) {
        engine::Log::Error("LevelCompleteUI '{}': no level referee to follow", Name());
        return;
    }
    _gameCompleted =
        referee->GameCompleted.Add(*this, [this](bool success) { OnGameCompleted(success); });
}

void LevelCompleteUI::OnStart() {
    if (!IsBonusLevel()) return;
    // On a bonus level the closing of the shop takes over the role of the show delay. The returned
    // flag is kept so that OnGameCompleted knows whether someone else will call
    // DetermineShowWindow.
    _waitsForBonusShop = ResultCompanions::FollowBonusShop(gameObject(), [this] {
        // Only a won bonus level goes on when the shop closes.
        if (LevelWon()) DetermineShowWindow();
    });
}

void LevelCompleteUI::OnDestroy() {
    // The handler captures this object, so the subscription ends before the object goes away.
    _gameCompleted.Disconnect();
}

bool LevelCompleteUI::IsBonusLevel() const {
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    return specifics && specifics->m_IsBonusLevel;
}

// Without a level manager this is false, which sends the flow down the ordinary per-level path
// instead of the mission-complete one.
bool LevelCompleteUI::IsLastLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsPlayingLastLevel();
}

// Handles wins; a lost game returns before any progress is stored or reported. Progress is
// recorded first, then analytics are sent, and only then is the window scheduled, so a bonus level
// that waits for its shop has still been counted and reported by the early return.
void LevelCompleteUI::OnGameCompleted(bool success) {
    engine::Log::Info("Game has completed");
    if (!success) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->LevelCompleteWithSuccess();
    SendLevelCompletedAnalytics();
    if (IsBonusLevel() && _waitsForBonusShop) return;

    const Managers::LevelController* referee = Managers::LevelController::Instance();
    // The rules apply in order and the last one wins. A forced completion starts from 0 instead of
    // m_ShowDelay, crewmate mode adds its extra on top of either, and a power-up level then sets
    // the total back to 0. A forced crewmate win therefore still waits kCrewmateExtraDelay.
    double delay = referee && referee->forceCompletedInEditor ? 0.0 : m_ShowDelay;
    if (Managers::GameMode::Mode() == GameModes::Crewmate) delay += kCrewmateExtraDelay;
    const LevelManagement::LevelData* level = CurrentLevel();
    if (level && level->m_LevelType == LevelType::PowerUp) delay = 0;
    Present::After(gameObject(), delay, [this] { DetermineShowWindow(); });
}

// Sends one win to both analytics services, and a second publisher event when the level closes its
// mission. Untracked levels are left out, and nothing is sent unless both the level and the
// mission are known, since the events take data from both.
void LevelCompleteUI::SendLevelCompletedAnalytics() {
    if (LevelManager::IsPlayingUntrackedLevel()) return;
    LevelManager* levels = LevelManager::Instance();
    LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    LevelManagement::MissionData* mission = levels ? levels->CurrentMissionData() : nullptr;
    if (!level || !mission) {
        engine::Log::Error("LevelCompleteUI: no current level to report as completed");
        return;
    }
    const int number = LevelManager::CurrentLevelNumber();
    const std::string missionTag = std::to_string(LevelManager::CurrentMissionNumber());
    engine::Analytics().ProgressionEvent(engine::ProgressionStatus::Complete,
                                         std::to_string(number));
    // The payload depends on the mode: a crewmate win has its own JSON builder. The same string
    // goes into the level event and, on the last level, the mission event.
    const bool crewmateWon = Managers::GameMode::Mode() == GameModes::Crewmate && LevelWon();
    const std::string json = crewmateWon ? LevelManagement::GetCrewmateWonJsonData(*level)
                                         : LevelManagement::GetLevelCompletedJsonData(*level);
    engine::Publisher().LevelCompleted(missionTag, number, 0, "", 0, json);
    if (levels->IsPlayingLastLevel()) {
        engine::Log::Info("Mission Completed");
        engine::Publisher().TagEvent("mission_completed", mission->LevelsCount(), 0, json, "");
    }
    engine::Analytics().DesignEvent("Level_Completed_" + std::to_string(level->m_GlobalLevelIndex));
    // Runs after the JSON has been built and the level index has been read, so the reports
    // describe the level as it was played. Keep new reports above this call.
    level->ResetSettings();
}

// After the announcement ------------------------------------------------------

void LevelCompleteUI::DetermineShowWindow() {
    if (LevelManager::IsPlayingUntrackedLevel()) {
        SingleLevelCompleted();
        return;
    }
    if (GemLabel* label = GemLabel::Instance()) label->Show();
    const LevelManagement::LevelData* level = CurrentLevel();
    if (level && level->m_LevelType == LevelType::PowerUp) {
        Present::After(gameObject(), kPowerUpExitDelay,
                       [] { ResultCompanions::ExitLevel([] { LoadFollowingLevel(); }); });
        return;
    }
    if (!SwitchOn(&GameConfigABTest::adsBefore)) {
        AfterInterstitial();
        return;
    }
    // The game is frozen while the ad is up, so the ad callback has to arrive for play to resume.
    engine::Time::SetTimeScale(0);
    const engine::Ref<LevelCompleteUI> self(this);
    AdsController::ShowInterstitial(AdsController::INTERSTITIAL_LEVEL_COMPLETED, [self] {
        // The time scale is global, so it is restored before the check that this screen still
        // exists. Inside that check, a screen destroyed during the ad would leave the game frozen.
        engine::Time::SetTimeScale(1);
        if (LevelCompleteUI* screen = self.Get()) screen->AfterInterstitial();
    });
}

// The mission-complete screen is kept for the last level of a mission. Other levels get the
// lighter hand-off to the per-level screen.
void LevelCompleteUI::AfterInterstitial() {
    if (IsLastLevel()) {
        Present::After(gameObject(), kMissionScreenDelay, [this] { Show(); });
    } else {
        SingleLevelCompleted();
    }
}

void LevelCompleteUI::SingleLevelCompleted() {
    Pellbrook::Vibration::HapticVibration::TriggerSuccess();
    Present::After(gameObject(), kHandOffDelay, [this] { ShowMissionLevelCompletedUI(); });
    GotCalledForNextAction();
}

void LevelCompleteUI::ShowMissionLevelCompletedUI() {
    // Looks the screen up when it runs, not when it is scheduled, so an instance created or
    // destroyed during the delay is handled correctly.
    auto showScreen = [] {
        if (MissionLevelCompletedUI* screen = MissionLevelCompletedUI::Instance()) {
            screen->ShowUI();
        } else {
            engine::Log::Error("LevelCompleteUI: no per-level screen (MissionLevelCompletedUI)");
        }
    };
    if (IsBonusLevel()) {
        showScreen();
        return;
    }
    PlayGameWon();
    // Both timers start at the same moment and do not wait for each other. With an exit delay of 1
    // s and a screen delay of 3 s, the screen opens 2 s after the exit begins. Changing one field
    // alone can reverse the order.
    Present::After(gameObject(), m_PlayerExitDelay, [] { ResultCompanions::ExitLevel(nullptr); });
    Present::After(gameObject(), m_ShowMissionLevelDelay, showScreen);
}

// The mission-complete screen -------------------------------------------------

void LevelCompleteUI::Show() {
    if (GemLabel* label = GemLabel::Instance()) label->Show();
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->gameObject().SetActive(true);
        canvas->SetEnabled(true);
    }
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) {
        body->SetAlpha(0);
        // The panel catches touches from the start, though it is still transparent, so taps do not
        // reach what lies behind it. It becomes interactable when AnimateIn completes.
        body->SetBlocksRaycasts(true);
    }
    Pellbrook::Vibration::HapticVibration::TriggerSuccess();

    if (engine::Text* title = m_LevelCompletedText.Get()) {
        _levelCompleteTextRect = engine::Ref<engine::ui::RectTransform>(
            title->GetComponent<engine::ui::RectTransform>());
        // Scale is zeroed through the transform, while ShowLevelCompleteText moves the cached
        // rect. Both must be found, or the title is not animated.
        title->transform().SetLocalScale(engine::Vec3::Zero());
    }
    if (engine::ui::Button* noThanks = m_NoThanksButton.Get()) {
        _noThanksButtonCanvasGroup =
            engine::Ref<engine::ui::CanvasGroup>(noThanks->GetComponent<engine::ui::CanvasGroup>());
    }
    if (engine::ui::CanvasGroup* group = _noThanksButtonCanvasGroup.Get()) {
        // The no-thanks button is hidden by alpha, not by scale like the other buttons, because
        // ShowNoThanksButton fades it in later.
        group->SetAlpha(0);
        group->SetInteractable(false);
    }
    if (engine::ui::RectTransform* glow = m_RadialGlow.Get()) {
        _glowCanvasGroup =
            engine::Ref<engine::ui::CanvasGroup>(glow->GetComponent<engine::ui::CanvasGroup>());
    }
    if (engine::ui::CanvasGroup* glow = _glowCanvasGroup.Get()) glow->SetAlpha(0);

    if (engine::Text* label = m_Collect3xButtonText.Get()) {
        label->SetText(Localization::Get(LocalKey::collect_x, "2X<sprite=0>"));
    }
    for (const auto* button : {&m_Collect2xButton, &m_Collect3xButton, &m_ReplayOtherModeButton}) {
        if (engine::ui::Button* b = button->Get())
            b->transform().SetLocalScale(engine::Vec3::Zero());
    }
    if (engine::Transform* container = m_GemContainer.Get()) {
        container->SetLocalScale(engine::Vec3::Zero());
    }
    for (const auto* part : {&m_RewardTextTrans, &m_RewardImageTrans}) {
        if (engine::Transform* t = part->Get()) {
            t->gameObject().SetActive(false);
            t->SetLocalScale(engine::Vec3::Zero());
        }
    }
    if (GemCollectSpawner* spawner = m_gemCollectSpawner.Get()) spawner->Init();

    AnimateIn([this] {
        if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetInteractable(true);
        if (!IsBonusLevel()) PlayGameWon();
        ShowLevelCompleteText([this] { OnTitleShown(); });
    }).SetLink(gameObject());
    GotOpened();
    GotCalledForNextAction();
}

// Places the title, fills in its text and plays it: pop in, hold, then move and shrink together to
// the resting place. The completion does not depend on the animation, so the flow goes on even
// when the title cannot be shown.
void LevelCompleteUI::ShowLevelCompleteText(std::function<void()> onComplete) {
    engine::Text* title = m_LevelCompletedText.Get();
    engine::ui::RectTransform* rect = _levelCompleteTextRect.Get();
    const LevelManagement::LevelData* level = CurrentLevel();
    const int mission = LevelManager::CurrentMissionNumber();
    const bool last = IsLastLevel();
    if (title && rect) {
        const engine::Vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, last ? kTitleYOnLastLevel : kTitleYOtherwise});
        if (last) {
            title->SetText(Localization::Get(SwitchOn(&GameConfigABTest::isMetaSimplified)
                                                 ? LocalKey::world_completed
                                                 : LocalKey::mission_completed,
                                             mission));
        } else {
            // The stored index counts from zero and the player sees it from one: index 3 in
            // mission 2 gives "2-4". With no level data the second number is 0.
            const int inMission = level ? level->m_LevelIndex + 1 : 0;
            title->SetText(
                Localization::Get(LocalKey::level_completed,
                                  std::to_string(mission) + "-" + std::to_string(inMission)));
        }
        engine::Sequence sequence = engine::Tweens::Sequence();
        sequence
            .Append(engine::Tweens::Scale(title->transform(), engine::Vec3::One(),
                                          m_LevelCompletedTextPopDuration)
                        .SetEase(engine::Ease::OutBack))
            .AppendInterval(m_LevelCompleteTextFocusDuration)
            .Append(Pellbrook::UI::UITweens::AnchorPos(
                *rect, {at.x, m_LevelCompleteTextLastPositionY}, m_LevelCompleteTextSettleDuration))
            .Join(engine::Tweens::Scale(title->transform(), m_LevelCompleteTextLastScale,
                                        m_LevelCompleteTextSettleDuration));
        // Real time keeps the title moving whatever the game's time scale is, and the link ties
        // the sequence to this object's lifetime.
        sequence.SetTimeBase(engine::TimeBase::Real).SetLink(gameObject());
        _levelCompleteTextSeq = sequence;
    } else {
        engine::Log::Error("LevelCompleteUI '{}' has no title (m_LevelCompletedText)", Name());
    }
    // Counted from the call, not from the end of the sequence. If this duration is shorter than
    // pop, focus and settle added together, the next step starts while the title is still moving.
    Present::After(gameObject(), m_LevelCompleteTextFinishDuration, std::move(onComplete));
}

// On the last level the glow and the reward start at once. Otherwise the gift meter goes first,
// with a pause on either side of it, and the buttons wait for the count pulse that follows.
void LevelCompleteUI::OnTitleShown() {
    if (IsLastLevel()) {
        StartGlow();
        AnimateReward();
        return;
    }
    Present::After(gameObject(), kMeterPause, [this] {
        StartGlow();
        ResultCompanions::ShowGiftMeter([this] {
            Present::After(gameObject(), kMeterPause, [this] {
                UpdateGemRewardCount(1, true, nullptr);
                Present::After(gameObject(), kButtonsAfterMeterPulse, [this] { ShowAllButtons(); });
            });
        });
    });
}

void LevelCompleteUI::StartGlow() {
    if (engine::ui::RectTransform* glow = m_RadialGlow.Get()) {
        _glowEffectTween = Present::StartGlow(*glow, m_LevelCompletedTextPopDuration,
                                              m_RadialGlowRotationDuration, gameObject());
    }
}

void LevelCompleteUI::AnimateReward() {
    for (const auto* part : {&m_RewardTextTrans, &m_RewardImageTrans}) {
        if (engine::Transform* t = part->Get()) t->gameObject().SetActive(true);
    }
    // Writes the plain amount while the container is still scaled to zero, so the correct number
    // is already there when it pops in.
    UpdateGemRewardCount(1, false, nullptr);
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The first part found is appended and the others join it, so the pops run together. A flag is
    // used instead of a fixed part because any of the three may be unassigned.
    bool first = true;
    for (const auto* part : {&m_RewardTextTrans, &m_RewardImageTrans, &m_GemContainer}) {
        engine::Transform* t = part->Get();
        if (!t) continue;
        engine::Tween pop = engine::Tweens::Scale(*t, engine::Vec3::One(), kRewardPopSeconds)
                                .SetEase(engine::Ease::OutBack);
        if (first) {
            sequence.Append(pop);
        } else {
            sequence.Join(pop);
        }
        first = false;
    }
    sequence.AppendInterval(kRewardPauseSeconds)
        .AppendCallback([this] {
            UpdateGemRewardCount(1, true, nullptr);
            Present::After(gameObject(), kButtonsAfterPulse, [this] { ShowAllButtons(); });
        })
        .SetTimeBase(engine::TimeBase::Real)
        .SetLink(gameObject());
}

// Shows the reward either as a plain number or as a count from the base amount to the multiplied
// one. With a reward of 50, a multiplier of 2 counts from 50 to 100, while a multiplier of 1 keeps
// the number at 50 and serves for the pulse alone.
void LevelCompleteUI::UpdateGemRewardCount(int multiplier, bool animated,
                                           std::function<void()> onComplete) {
    const int reward = GetRewardAmount();
    engine::Transform* container = m_GemContainer.Get();
    engine::Text* count = m_GemCountText.Get();
    if (container) container->gameObject().SetActive(true);
    if (!count) {
        engine::Log::Error("LevelCompleteUI '{}' has no count text (m_GemCountText)", Name());
        if (onComplete) onComplete();
        return;
    }
    if (!animated) {
        count->SetText(Present::CountText(reward * multiplier));
        return;
    }
    count->SetText(Present::CountText(reward));
    const engine::Ref<engine::Text> text(count);
    // The lambda is mutable because it moves the completion out when it runs, so it is meant to
    // run once. The text is looked up again at that point, since the container's pop may have
    // taken a while.
    auto pulse = [this, text, reward, multiplier, onComplete = std::move(onComplete)]() mutable {
        if (engine::Text* t = text.Get()) {
            Present::CountPulse(*t, reward, reward * multiplier, gameObject(),
                                std::move(onComplete));
        }
    };
    if (!container) {
        pulse();
        return;
    }
    Present::ScaleTo(*container, 1, Present::kButtonPopSeconds, engine::Ease::OutBack, gameObject())
        .OnComplete(std::move(pulse));
}

// Buttons ---------------------------------------------------------------------

void LevelCompleteUI::ShowAllButtons() {
    if (engine::ui::Button* collect = m_Collect3xButton.Get()) {
        // The multiplier passed here has to agree with the "2X" label that Show writes on this
        // button: a reward of 50 is paid as 100.
        ShowButton(*collect, 0, true, [this] { OnCollectButtonClicked(2); });
    }
    ShowNoThanksButton();
    // OnCollectButtonClicked uses the same test to pick its placement. Change both together, or
    // the offer reported here will differ from the ad that is requested.
    const bool missionPlacement = SwitchOn(&GameConfigABTest::isMetaSimplified) && IsLastLevel();
    engine::Publisher().ReportRewardedOffer(missionPlacement
                                                ? AdsController::REWARDED_MISION_COLLECT_2X
                                                : AdsController::REWARDED_COLLECT_2X);
}

void LevelCompleteUI::ShowButton(engine::ui::Button& button, double delay, bool breathing,
                                 std::function<void()> onClick) {
    if (!button.gameObject().ActiveSelf()) button.gameObject().SetActive(true);
    const engine::Ref<engine::ui::Button> target(&button);
    engine::Tween pop = Present::ScaleTo(button.transform(), 1, Present::kButtonPopSeconds,
                                         engine::Ease::OutBack, gameObject());
    // A breathing button ignores the delay argument and pops at once.
    if (!breathing) pop.SetDelay(delay);
    pop.OnComplete([this, target, breathing, onClick = std::move(onClick)] {
        engine::ui::Button* b = target.Get();
        if (!b) return;
        // The click is connected after the pop finishes, so taps on a growing button do nothing.
        // The connection is stored for HideAllButtons to cut.
        _clickActions.push_back(b->Clicked.Add(*this, onClick));
        if (breathing) _breathingButtonTween = Present::Breathe(b->transform(), gameObject());
    });
}

void LevelCompleteUI::ShowNoThanksButton() {
    engine::ui::CanvasGroup* group = _noThanksButtonCanvasGroup.Get();
    if (!group || !m_NoThanksButton) {
        engine::Log::Error("LevelCompleteUI '{}' has no no-thanks button with a canvas group",
                           Name());
        return;
    }
    // The handle is kept so that HideAllButtons can stop a fade that is still waiting or running.
    // Otherwise its completion could make the button clickable again after the player has already
    // chosen to collect.
    _noThanksButtonTween =
        Pellbrook::UI::UITweens::Fade(*group, 1, kNoThanksFadeSeconds)
            .SetDelay(m_NoThanksButtonDelay)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject())
            .OnComplete([this] {
                if (engine::ui::CanvasGroup* g = _noThanksButtonCanvasGroup.Get()) {
                    g->SetInteractable(true);
                    g->SetBlocksRaycasts(true);
                }
                if (engine::ui::Button* b = m_NoThanksButton.Get()) {
                    _clickActions.push_back(
                        b->Clicked.Add(*this, [this] { OnNoThanksButtonClicked(); }));
                }
            });
}

void LevelCompleteUI::SetButtonsInteractable(bool interactable) {
    for (const auto* button :
         {&m_Collect2xButton, &m_Collect3xButton, &m_ReplayOtherModeButton, &m_NoThanksButton}) {
        if (engine::ui::Button* b = button->Get()) b->SetInteractable(interactable);
    }
}

void LevelCompleteUI::OnCollectButtonClicked(int multiplier) {
    Managers::AudioController::ButtonClick();
    // Locks the buttons, no-thanks included, for as long as the ad is requested and shown, so one
    // reward cannot be claimed twice. They are unlocked if no ad is ready or if the player did not
    // earn the reward.
    SetButtonsInteractable(false);
    std::string_view placement =
        multiplier == 3 ? AdsController::REWARDED_COLLECT_3X : AdsController::REWARDED_COLLECT_2X;
    // The mission placement overrides the one chosen from the multiplier.
    if (SwitchOn(&GameConfigABTest::isMetaSimplified) && IsLastLevel()) {
        placement = AdsController::REWARDED_MISION_COLLECT_2X;
    }
    if (!AdsController::IsRewardedVideoReady(placement)) {
        SetButtonsInteractable(true);
        return;
    }
    const engine::Ref<LevelCompleteUI> self(this);
    AdsController::ShowRewardedVideo(placement, [self, multiplier](bool earned) {
        LevelCompleteUI* screen = self.Get();
        if (!screen) return;
        if (!earned) {
            screen->SetButtonsInteractable(true);
            return;
        }
        // Once the reward is earned the buttons go away for good. The count runs up first, and the
        // gems are paid after kCollectDelay.
        screen->HideAllButtons();
        screen->UpdateGemRewardCount(multiplier, true, nullptr);
        Present::After(screen->gameObject(), kCollectDelay, [screen, multiplier] {
            screen->CollectReward(multiplier, [screen] { screen->OnGemCollectionCompleted(); });
        });
    });
}

void LevelCompleteUI::OnNoThanksButtonClicked() {
    Managers::AudioController::ButtonClick();
    HideAllButtons();
    CollectReward(1, [this] { OnGemCollectionCompleted(); });
}

// Pays the reward times the multiplier, tagged with a source that depends on the multiplier. The
// completion usually captures the screen, so it is dropped if the screen is gone when the gems
// have landed.
void LevelCompleteUI::CollectReward(int multiplier, std::function<void()> onComplete) {
    GemCollectSpawner* spawner = m_gemCollectSpawner.Get();
    if (!spawner) {
        engine::Log::Error("LevelCompleteUI '{}': no gem spawner to pay the reward", Name());
        return;
    }
    const engine::Ref<LevelCompleteUI> self(this);
    spawner->Collect(multiplier * GetRewardAmount(), std::string(Present::SourceTag(multiplier)),
                     [self, onComplete = std::move(onComplete)] {
                         if (self.Get() && onComplete) onComplete();
                     });
}

// The first match decides: a due chest room comes before the offer of another bonus level, and
// with neither the next level loads directly. In the first two cases loading is left to the
// companion's callback, so the level is not loaded while its screen is up.
void LevelCompleteUI::OnGemCollectionCompleted() {
    if (ResultCompanions::ChestRoomShowsUp()) {
        Hide();
        ResultCompanions::OpenChestRoom([] { LoadFollowingLevel(); });
        return;
    }
    if (IsBonusLevel() && SwitchOn(&GameConfigABTest::allowAnotherBonusLevel)) {
        Hide();
        ResultCompanions::OfferAnotherBonusLevel([] { LoadFollowingLevel(); });
        return;
    }
    LoadFollowingLevel();
}

void LevelCompleteUI::HideAllButtons() {
    // Clicks are cut before the shrinking starts, so a button that is still visible on its way out
    // cannot trigger a second payment.
    for (engine::Connection& action : _clickActions) action.Disconnect();
    _clickActions.clear();
    for (const auto* button : {&m_Collect2xButton, &m_Collect3xButton, &m_ReplayOtherModeButton}) {
        HideButton(*button);
    }
    if (engine::ui::CanvasGroup* group = _noThanksButtonCanvasGroup.Get()) {
        Pellbrook::UI::UITweens::Fade(*group, 0, kHideFadeSeconds)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject());
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    _noThanksButtonTween.Kill();
    // Breathing works on the same transform that HideButton is shrinking, so it has to stop for
    // the shrink to settle at zero.
    _breathingButtonTween.Kill();
}

void LevelCompleteUI::HideButton(const engine::Ref<engine::ui::Button>& button) {
    engine::ui::Button* b = button.Get();
    if (!b) return;
    // A button that is not on screen skips the animation and goes straight to the state the
    // animation would leave: zero scale and inactive.
    if (!b->gameObject().ActiveInHierarchy()) {
        b->transform().SetLocalScale(engine::Vec3::Zero());
        b->gameObject().SetActive(false);
        return;
    }
    const engine::Ref<engine::ui::Button> target(b);
    Present::ScaleTo(b->transform(), 0, Present::kButtonPopSeconds, engine::Ease::InBack,
                     gameObject())
        .OnComplete([target] {
            if (engine::ui::Button* t = target.Get()) t->gameObject().SetActive(false);
        });
}

void LevelCompleteUI::Hide() {
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetInteractable(false);
    // The tweens are killed and the canvas is switched off when the fade-out ends, so the glow
    // keeps turning while the panel is still visible.
    AnimateOut([this] {
        KillPresentationTweens();
        if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(false);
    }).SetLink(gameObject());
}

void LevelCompleteUI::KillPresentationTweens() {
    _noThanksButtonTween.Kill();
    _breathingButtonTween.Kill();
    _glowEffectTween.Kill();
}

// The reward ------------------------------------------------------------------

int LevelCompleteUI::GetRewardAmount() {
    // The amount is fixed once it is positive, so the number shown and the number paid agree even
    // if the wallet crosses a threshold in between. A result of 0 is not kept and is worked out
    // again on the next call.
    if (_rewardAmount > 0) return _rewardAmount;
    const Environment::GemManager* wallet = Environment::GemManager::Instance();
    const Environment::GemData* data = wallet ? wallet->m_GemData.Get() : nullptr;
    if (!data) {
        engine::Log::Error("LevelCompleteUI '{}': no gem settings for the mission reward", Name());
        return 0;
    }
    const LevelManager* levels = LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    const LevelManagement::MissionData* mission = levels ? levels->CurrentMissionData() : nullptr;
    int reward = 0;
    if (level && level->m_LevelType == LevelType::Tutorial) {
        reward = data->m_TutorialMissionReward;
    } else {
        // Scales with the mission's length, then adjusts for the wallet: rich players get a
        // reduced amount, poor ones the maximum. The result is held between the minimum and the
        // maximum. With 10 per level, a minimum of 20 and a maximum of 60, five levels give 50 and
        // eight give 80, cut to 60. A wallet below kPoorWallet gets 60 for either.
        int amount = (mission ? mission->LevelsCount() : 0) * data->m_PerLevelMissionReward;
        if (wallet->TotalGem() > kRichWallet) {
            amount = static_cast<int>(static_cast<float>(amount) * kRichFactor);
        } else if (wallet->TotalGem() < kPoorWallet) {
            amount = data->m_MaxMissionReward;
        }
        reward = amount < data->m_MinMissionReward ? data->m_MinMissionReward
                                                   : std::min(amount, data->m_MaxMissionReward);
    }
    _rewardAmount = reward;
    return reward;
}

}  // namespace Corvale::UI

/*
 * Turns a lost level into one accepted choice and the level load that follows from it. A loss
 * reported by the referee first moves the saved position; after the delay Show fades the panel in,
 * and the end of that fade starts the interstitial roll and the buttons. Two flags guard the
 * clicks: _waitingForAdvert is up while a rewarded advert runs, and _choiceMade goes up once, in
 * AcceptChoice, and is not lowered again. RestartLevel relies on the early MissionFailed having
 * run, since it writes the real position back before it loads.
 */
#include "ui/level_complete/level_failed_ui.h"

#include <string>
#include <utility>

#include "characters/game_switches.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_analytics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/scene_loader.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/analytics.h"
#include "engine/services/publisher.h"
#include "foundation/utilities/random_number.h"
#include "ui/gems/gem_label.h"
#include "ui/level_complete/level_complete_ui.h"
#include "ui/level_complete/result_companions.h"
#include "ui/level_complete/reward_presentation.h"

namespace Corvale::UI {

namespace Present = RewardPresentation;
using LevelManagement::LevelManager;
using LevelManagement::LevelType;
using Managers::GameConfigABTest;
using Utilities::AdsController;

ENGINE_DEFINE_TYPE(LevelFailedUI, "LevelFailedUI") {
    // Lists this class's own authored fields; m_ShowDelay, m_Canvas and m_Panel, used below, are
    // inherited from UIPanel.
    type.Field("m_RestartButton", &LevelFailedUI::m_RestartButton);
    type.Field("m_SkipButton", &LevelFailedUI::m_SkipButton);
    type.Field("m_ReviveButton", &LevelFailedUI::m_ReviveButton);
    type.Field("m_LoseProgressButton", &LevelFailedUI::m_LoseProgressButton);
    type.Field("m_LoseProgressButtonDelay", &LevelFailedUI::m_LoseProgressButtonDelay);
}

namespace {

bool SwitchOn(bool GameConfigABTest::*flag) {
    return Character::SwitchOn(flag);
}

// An unassigned button gives an empty ref, which Show passes over.
engine::Ref<engine::ui::RectTransform> RectOf(const engine::Ref<engine::ui::Button>& button) {
    engine::ui::Button* b = button.Get();
    return engine::Ref<engine::ui::RectTransform>(b ? b->GetComponent<engine::ui::RectTransform>()
                                                    : nullptr);
}

}  // namespace

bool LevelFailedUI::OffersRetry() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // Without level data the answer is false, so the screen falls back to the restart button. The
    // mission's first level is left out because losing progress there would lead back to the same
    // level.
    return level && level->m_LevelType != LevelType::Tutorial && !levels->IsPlayingFirstLevel() &&
           !SwitchOn(&GameConfigABTest::nonPersistentHealth) &&
           !SwitchOn(&GameConfigABTest::isMetaSimplified);
}

bool LevelFailedUI::OffersSkip() {
    // This is asked only after OffersRetry has said no. With isMissionSimplified alone on, a level
    // in the middle of a mission still gets the retry offer and no skip button; with
    // isMetaSimplified on, OffersRetry is false and the skip button comes.
    return SwitchOn(&GameConfigABTest::isMetaSimplified) ||
           SwitchOn(&GameConfigABTest::isMissionSimplified);
}

void LevelFailedUI::OnCreate() {
    UIPanel::OnCreate();
    _restartButtonRect = RectOf(m_RestartButton);
    _skipButtonRect = RectOf(m_SkipButton);
    _loseProgressRect = RectOf(m_LoseProgressButton);
    _reviveButtonRect = RectOf(m_ReviveButton);
    Managers::LevelController* referee = Managers::LevelController::Instance();
    if (!referee) {
        engine::Log::Error("LevelFailedUI '{}': no level referee to follow", Name());
        return;
    }
    referee->GameCompleted.Add(*this, [this](bool success) { OnGameCompleted(success); });
}

void LevelFailedUI::OnGameCompleted(bool success) {
    if (success) return;
    // With an instant revive the level is not over, so the saved position must stay untouched and
    // no screen may open.
    if (ResultCompanions::InstantReviveEquipped()) return;
    // Runs before the delay, not in Show, so that quitting during the wait already costs the
    // mission progress.
    if (LevelManager* levels = LevelManager::Instance()) levels->MissionFailed();
    if (m_ShowDelay > 0) {
        Present::After(gameObject(), m_ShowDelay, [this] { Show(); });
    } else {
        Show();
    }
}

void LevelFailedUI::Show() {
    if (GemLabel* label = GemLabel::Instance()) label->Show();
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) {
        canvas->gameObject().SetActive(true);
        canvas->SetEnabled(true);
    }
    // The body catches touches from the start, so none reach what lies behind it, but it becomes
    // interactable only when the fade has ended.
    if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetBlocksRaycasts(true);
    // All four start at scale 0, whichever pair will be offered: the pair that is not chosen
    // simply stays at that size, and PopButton and the revive pop grow from it.
    for (const auto* rect :
         {&_restartButtonRect, &_skipButtonRect, &_loseProgressRect, &_reviveButtonRect}) {
        if (engine::ui::RectTransform* r = rect->Get()) {
            r->transform().SetLocalScale(engine::Vec3::Zero());
        }
    }
    AnimateIn([this] {
        MaybeShowInterstitial();
        if (engine::ui::CanvasGroup* body = m_Panel.Get()) body->SetInteractable(true);
        ShowButtons();
    }).SetLink(gameObject());
    // Runs as soon as the fade has been started, so the failure is reported even when the player
    // leaves before the buttons appear.
    SendAnalyticsData();
}

void LevelFailedUI::MaybeShowInterstitial() {
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    const bool tutorial = specifics && specifics->m_IsTutorialLevel;
    // The order of the tests matters: the random number is drawn last, so an advert that is not
    // ready or a tutorial level uses up no roll.
    if (AdsController::IsInterstitialReady(AdsController::INTERSTITIAL_LEVEL_FAILED) && !tutorial &&
        Pellbrook::Utilities::RandomNumber::CheckProbability(kInterstitialChance)) {
        // No callback is passed, so no step here is tied to the advert's closing; the fade's end
        // goes straight on to the buttons.
        AdsController::ShowInterstitial(AdsController::INTERSTITIAL_LEVEL_FAILED, nullptr);
    }
}

void LevelFailedUI::SendAnalyticsData() {
    if (LevelManager::IsPlayingUntrackedLevel()) return;
    LevelManager* levels = LevelManager::Instance();
    LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    LevelManagement::MissionData* mission = levels ? levels->CurrentMissionData() : nullptr;
    if (!level || !mission) {
        engine::Log::Error("LevelFailedUI: no current level to report as failed");
        return;
    }
    // Built once and sent twice, so the level-failed report and the tag event carry the same
    // record.
    const std::string json = Managers::GameMode::Mode() == Managers::GameModes::Crewmate
                                 ? LevelManagement::GetCrewmateLostJsonData(*level)
                                 : LevelManagement::GetJsonData(*level, "");
    const int number = LevelManager::CurrentLevelNumber();
    engine::Analytics().ProgressionEvent(engine::ProgressionStatus::Fail, std::to_string(number));
    engine::Publisher().LevelFailed(std::to_string(LevelManager::CurrentMissionNumber()), number, 0,
                                    "", 0, json);
    engine::Log::Info("Mission Failed");
    // The level goes out under three different numbers: the level number above, its index within
    // the mission here, and the global index in the design event below. They are not
    // interchangeable.
    engine::Publisher().TagEvent("mission_failed", mission->LevelsCount(), level->m_LevelIndex,
                                 json, "");
    engine::Analytics().DesignEvent("Level_Failed_" + std::to_string(level->m_GlobalLevelIndex));
}

// Buttons ---------------------------------------------------------------------

void LevelFailedUI::ShowButtons() {
    if (!OffersRetry()) {
        PopButton(m_RestartButton, kButtonPopDelay, &LevelFailedUI::OnRestartClicked);
        if (OffersSkip()) PopButton(m_SkipButton, kButtonPopDelay, &LevelFailedUI::OnSkipClicked);
        return;
    }
    if (engine::ui::Button* revive = m_ReviveButton.Get()) {
        revive->gameObject().SetActive(true);
        const engine::Ref<engine::ui::Button> target(revive);
        Present::ScaleTo(revive->transform(), 1, Present::kButtonPopSeconds, engine::Ease::OutBack,
                         gameObject())
            .OnComplete([this, target] {
                // An action attached after AcceptChoice has cleared the list would escape its
                // clean-up and stay live, hence the test before each attachment.
                if (_choiceMade) return;
                if (engine::ui::Button* b = target.Get()) {
                    _clickActions.push_back(b->Clicked.Add(*this, [this] { OnReviveClicked(); }));
                }
                engine::Publisher().ReportRewardedOffer(AdsController::REWARDED_REVIVE);
            });
    }
    if (engine::ui::Button* loseProgress = m_LoseProgressButton.Get()) {
        loseProgress->gameObject().SetActive(false);
        // This button appears without a pop, so the scale of 0 set by Show has to be undone here;
        // otherwise it would become active but stay invisible.
        loseProgress->transform().SetLocalScale(engine::Vec3::One());
        const engine::Ref<engine::ui::Button> target(loseProgress);
        Present::After(gameObject(), m_LoseProgressButtonDelay, [this, target] {
            engine::ui::Button* b = target.Get();
            if (!b || _choiceMade) return;
            _clickActions.push_back(b->Clicked.Add(*this, [this] { OnLoseProgressClicked(); }));
            b->gameObject().SetActive(true);
        });
    }
    ResultCompanions::ShowMissionBar();
}

// Pops one button in and attaches its action at the end of the pop, so a button that is still
// growing does nothing when pressed. Restart and skip are given the same delay and therefore grow
// together.
void LevelFailedUI::PopButton(const engine::Ref<engine::ui::Button>& button, double delay,
                              void (LevelFailedUI::*action)()) {
    engine::ui::Button* b = button.Get();
    if (!b) {
        engine::Log::Error("LevelFailedUI '{}' lacks a button it shows", Name());
        return;
    }
    b->gameObject().SetActive(true);
    const engine::Ref<engine::ui::Button> target(b);
    Present::ScaleTo(b->transform(), 1, Present::kButtonPopSeconds, engine::Ease::OutBack,
                     gameObject())
        .SetDelay(delay)
        .OnComplete([this, target, action] {
            engine::ui::Button* t = target.Get();
            if (!t || _choiceMade) return;
            _clickActions.push_back(t->Clicked.Add(*this, [this, action] { (this->*action)(); }));
        });
}

// Returns true to the first caller only; a caller that gets false must do nothing more. Call it
// when the choice is final: for an advert that means after it is earned, because the buttons are
// not turned on again.
bool LevelFailedUI::AcceptChoice() {
    if (_choiceMade) return false;
    _choiceMade = true;
    for (engine::Connection& action : _clickActions) action.Disconnect();
    _clickActions.clear();
    for (const auto* button :
         {&m_RestartButton, &m_SkipButton, &m_ReviveButton, &m_LoseProgressButton}) {
        if (engine::ui::Button* b = button->Get()) b->SetInteractable(false);
    }
    return true;
}

void LevelFailedUI::OnRestartClicked() {
    Managers::AudioController::ButtonClick();
    // The advert flag is tested first: were AcceptChoice called while an advert runs, it would use
    // up the single choice even though the click is refused.
    if (_waitingForAdvert || !AcceptChoice()) return;
    RestartLevel();
}

void LevelFailedUI::OnReviveClicked() {
    Managers::AudioController::ButtonClick();
    if (_waitingForAdvert || _choiceMade) return;
    if (!AdsController::IsRewardedVideoReady(AdsController::REWARDED_REVIVE)) return;
    // Raised before the advert is asked for, so a callback that comes back at once can still lower
    // it last.
    _waitingForAdvert = true;
    // The advert may outlast the screen, so the callback holds a ref and stops when the screen is
    // gone.
    const engine::Ref<LevelFailedUI> self(this);
    AdsController::ShowRewardedVideo(AdsController::REWARDED_REVIVE, [self](bool earned) {
        LevelFailedUI* screen = self.Get();
        if (!screen) return;
        screen->_waitingForAdvert = false;
        // An advert that was not earned leaves _choiceMade down and the buttons attached, so the
        // player can try again or pick the other one.
        if (earned && screen->AcceptChoice()) screen->RestartLevel();
    });
}

void LevelFailedUI::OnLoseProgressClicked() {
    Managers::AudioController::ButtonClick();
    if (_waitingForAdvert || !AcceptChoice()) return;
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Error("LevelFailedUI '{}': no level progression to restart", Name());
        return;
    }
    // The mission must be reset before the load, which follows the saved progress.
    levels->RestartMissionFromBeginning();
    levels->LoadFollowingLevel();
}

void LevelFailedUI::OnSkipClicked() {
    Managers::AudioController::ButtonClick();
    if (_waitingForAdvert || _choiceMade) return;
    if (!AdsController::IsRewardedVideoReady(AdsController::REWARDED_LEVEL_SKIP)) return;
    // Captures the raw screen pointer, so the advert callback may call it only after its own ref
    // has proved the screen alive.
    auto setPair = [this](bool interactable) {
        for (const auto* button : {&m_SkipButton, &m_RestartButton}) {
            if (engine::ui::Button* b = button->Get()) b->SetInteractable(interactable);
        }
    };
    // Restart is turned off along with skip while the advert runs. Both come back only when it was
    // not earned; once earned they stay off.
    setPair(false);
    _waitingForAdvert = true;
    const engine::Ref<LevelFailedUI> self(this);
    AdsController::ShowRewardedVideo(AdsController::REWARDED_LEVEL_SKIP,
                                     [self, setPair](bool earned) {
                                         LevelFailedUI* screen = self.Get();
                                         if (!screen) return;
                                         screen->_waitingForAdvert = false;
                                         if (!earned) {
                                             setPair(true);
                                             return;
                                         }
                                         if (screen->AcceptChoice()) screen->SkipLevel();
                                     });
}

void LevelFailedUI::RestartLevel() {
    if (LevelManager::IsPlayingUntrackedLevel()) {
        Managers::SceneLoader* loader = Managers::SceneLoader::Instance();
        if (!loader) {
            engine::Log::Error("LevelFailedUI '{}': no scene loader to reload the level", Name());
            return;
        }
        // An untracked level has no saved position to return to, so the active scene is loaded
        // again by its build index.
        loader->LoadSceneAsync(world().System<engine::SceneManager>().ActiveSceneBuildIndex());
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Error("LevelFailedUI '{}': no level progression to restart", Name());
        return;
    }
    // Read before the progress is touched, so both events name the level that was lost.
    const int number = LevelManager::CurrentLevelNumber();
    // Undoes the MissionFailed of OnGameCompleted. After a loss on a mission's third level the
    // saved position is the first level; this puts the third back, and the load then reloads it.
    // Without it a restart would cost the whole mission.
    levels->ResumeMission();
    levels->LoadFollowingLevel();
    // The number follows without a separator: level 7 gives "Level_Restart7", whereas the
    // publisher gets the plain name and 7 as a parameter.
    engine::Analytics().DesignEvent("Level_Restart" + std::to_string(number));
    engine::Publisher().CustomEvent("Level_Restart", {number});
}

void LevelFailedUI::SkipLevel() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Error("LevelFailedUI '{}': no level progression to skip the level", Name());
        return;
    }
    // Same order as on a won level: counted, reported, then loaded. The referee ended this level
    // as a failure, so the record sent says Skip.
    levels->LevelCompleteWithSuccess();
    LevelCompleteUI::SendLevelCompletedAnalytics();
    levels->LoadFollowingLevel();
}

}  // namespace Corvale::UI

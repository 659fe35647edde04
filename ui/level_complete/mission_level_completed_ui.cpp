/*
 * Pays out the gems picked up in a level and then leads on to the next one. ShowUI takes a
 * snapshot of the collected count in _gemAmount, and every later figure and the payment itself
 * derive from it. Control runs through chained callbacks: the gift meter, the gem count, the
 * buttons, then either an earned advert or a refusal, both of which end in CollectReward and
 * OnCollectingGem. Waits, fades and pops are bound to the screen's object, while the advert and
 * gem callbacks hold a ref to the screen and stop when it is gone.
 */
#include "ui/level_complete/mission_level_completed_ui.h"

#include <utility>

#include <fmt/format.h>

#include "characters/game_switches.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/localization/localization.h"
#include "core/managers/audio_controller.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "engine/services/publisher.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/gems/gem_collect_spawner.h"
#include "ui/level_complete/result_companions.h"
#include "ui/level_complete/reward_presentation.h"

namespace Corvale::UI {

namespace Present = RewardPresentation;
using LevelManagement::LevelManager;
using Managers::GameConfigABTest;
using Managers::Localization::Localization;
using Managers::Localization::LocalKey;
using Utilities::AdsController;

ENGINE_DEFINE_TYPE(MissionLevelCompletedUI, "MissionLevelCompletedUI") {
    type.Field("m_LevelCompletedText", &MissionLevelCompletedUI::m_LevelCompletedText);
    type.Field("m_gemCollectSpawner", &MissionLevelCompletedUI::m_gemCollectSpawner);
    type.Field("m_ClaimButton", &MissionLevelCompletedUI::m_ClaimButton);
    type.Field("m_NoThanksButton", &MissionLevelCompletedUI::m_NoThanksButton);
    type.Field("m_ClaimAmountText", &MissionLevelCompletedUI::m_ClaimAmountText);
    type.Field("m_GemContainer", &MissionLevelCompletedUI::m_GemContainer);
    type.Field("m_GemCountText", &MissionLevelCompletedUI::m_GemCountText);
    type.Field("m_RadialGlow", &MissionLevelCompletedUI::m_RadialGlow);
    type.Field("m_RadialGlowRotationDuration",
               &MissionLevelCompletedUI::m_RadialGlowRotationDuration);
    type.Method("ShowUI", &MissionLevelCompletedUI::ShowUI);
}

namespace {

// Accepts null, so an unassigned field ends as an empty ref instead of a crash.
engine::ui::CanvasGroup* GroupOf(const engine::Component* component) {
    return component ? component->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

// A free function on purpose of lifetime: the chest room and the bonus offer call it after this
// screen is hidden, and it needs nothing from the screen.
void LoadFollowingLevel() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LoadFollowingLevel();
    } else {
        engine::Log::Error("MissionLevelCompletedUI: no level progression to load the next level");
    }
}

}  // namespace

MissionLevelCompletedUI* MissionLevelCompletedUI::Instance() {
    return engine::SceneInstance<MissionLevelCompletedUI>::Get();
}

// Maps a multiplier to its advert placement. A multiplier without one of its own, such as 1 or 3,
// keeps the current placement.
std::string_view MissionLevelCompletedUI::PlacementFor(int multiplier, std::string_view current) {
    switch (multiplier) {
        case 2:
            return AdsController::REWARDED_COLLECT_2X;
        case 5:
            return AdsController::REWARDED_COLLECT_5X;
        case 10:
            return AdsController::REWARDED_COLLECT_10X;
        default:
            return current;
    }
}

void MissionLevelCompletedUI::OnCreate() {
    // With LatestWins a newly created screen takes over as the instance that Instance() returns;
    // OnDestroy gives the claim up again.
    engine::SceneInstance<MissionLevelCompletedUI>::Claim(*this,
                                                          engine::InstancePolicy::LatestWins);
    UIPanel::OnCreate();
    _gemContainerCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(
        m_GemContainer ? m_GemContainer->gameObject().GetComponent<engine::ui::CanvasGroup>()
                       : nullptr);
    _glowCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(GroupOf(m_RadialGlow.Get()));
    _noThanksButtonCanvasGroup =
        engine::Ref<engine::ui::CanvasGroup>(GroupOf(m_NoThanksButton.Get()));
    if (engine::ui::Button* claim = m_ClaimButton.Get()) {
        // The click actions are attached once, for the life of the screen. What holds off early or
        // repeated clicks is therefore the buttons' active and interactable state, which the
        // methods below must keep right.
        claim->Clicked.Add(*this, [this] { OnClaimClicked(); });
    } else {
        engine::Log::Error("MissionLevelCompletedUI '{}' has no claim button (m_ClaimButton)",
                           Name());
    }
    if (engine::ui::Button* noThanks = m_NoThanksButton.Get()) {
        noThanks->Clicked.Add(*this, [this] { OnNoThanksClicked(); });
    } else {
        engine::Log::Error("MissionLevelCompletedUI '{}' has no no-thanks button", Name());
    }
    if (!m_gemCollectSpawner) {
        engine::Log::Error("MissionLevelCompletedUI '{}' has no gem spawner (m_gemCollectSpawner)",
                           Name());
    }
}

void MissionLevelCompletedUI::OnDestroy() {
    engine::SceneInstance<MissionLevelCompletedUI>::Release(*this);
}

// Entry point, also registered by name. It resets everything the sequence will reveal, sets the
// texts, shows the panel and starts the chain. The order matters: hiding comes before
// UIPanel::Show, so that no button or count flashes up from its authored state.
void MissionLevelCompletedUI::ShowUI() {
    if (GemCollectSpawner* spawner = m_gemCollectSpawner.Get()) spawner->Init();
    const Environment::GemManager* wallet = Environment::GemManager::Instance();
    // Taken once here, so the amount shown and the amount paid agree. Without a wallet the screen
    // still runs, with 0 gems.
    _gemAmount = wallet ? wallet->CollectedGemCount() : 0;
    if (engine::Text* count = m_GemCountText.Get()) count->SetText(Present::CountText(_gemAmount));

    if (engine::ui::Button* claim = m_ClaimButton.Get()) claim->gameObject().SetActive(false);
    if (engine::ui::Button* noThanks = m_NoThanksButton.Get()) {
        noThanks->gameObject().SetActive(false);
    }
    if (engine::ui::CanvasGroup* group = _noThanksButtonCanvasGroup.Get()) group->SetAlpha(0);
    if (engine::ui::CanvasGroup* group = _gemContainerCanvasGroup.Get()) group->SetAlpha(0);

    const bool untracked = LevelManager::IsPlayingUntrackedLevel();
    if (engine::Text* title = m_LevelCompletedText.Get()) {
        if (untracked) {
            title->SetText(Localization::Get(LocalKey::bonus_level));
        } else if (Character::SwitchOn(&GameConfigABTest::isMetaSimplified)) {
            // The number is padded to two digits: level 7 reads "07", level 12 reads "12".
            title->SetText(
                Localization::Get(LocalKey::level_completed_w_param,
                                  fmt::format("{:02}", LevelManager::CurrentLevelNumber())));
        } else {
            title->SetText(Localization::Get(LocalKey::level_completed));
        }
    }
    // The factor and the "2X" in the label below are set separately; change them together, or the
    // button will promise something other than what is paid.
    _multiplyAmount = 2;
    if (engine::Text* label = m_ClaimAmountText.Get()) {
        label->SetText(Localization::Get(LocalKey::collect_x, "2X<sprite=0>"));
    }
    UIPanel::Show();

    // An untracked level has no gift progress to show, so the chain starts at the step that
    // otherwise follows the meter.
    if (untracked) {
        OnGiftProgressionHiden();
        return;
    }
    ResultCompanions::ShowGiftMeter([this] {
        Present::After(gameObject(), kMeterHideDelay, [this] {
            ResultCompanions::HideGiftMeter([this] { OnGiftProgressionHiden(); });
        });
    });
}

// Second stage, reached when the gift meter has closed or at once on an untracked level. It brings
// in the gem count and the glow, and schedules the buttons.
void MissionLevelCompletedUI::OnGiftProgressionHiden() {
    if (engine::Transform* container = m_GemContainer.Get()) {
        if (engine::ui::CanvasGroup* group = _gemContainerCanvasGroup.Get()) {
            Pellbrook::UI::UITweens::Fade(*group, 1, kContainerSeconds)
                .SetTimeBase(engine::TimeBase::Real)
                .SetLink(gameObject());
        }
        // The pop needs a start from 0; the container's authored scale would leave nothing to
        // grow.
        container->SetLocalScale(engine::Vec3::Zero());
        Present::ScaleTo(*container, 1, kContainerSeconds, engine::Ease::OutBack, gameObject())
            .OnComplete([this] {
                // Both waits count from the end of the pop, side by side: the buttons do not wait
                // for the pulse to finish, so a change to one delay does not move the other.
                Present::After(gameObject(), kPulseDelay,
                               [this] { UpdateGemRewardCount(1, true); });
                Present::After(gameObject(), kButtonsDelay, [this] { ShowAllButtons(); });
            });
    } else {
        engine::Log::Error("MissionLevelCompletedUI '{}' has no gem container", Name());
        // The buttons normally hang on the container's pop. Without a container they must come
        // from here, or the player could not leave the screen.
        ShowAllButtons();
    }
    if (engine::ui::RectTransform* glow = m_RadialGlow.Get()) {
        _glowEffectTween = Present::StartGlow(*glow, kContainerSeconds,
                                              m_RadialGlowRotationDuration, gameObject());
    }
}

// Changes only the text; _gemAmount stays the single amount, so repeated calls do not multiply
// each other. With 12 gems and a multiplier of 2 the text is set to 12 and pulses up to 24; with 1
// it pulses at 12.
void MissionLevelCompletedUI::UpdateGemRewardCount(int multiplier, bool animated) {
    engine::Text* count = m_GemCountText.Get();
    if (!count) return;
    if (!animated) {
        count->SetText(Present::CountText(_gemAmount * multiplier));
        return;
    }
    count->SetText(Present::CountText(_gemAmount));
    Present::CountPulse(*count, _gemAmount, _gemAmount * multiplier, gameObject(), nullptr);
}

void MissionLevelCompletedUI::ShowAllButtons() {
    if (engine::ui::Button* claim = m_ClaimButton.Get()) {
        claim->gameObject().SetActive(true);
        claim->transform().SetLocalScale(engine::Vec3::Zero());
        const engine::Ref<engine::ui::Button> target(claim);
        Present::ScaleTo(claim->transform(), 1, Present::kButtonPopSeconds, engine::Ease::OutBack,
                         gameObject())
            .OnComplete([this, target] {
                if (engine::ui::Button* b = target.Get()) {
                    // Breathing starts only after the pop has ended, since both animate the same
                    // scale.
                    _breathingButtonTween = Present::Breathe(b->transform(), gameObject());
                }
            });
    }
    // PlacementFor may hand back a view into _adsPlacement itself; the temporary string copies the
    // characters before the assignment overwrites them.
    _adsPlacement = std::string(PlacementFor(_multiplyAmount, _adsPlacement));
    engine::Publisher().ReportRewardedOffer(_adsPlacement);
    if (engine::ui::Button* noThanks = m_NoThanksButton.Get()) {
        noThanks->gameObject().SetActive(true);
        // Active but not clickable: the button is there, still transparent, through the delay and
        // the fade, and a touch must not refuse the offer before it can be seen.
        noThanks->SetInteractable(false);
    }
    if (engine::ui::CanvasGroup* group = _noThanksButtonCanvasGroup.Get()) {
        _noThanksButtonTween =
            Pellbrook::UI::UITweens::Fade(*group, 1, kNoThanksFadeSeconds)
                .SetDelay(kNoThanksDelay)
                .SetTimeBase(engine::TimeBase::Real)
                .SetLink(gameObject())
                .OnComplete([this] {
                    if (engine::ui::Button* b = m_NoThanksButton.Get()) {
                        b->SetInteractable(true);
                    }
                    if (engine::ui::CanvasGroup* g = _noThanksButtonCanvasGroup.Get()) {
                        g->SetInteractable(true);
                        g->SetBlocksRaycasts(true);
                    }
                });
    }
}

void MissionLevelCompletedUI::HideAllButtons() {
    if (engine::ui::Button* claim = m_ClaimButton.Get()) claim->gameObject().SetActive(false);
    if (engine::ui::Button* noThanks = m_NoThanksButton.Get()) {
        noThanks->gameObject().SetActive(false);
    }
    if (engine::ui::CanvasGroup* group = _noThanksButtonCanvasGroup.Get()) {
        Pellbrook::UI::UITweens::Fade(*group, 0, kHideFadeSeconds)
            .SetTimeBase(engine::TimeBase::Real)
            .SetLink(gameObject());
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    // Stops a fade-in that is still waiting or running; left alone, its end would make the group
    // interactable again. The fade to 0 started above is not held in this handle and goes on.
    _noThanksButtonTween.Kill();
    _breathingButtonTween.Kill();
}

void MissionLevelCompletedUI::SetButtonsInteractable(bool interactable) {
    if (engine::ui::Button* claim = m_ClaimButton.Get()) claim->SetInteractable(interactable);
    if (engine::ui::Button* noThanks = m_NoThanksButton.Get()) {
        noThanks->SetInteractable(interactable);
    }
}

void MissionLevelCompletedUI::OnClaimClicked() {
    Managers::AudioController::ButtonClick();
    // Without a ready advert the click only makes its sound, and both buttons stay usable.
    if (!AdsController::IsRewardedVideoReady(_adsPlacement)) return;
    // Keeps a second advert or a refusal from being started while this one plays; an advert that
    // is not earned turns both back on.
    SetButtonsInteractable(false);
    const engine::Ref<MissionLevelCompletedUI> self(this);
    AdsController::ShowRewardedVideo(_adsPlacement, [self](bool earned) {
        MissionLevelCompletedUI* screen = self.Get();
        if (!screen) return;
        if (!earned) {
            screen->SetButtonsInteractable(true);
            return;
        }
        // Shows the multiplied count first and pays kCollectDelay later, so the player sees the
        // new total before the gems fly.
        screen->UpdateGemRewardCount(screen->_multiplyAmount, true);
        screen->HideAllButtons();
        Present::After(screen->gameObject(), kCollectDelay,
                       [screen] { screen->CollectReward(screen->_multiplyAmount); });
    });
}

void MissionLevelCompletedUI::OnNoThanksClicked() {
    // Hiding first takes both buttons away, so the refusal cannot be followed by a second payment.
    HideAllButtons();
    CollectReward(1);
}

// Pays in a single credit: 12 gems at a multiplier of 2 are one payment of 24, tagged with the
// source for that multiplier. The way onward hangs on the spawner's completion callback.
void MissionLevelCompletedUI::CollectReward(int multiplier) {
    GemCollectSpawner* spawner = m_gemCollectSpawner.Get();
    if (!spawner) {
        engine::Log::Error("MissionLevelCompletedUI '{}': no gem spawner to pay the gems", Name());
        return;
    }
    const engine::Ref<MissionLevelCompletedUI> self(this);
    spawner->Collect(multiplier * _gemAmount, std::string(Present::SourceTag(multiplier)), [self] {
        if (MissionLevelCompletedUI* screen = self.Get()) screen->OnCollectingGem();
    });
}

void MissionLevelCompletedUI::OnCollectingGem() {
    // The chest room comes first, so on a bonus level it takes the place of the extra-bonus offer.
    // In both cases the panel hides before the next one opens, and the load waits for that one's
    // callback.
    if (ResultCompanions::ChestRoomShowsUp()) {
        UIPanel::Hide();
        ResultCompanions::OpenChestRoom([] { LoadFollowingLevel(); });
        return;
    }
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    // A scene without level specifics counts as an ordinary level and loads the next one directly.
    if (!specifics || !specifics->m_IsBonusLevel) {
        LoadFollowingLevel();
        return;
    }
    UIPanel::Hide();
    ResultCompanions::OfferAnotherBonusLevel([] { LoadFollowingLevel(); });
}

}  // namespace Corvale::UI

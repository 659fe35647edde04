#pragma once
// MissionLevelCompletedUI: the per-level reward screen, opened by
// LevelCompleteUI after a won level that is not the last of its mission. It
// pays the gems collected in the level, doubled when the player watches the
// rewarded advert. Every wait is real time, bound to the screen's object.
//
// ShowUI:
// 1. the gem spawner is readied; the amount is the wallet's level count
//    (CollectedGemCount), shown as "+N<sprite=0>";
// 2. the claim and no-thanks buttons go off; the no-thanks button and the
//    gem container are transparent;
// 3. the title: the bonus-level text on an untracked level, else "level
//    completed" (with the level number as "{0:D2}" when isMetaSimplified);
// 4. the multiplier is 2; the claim label is collect_x with "2X<sprite=0>";
// 5. the panel base's Show (its delay, backdrop and animation);
// 6. the gift meter shows (skipped on an untracked level), 0.25 s after it is
//    done it hides, and then:
// 7. the container fades in over 0.3 s and pops 0 -> 1 over 0.3 s
//    (out-back); 0.05 s after the pop the count pulses and 0.5 s after it the
//    buttons come; meanwhile the glow turns.
// Buttons: the claim pops in (0.25 s, out-back) and breathes; the offer
// "ad_rewarded_collect_2x" is reported; the no-thanks button fades in over
// 0.4 s after 1 s and only then becomes interactable.
// Claim: the click sound; without a ready advert nothing more. Otherwise both
// buttons stop reacting and the advert plays: earned, the count runs to the
// doubled amount, the buttons go, and 0.7 s later the doubled amount is paid
// in one credit ("level_earn_2x"); not earned, both react again.
// No thanks (no click sound): the buttons go and the amount is paid
// ("level_earn").
// After the payment: the chest room (three keys), else the next level, or on
// a bonus level the extra-bonus offer (which decides itself whether to show).
// The claim and no-thanks actions stay attached for the life of the scene.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {

class GemCollectSpawner;

class MissionLevelCompletedUI : public UIPanel {
    ENGINE_TYPE(MissionLevelCompletedUI, UIPanel)
public:
    static constexpr double kMeterHideDelay = 0.25;
    static constexpr double kContainerSeconds = 0.3;
    static constexpr double kPulseDelay = 0.05;
    static constexpr double kButtonsDelay = 0.5;
    static constexpr double kNoThanksDelay = 1;
    static constexpr double kNoThanksFadeSeconds = 0.4;
    static constexpr double kHideFadeSeconds = 0.1;
    static constexpr double kCollectDelay = 0.7;

    engine::Ref<engine::Text> m_LevelCompletedText;
    engine::Ref<GemCollectSpawner> m_gemCollectSpawner;
    engine::Ref<engine::ui::Button> m_ClaimButton;
    // With a canvas group.
    engine::Ref<engine::ui::Button> m_NoThanksButton;
    engine::Ref<engine::Text> m_ClaimAmountText;
    // Holds the count (with a canvas group).
    engine::Ref<engine::Transform> m_GemContainer;
    engine::Ref<engine::Text> m_GemCountText;
    // The turning glow (with a canvas group) and its half-turn time.
    engine::Ref<engine::ui::RectTransform> m_RadialGlow;
    float m_RadialGlowRotationDuration = 0;

    // The latest created screen, or nullptr.
    static MissionLevelCompletedUI* Instance();

    void ShowUI();

    // The amount taken when the screen opened, and the advert multiplier.
    int GemAmount() const { return _gemAmount; }
    int MultiplyAmount() const { return _multiplyAmount; }
    // The rewarded placement of the claim button for a multiplier; `current`
    // for a multiplier without one.
    static std::string_view PlacementFor(int multiplier, std::string_view current);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnGiftProgressionHiden();
    void UpdateGemRewardCount(int multiplier, bool animated);
    void ShowAllButtons();
    void HideAllButtons();
    void OnClaimClicked();
    void OnNoThanksClicked();
    void SetButtonsInteractable(bool interactable);
    void CollectReward(int multiplier);
    void OnCollectingGem();

    engine::Ref<engine::ui::CanvasGroup> _gemContainerCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _glowCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _noThanksButtonCanvasGroup;
    int _gemAmount = 0;
    int _multiplyAmount = 2;
    engine::TweenHandle _noThanksButtonTween;
    engine::TweenHandle _breathingButtonTween;
    engine::TweenHandle _glowEffectTween;
    std::string _adsPlacement;
};

}  // namespace Corvale::UI

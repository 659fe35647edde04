#pragma once
// AdsController: every advert of the game goes through this static facade over
// the publisher SDK: rewarded and interstitial adverts by placement name (the
// constants below) and the one banner. Its state is process-wide.
//
// Test adverts: while ShowTestAds() is on, every rewarded advert is available
// and earned at once without the SDK, and every interstitial is skipped (its
// callback runs at once). The switch exists only in development builds
// (CORVALE_DEVELOPMENT): in a release build SetShowTestAds is refused with a
// warning and ShowTestAds() always reads false.
#include <functional>
#include <string>
#include <string_view>

namespace Corvale::Utilities {

class AdsController {
public:
    // Interstitial placements.
    static constexpr std::string_view INTERSTITIAL_LEVEL_COMPLETED =
        "ad_interstitial_level_completed";
    static constexpr std::string_view INTERSTITIAL_LEVEL_FAILED = "ad_interstitial_level_failed";
    static constexpr std::string_view INTERSTITIAL_NO_THANKS = "ad_interstitial_collect_no_thanks";
    static constexpr std::string_view INTERSTITIAL_LEVEL_RESTART = "ad_interstitial_level_restart";
    static constexpr std::string_view INTERSTITIAL_PLAY_OTHER_MODE =
        "ad_interstitial_player_other_mode";
    static constexpr std::string_view INTERSTITIAL_PLAY_OTHER_MODE_SKIP =
        "ad_interstitial_player_other_mode_skip";

    // Rewarded placements.
    static constexpr std::string_view REWARDED_COLLECT_2X = "ad_rewarded_collect_2x";
    static constexpr std::string_view REWARDED_COLLECT_3X = "ad_rewarded_collect_3x";
    static constexpr std::string_view REWARDED_COLLECT_5X = "ad_rewarded_collect_5x";
    static constexpr std::string_view REWARDED_COLLECT_10X = "ad_rewarded_collect_10x";
    static constexpr std::string_view REWARDED_MISION_COLLECT_2X = "ad_rewarded_mission_collect_2x";
    static constexpr std::string_view REWARDED_LEVEL_SKIP = "ad_rewarded_level_skip";
    static constexpr std::string_view REWARDED_REVIVE = "ad_rewarded_revive";
    static constexpr std::string_view REWARDED_DEVIL = "ad_rewarded_devil";
    static constexpr std::string_view REWARDED_PROTECTOR = "ad_rewarded_protector";
    static constexpr std::string_view REWARDED_REPLAY_DEVIL = "ad_rewarded_replay_as_devil";
    static constexpr std::string_view REWARDED_REPLAY_PROTECTOR = "ad_rewarded_replay_as_protector";
    static constexpr std::string_view REWARDED_SHOP_GEM_EARN = "ad_rewarded_shop_earn";
    static constexpr std::string_view REWARDED_SHOP_UNLOCK = "ad_rewarded_shop_unlock";
    static constexpr std::string_view REWARDED_GIFT_CLAIM = "ad_rewarded_gift_claim";
    static constexpr std::string_view REWARDED_CHEST_KEY_EARN = "ad_rewarded_chest_key_earn";
    static constexpr std::string_view REWARDED_POWER_UP_GEM_EARN = "ad_rewarded_powerup_earn";
    static constexpr std::string_view REWARDED_POWER_UP_BUY = "ad_rewarded_powerup_buy";
    static constexpr std::string_view REWARDED_HEALTH_OFFER = "ad_rewarded_health_offer";
    static constexpr std::string_view REWARDED_PLAY_BONUS_LEVEL = "ad_rewarded_play_bonus_level";
    static constexpr std::string_view REWARDED_BUY_BONUS_BALLOON = "ad_rewarded_bonus_shop_buy";
    static constexpr std::string_view REWARDED_BOUGHT_ALL_BONUS_BALLOONS =
        "ad_rewarded_bonus_shop_bought_all";
    static constexpr std::string_view REWARDED_PLAY_ANOTHER_BONUS_LEVEL =
        "ad_rewarded_play_another_bonus_level";

    // Reported (critical analytics error event and error line) when a rewarded
    // advert is asked for without a placement; the request still goes on.
    static constexpr std::string_view kPlacementNotSet = "Ads placement is not set";

#ifdef CORVALE_DEVELOPMENT
    static constexpr bool kTestAdsAvailable = true;
#else
    static constexpr bool kTestAdsAvailable = false;
#endif

    // Rewarded ---------------------------------------------------------------
    // Remembers the placement and the answer (true in test mode, else the
    // SDK's availability for the placement) and returns the answer.
    static bool IsRewardedVideoReady(std::string_view placement);
    // Logs "Showing Reward: <placement>" and shows the advert; `onClosed` gets
    // whether the reward was earned (true at once in test mode, without the
    // SDK). An empty placement is reported first, then passed on.
    static void ShowRewardedVideo(std::string_view placement,
                                  std::function<void(bool earned)> onClosed);
    static const std::string& LastCheckedRewardedAdsPlacement() {
        return _lastCheckedPlacement;
    }
    static bool LastRewardedCheckResult() {
        return _lastRewardedCheckResult;
    }

    // Interstitial -----------------------------------------------------------
    // True in test mode, else the SDK's availability.
    static bool IsInterstitialReady(std::string_view placement);
    // Outside test mode, with one available: logs "Showing Interstitial:
    // <placement>" and shows it, `onClosed` running when it closes. Otherwise
    // `onClosed` (when given) runs at once, so a missing advert never blocks.
    static void ShowInterstitial(std::string_view placement, std::function<void()> onClosed);

    // Banner -----------------------------------------------------------------
    // Unless a banner is showing, asks the SDK to show one and marks it shown.
    static void ShowBanner();
    // Clears the mark and asks the SDK to hide the banner.
    static void HideBanner();
    static bool IsBannerShowing() {
        return _bannerShowing;
    }

    // Test adverts (the debug panel's switch) --------------------------------
    static bool ShowTestAds() {
        return kTestAdsAvailable && _showTestAds;
    }
    static void SetShowTestAds(bool enabled);

    // Back to the state of a fresh process.
    static void ResetForTests();

private:
    static inline std::string _lastCheckedPlacement;
    static inline bool _lastRewardedCheckResult = false;
    static inline bool _showTestAds = false;
    static inline bool _bannerShowing = false;
};

}  // namespace Corvale::Utilities

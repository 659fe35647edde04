/*
 * Routes advert requests to the publisher SDK or, in test mode, past it, and keeps the last
 * rewarded check and the banner mark in static members. IsRewardedVideoReady is the one request
 * that stores its placement and answer, so LastCheckedRewardedAdsPlacement() and
 * LastRewardedCheckResult() describe the latest check by any caller, and stay empty and false
 * until there has been one.
 */
#include "core/utilities/ads_controller.h"

#include "engine/log/log.h"
#include "engine/services/analytics.h"
#include "engine/services/publisher.h"

namespace Corvale::Utilities {

bool AdsController::IsRewardedVideoReady(std::string_view placement) {
    // The placement may be the remembered one itself (the retry spinner asks so).
    std::string remembered(placement);
    _lastCheckedPlacement = std::move(remembered);
    // Passes the member, not the argument: if the argument viewed the old remembered string, the
    // assignment above has ended that view.
    _lastRewardedCheckResult =
        ShowTestAds() || engine::Publisher().IsRewardedReady(_lastCheckedPlacement);
    return _lastRewardedCheckResult;
}

void AdsController::ShowRewardedVideo(std::string_view placement,
                                      std::function<void(bool earned)> onClosed) {
    if (placement.empty()) {
        engine::Analytics().ErrorEvent(engine::ErrorSeverity::Critical, kPlacementNotSet);
        engine::Log::Error("{}", kPlacementNotSet);
    }
    engine::Log::Info("Showing Reward: {}", placement);
    if (ShowTestAds()) {
        if (onClosed) onClosed(true);
        return;
    }
    engine::Publisher().ShowRewarded(placement, std::move(onClosed));
}

bool AdsController::IsInterstitialReady(std::string_view placement) {
    return ShowTestAds() || engine::Publisher().IsInterstitialReady(placement);
}

void AdsController::ShowInterstitial(std::string_view placement, std::function<void()> onClosed) {
    // Availability is asked again here, so callers need no check of their own. The callback is
    // moved only on the path that returns, which leaves it intact for the call at the end.
    if (!ShowTestAds() && engine::Publisher().IsInterstitialReady(placement)) {
        engine::Log::Info("Showing Interstitial: {}", placement);
        engine::Publisher().ShowInterstitial(placement, std::move(onClosed));
        return;
    }
    if (onClosed) onClosed();
}

void AdsController::ShowBanner() {
    if (_bannerShowing) return;
    engine::Publisher().ShowBanner();
    _bannerShowing = true;
}

void AdsController::HideBanner() {
    // There is no guard as in ShowBanner: the SDK is asked to hide even when the mark is already
    // clear.
    _bannerShowing = false;
    engine::Publisher().HideBanner();
}

void AdsController::SetShowTestAds(bool enabled) {
    if (!kTestAdsAvailable) {
        engine::Log::Warning("Test adverts are not available in this build");
        return;
    }
    _showTestAds = enabled;
}

void AdsController::ResetForTests() {
    _lastCheckedPlacement.clear();
    _lastRewardedCheckResult = false;
    _showTestAds = false;
    _bannerShowing = false;
}

}  // namespace Corvale::Utilities

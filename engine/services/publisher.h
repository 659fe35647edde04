#pragma once
// The publisher's services SDK as the game sees it: start-up, the remote game
// configuration, adverts by placement name, analytics reports, localized
// strings, the rating prompt and the build version. Publisher() reaches the
// current services' implementation (a simulator: engine/services/
// publisher_simulator.h). Every call is recorded in the services' call log.
//
// Answers that an SDK gives later (an advert closing, the rating prompt
// reporting) arrive through the callbacks on the services' real time, at the
// start of a frame (engine/services/services_driver.h), never inside the call
// that asked for them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/remote_config.h"
#include "engine/services/service_arg.h"

namespace engine {

// Where an item came from, for item events.
enum class ItemSource { Free, Advert, SoftCurrency };
std::string_view ItemSourceName(ItemSource source);

class PublisherService {
public:
    virtual ~PublisherService() = default;

    // Start-up: progress runs from 0 to 1, then the SDK reports itself ready.
    virtual bool IsInitialized() = 0;
    virtual float InitializationProgress() = 0;

    // The remote game configuration and its segment (test group) number.
    virtual RemoteGameConfig GameConfig() = 0;
    virtual int Segment() = 0;

    // Adverts. A placement's readiness and outcome are the SDK's answers.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady(std::string_view placement) = 0;
    virtual void ShowInterstitial(std::string_view placement, std::function<void()> onClosed) = 0;
    virtual bool IsRewardedReady(std::string_view placement) = 0;
    // `onClosed` gets whether the reward was earned.
    virtual void ShowRewarded(std::string_view placement,
                              std::function<void(bool earned)> onClosed) = 0;
    // A rewarded-advert button for the placement is on screen.
    virtual void ReportRewardedOffer(std::string_view placement) = 0;

    // Progress reports.
    virtual void LevelStarted(std::string_view tag, int level, int score,
                              std::string_view data) = 0;
    virtual void LevelCompleted(std::string_view tag, int level, int score, std::string_view extra,
                                int parameter1, std::string_view parameter2) = 0;
    virtual void LevelFailed(std::string_view tag, int level, int score, std::string_view extra,
                             int parameter1, std::string_view parameter2) = 0;
    virtual void TagEvent(std::string_view tag, int count, int index, std::string_view json,
                          std::string_view extra) = 0;
    virtual void CustomEvent(std::string_view name, std::vector<ServiceArg> args) = 0;
    virtual void ItemEvent(std::string_view item, int count, ItemSource source,
                           std::string_view customData) = 0;
    virtual void SoftCurrencyIncome(int amount, int previousBalance, std::string_view place) = 0;
    virtual void SoftCurrencyOutcome(int amount, int previousBalance, std::string_view place) = 0;

    // The text of `key` in the device's language with up to five parameters
    // filling "{0}" to "{4}"; an unknown key answers the key itself.
    virtual std::string LocalizedString(std::string_view key,
                                        const std::vector<std::string>& parameters) = 0;
    virtual std::string CurrentLanguage() = 0;

    // Asks for the rate-the-app prompt; `onDone` gets whether it was shown.
    virtual void ShowRatingPrompt(std::function<void(bool shown)> onDone) = 0;
    virtual std::string BuildVersion() = 0;
};

// The current services' publisher SDK. Calling it also lets the current world
// drive the services' real time (see engine/services/services.h).
PublisherService& Publisher();

}  // namespace engine

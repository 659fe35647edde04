#pragma once
// PublisherSimulator: the publisher SDK behind Publisher(), answering from its
// configuration, which tests and the program script (config() and Advert()
// may be changed at any time; the next call sees the change).
// - Start-up: progress = services' real time / initDelay (1 at once when the
//   delay is 0 or less); initialised once that time has passed.
// - Adverts: a placement answers by its script, else by the default script.
//   Ready when `ready` is set and `readyAfter` seconds of services' real time
//   have passed. A shown advert closes `duration` real seconds later (time
//   scale 0 does not hold it), a rewarded one earned as scripted at the show.
//   Showing an advert that is not ready, or while another is on screen, logs
//   a warning and closes it (unearned) at the next advance of real time.
// - Banner: shown or hidden, as last asked.
// - The rating prompt reports `ratingPromptShown` at the next advance.
// - Strings: StringTables in `stringsFolder` of content/, in `language`; an
//   unknown key answers the key's name and logs a warning line.
// Every call is recorded under "publisher" with its answer; an advert closing
// and the prompt reporting are recorded too ("RewardedClosed",
// "InterstitialClosed", "RatingPromptDone").
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/services/call_log.h"
#include "engine/services/publisher.h"
#include "engine/services/service_clock.h"
#include "engine/services/string_tables.h"

namespace engine::services {

struct AdvertScript {
    bool ready = true;
    double readyAfter = 0;  // services' real seconds before it is ready
    bool earned = true;     // a rewarded advert's outcome
    double duration = 1;    // real seconds from the show to the close callback
    bool operator==(const AdvertScript&) const = default;
};

struct PublisherConfig {
    double initDelay = 1;
    std::string buildVersion = "1.0.0";
    std::string language = "English";
    std::string stringsFolder = "strings";
    RemoteConfigData remote;
    AdvertScript defaultAdvert;
    std::map<std::string, AdvertScript, std::less<>> adverts;  // by placement
    bool ratingPromptShown = true;

    // Replaces `remote` with the file's (program option --remote-config);
    // nullopt, or the error text with `remote` left as it was.
    std::optional<std::string> LoadRemoteConfig(const std::filesystem::path& file) {
        return LoadRemoteConfigFile(file, remote);
    }
};

class PublisherSimulator final : public PublisherService {
public:
    static constexpr std::string_view kService = "publisher";

    PublisherSimulator(PublisherConfig config, ServiceClock& clock, CallLog& log);

    // Scripting.
    PublisherConfig& config() { return _config; }
    // The placement's own script, made from the default script on first use.
    AdvertScript& Advert(std::string_view placement);
    const AdvertScript& ScriptFor(std::string_view placement) const;

    // State for tests.
    bool IsBannerShowing() const { return _bannerShowing; }
    // The placement of the advert on screen; empty when none is.
    const std::string& ShowingAdvert() const { return _showing; }

    bool IsInitialized() override;
    float InitializationProgress() override;
    RemoteGameConfig GameConfig() override;
    int Segment() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialReady(std::string_view placement) override;
    void ShowInterstitial(std::string_view placement, std::function<void()> onClosed) override;
    bool IsRewardedReady(std::string_view placement) override;
    void ShowRewarded(std::string_view placement,
                      std::function<void(bool earned)> onClosed) override;
    void ReportRewardedOffer(std::string_view placement) override;
    void LevelStarted(std::string_view tag, int level, int score, std::string_view data) override;
    void LevelCompleted(std::string_view tag, int level, int score, std::string_view extra,
                        int parameter1, std::string_view parameter2) override;
    void LevelFailed(std::string_view tag, int level, int score, std::string_view extra,
                     int parameter1, std::string_view parameter2) override;
    void TagEvent(std::string_view tag, int count, int index, std::string_view json,
                  std::string_view extra) override;
    void CustomEvent(std::string_view name, std::vector<ServiceArg> args) override;
    void ItemEvent(std::string_view item, int count, ItemSource source,
                   std::string_view customData) override;
    void SoftCurrencyIncome(int amount, int previousBalance, std::string_view place) override;
    void SoftCurrencyOutcome(int amount, int previousBalance, std::string_view place) override;
    std::string LocalizedString(std::string_view key,
                                const std::vector<std::string>& parameters) override;
    std::string CurrentLanguage() override;
    void ShowRatingPrompt(std::function<void(bool shown)> onDone) override;
    std::string BuildVersion() override;

private:
    bool Ready(std::string_view placement) const;
    // Starts showing the placement when it can; false (with a warning) when
    // it is not ready or another advert is on screen.
    bool BeginShow(std::string_view kind, std::string_view placement);
    void Record(std::string_view name, std::vector<ServiceArg> args, ServiceArg result = {});

    PublisherConfig _config;
    ServiceClock& _clock;
    CallLog& _log;
    StringTables _strings;
    bool _bannerShowing = false;
    std::string _showing;
};

}  // namespace engine::services

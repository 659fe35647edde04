/*
 * Plays a publisher SDK from a configuration and a clock: start-up and advert readiness are worked
 * out from the clock on each call instead of being stored. Calls of the service interface are
 * written to the call log, queries together with their answer. Showing an advert goes through
 * BeginShow, which claims the single on-screen slot in _showing; a callback queued on the clock
 * later frees the slot, records the closing and tells the caller. The clock and the log are held
 * by reference and must outlive the simulator, and the simulator must still exist when a queued
 * callback runs.
 */
#include "engine/services/publisher_simulator.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

std::string_view ItemSourceName(ItemSource source) {
    switch (source) {
        case ItemSource::Free:
            return "Free";
        case ItemSource::Advert:
            return "Advert";
        case ItemSource::SoftCurrency:
            return "SoftCurrency";
    }
    // Reached only when the value is none of the enumerators, for example after a cast from an
    // integer.
    return "?";
}

}  // namespace engine

namespace engine::services {

PublisherSimulator::PublisherSimulator(PublisherConfig config, ServiceClock& clock, CallLog& log)
    : _config(std::move(config)), _clock(clock), _log(log) {}

// Creates the entry on a miss, copying the default script as it stands now. From then on the
// placement no longer follows changes to defaultAdvert. The reference stays valid while other
// placements are added, since map nodes do not move.
AdvertScript& PublisherSimulator::Advert(std::string_view placement) {
    auto it = _config.adverts.find(placement);
    if (it == _config.adverts.end()) {
        it = _config.adverts.emplace(std::string(placement), _config.defaultAdvert).first;
    }
    return it->second;
}

// Unlike Advert, a miss adds nothing: the placement keeps sharing the default script and sees
// later changes to it.
const AdvertScript& PublisherSimulator::ScriptFor(std::string_view placement) const {
    auto it = _config.adverts.find(placement);
    return it == _config.adverts.end() ? _config.defaultAdvert : it->second;
}

// The one way into the call log from this class, so that every entry carries the same service
// name.
void PublisherSimulator::Record(std::string_view name, std::vector<ServiceArg> args,
                                ServiceArg result) {
    _log.Record(kService, name, std::move(args), std::move(result));
}

// Start-up ------------------------------------------------------------------

bool PublisherSimulator::IsInitialized() {
    // Compared afresh on each call, so raising initDelay through config() can turn a true answer
    // back to false.
    const bool initialized = _clock.Reached(_config.initDelay);
    Record("IsInitialized", {}, initialized);
    return initialized;
}

float PublisherSimulator::InitializationProgress() {
    // Testing for a delay of 0 or less first keeps the division from a zero or negative divisor.
    // With initDelay 2 and the clock at 0.5 the answer is 0.25; once the delay is reached it is
    // exactly 1, however far the clock has run on.
    const double progress = _config.initDelay <= 0 || _clock.Reached(_config.initDelay)
                                ? 1.0
                                : _clock.Now() / _config.initDelay;
    Record("InitializationProgress", {}, static_cast<float>(progress));
    return static_cast<float>(progress);
}

// Remote configuration --------------------------------------------------------

RemoteGameConfig PublisherSimulator::GameConfig() {
    // The answer reads as the switches that are not 0.
    std::string set;
    // Builds the log text only; the caller gets the whole struct. With adsBefore 2 and showBanner
    // 1 the text is "adsBefore=2 showBanner=1", in the order of Fields().
    for (const auto& field : RemoteGameConfig::Fields()) {
        const int value = _config.remote.config.*field.member;
        if (value != 0) set += fmt::format("{}{}={}", set.empty() ? "" : " ", field.name, value);
    }
    Record("GameConfig", {}, set.empty() ? std::string("all 0") : set);
    return _config.remote.config;
}

int PublisherSimulator::Segment() {
    Record("Segment", {}, _config.remote.segment);
    return _config.remote.segment;
}

// Adverts -------------------------------------------------------------------

void PublisherSimulator::ShowBanner() {
    Record("ShowBanner", {});
    _bannerShowing = true;
}

void PublisherSimulator::HideBanner() {
    Record("HideBanner", {});
    _bannerShowing = false;
}

// Shared by the two readiness queries and BeginShow, so a show is judged by the same rule as the
// query before it. It records nothing itself, which keeps a show from logging a readiness query
// the game never made.
bool PublisherSimulator::Ready(std::string_view placement) const {
    const AdvertScript& script = ScriptFor(placement);
    return script.ready && _clock.Reached(script.readyAfter);
}

bool PublisherSimulator::BeginShow(std::string_view kind, std::string_view placement) {
    // Interstitials and rewarded adverts share the one slot, and asking again for the placement
    // already showing is refused too. This test comes before readiness, so the warning names the
    // advert in the way.
    if (!_showing.empty()) {
        Log::Warning(
            "Publisher: {} advert '{}' asked for while '{}' is on screen; it closes at once", kind,
            placement, _showing);
        return false;
    }
    if (!Ready(placement)) {
        Log::Warning("Publisher: {} advert '{}' is not ready; it closes at once", kind, placement);
        return false;
    }
    // Taken only on success. Whoever gets true must queue a callback that clears _showing, or
    // every later show would be refused.
    _showing = placement;
    return true;
}

bool PublisherSimulator::IsInterstitialReady(std::string_view placement) {
    const bool ready = Ready(placement);
    Record("IsInterstitialReady", {placement}, ready);
    return ready;
}

void PublisherSimulator::ShowInterstitial(std::string_view placement,
                                          std::function<void()> onClosed) {
    Record("ShowInterstitial", {placement});
    const bool shown = BeginShow("interstitial", placement);
    // The duration is read at the show, so changing the script while the advert is on screen does
    // not move its closing.
    const double delay = shown ? ScriptFor(placement).duration : 0;
    // A refused show is queued as well, with delay 0, so the caller gets its close callback either
    // way and never from inside this call. The placement is copied into a string because the view
    // may be gone by the time the callback runs.
    _clock.After(delay, fmt::format("Publisher: close callback of interstitial '{}'", placement),
                 [this, shown, placement = std::string(placement), onClosed = std::move(onClosed)] {
                     // A refused show must not clear the slot: it may belong to the other advert
                     // that is still on screen.
                     if (shown) _showing.clear();
                     Record("InterstitialClosed", {placement});
                     // Called last, with the slot already free and the closing logged, so that the
                     // game may show the next advert from inside its callback. An empty callback
                     // is allowed.
                     if (onClosed) onClosed();
                 });
}

bool PublisherSimulator::IsRewardedReady(std::string_view placement) {
    const bool ready = Ready(placement);
    Record("IsRewardedReady", {placement}, ready);
    return ready;
}

void PublisherSimulator::ShowRewarded(std::string_view placement,
                                      std::function<void(bool earned)> onClosed) {
    Record("ShowRewarded", {placement});
    const bool shown = BeginShow("rewarded", placement);
    const AdvertScript& script = ScriptFor(placement);
    // Fixed at the show, like the duration. A refused show is unearned even when the script says
    // earned.
    const bool earned = shown && script.earned;
    _clock.After(
        shown ? script.duration : 0,
        fmt::format("Publisher: close callback of rewarded '{}'", placement),
        [this, shown, earned, placement = std::string(placement), onClosed = std::move(onClosed)] {
            // The same order as for an interstitial: free the slot if this show took it, log the
            // closing with its outcome, then tell the game.
            if (shown) _showing.clear();
            Record("RewardedClosed", {placement, earned});
            if (onClosed) onClosed(earned);
        });
}

void PublisherSimulator::ReportRewardedOffer(std::string_view placement) {
    Record("ReportRewardedOffer", {placement});
}

// Progress reports --------------------------------------------------------------

void PublisherSimulator::LevelStarted(std::string_view tag, int level, int score,
                                      std::string_view data) {
    Record("LevelStarted", {tag, level, score, data});
}

void PublisherSimulator::LevelCompleted(std::string_view tag, int level, int score,
                                        std::string_view extra, int parameter1,
                                        std::string_view parameter2) {
    Record("LevelCompleted", {tag, level, score, extra, parameter1, parameter2});
}

void PublisherSimulator::LevelFailed(std::string_view tag, int level, int score,
                                     std::string_view extra, int parameter1,
                                     std::string_view parameter2) {
    Record("LevelFailed", {tag, level, score, extra, parameter1, parameter2});
}

void PublisherSimulator::TagEvent(std::string_view tag, int count, int index, std::string_view json,
                                  std::string_view extra) {
    Record("TagEvent", {tag, count, index, json, extra});
}

void PublisherSimulator::CustomEvent(std::string_view name, std::vector<ServiceArg> args) {
    // The event's name becomes the first logged argument: an event "jump" with the argument 3 is
    // recorded as "jump", 3.
    args.insert(args.begin(), ServiceArg(name));
    Record("CustomEvent", std::move(args));
}

void PublisherSimulator::ItemEvent(std::string_view item, int count, ItemSource source,
                                   std::string_view customData) {
    // The source is logged by name, as text, not as the enumerator's number.
    Record("ItemEvent", {item, count, ItemSourceName(source), customData});
}

void PublisherSimulator::SoftCurrencyIncome(int amount, int previousBalance,
                                            std::string_view place) {
    Record("SoftCurrencyIncome", {amount, previousBalance, place});
}

void PublisherSimulator::SoftCurrencyOutcome(int amount, int previousBalance,
                                             std::string_view place) {
    Record("SoftCurrencyOutcome", {amount, previousBalance, place});
}

// Strings -------------------------------------------------------------------

std::string PublisherSimulator::LocalizedString(std::string_view key,
                                                const std::vector<std::string>& parameters) {
    // The log gets the key and the raw parameters as arguments and the final text as the answer.
    std::vector<ServiceArg> args{key};
    for (const std::string& parameter : parameters) args.emplace_back(parameter);
    std::string text;
    // Folder and language are passed on each lookup, so a language changed through config() counts
    // from the next call.
    if (auto stored = _strings.Find(_config.stringsFolder, _config.language, key)) {
        text = FillParameters(*stored, parameters);
    } else {
        Log::Warning("Publisher: no localized string '{}' in {}", key,
                     StringTables::PathOf(_config.stringsFolder, _config.language));
        // The key is returned as it is; the parameters are not filled into it.
        text = std::string(key);
    }
    Record("LocalizedString", std::move(args), text);
    return text;
}

std::string PublisherSimulator::CurrentLanguage() {
    Record("CurrentLanguage", {}, _config.language);
    return _config.language;
}

// Other -----------------------------------------------------------------------

void PublisherSimulator::ShowRatingPrompt(std::function<void(bool shown)> onDone) {
    Record("ShowRatingPrompt", {});
    // Read when the prompt is asked for: changing ratingPromptShown before the callback runs does
    // not alter this answer.
    const bool shown = _config.ratingPromptShown;
    _clock.After(0, "Publisher: rating prompt callback", [this, shown, onDone = std::move(onDone)] {
        Record("RatingPromptDone", {shown});
        if (onDone) onDone(shown);
    });
}

std::string PublisherSimulator::BuildVersion() {
    Record("BuildVersion", {}, _config.buildVersion);
    return _config.buildVersion;
}

}  // namespace engine::services

/*
 * Connects the ads provider to the mediation SDK through `maxManager`. InitAds starts the SDK, and
 * its initialised report sets up the ad formats, reads the interstitial pattern and hooks
 * connection changes. An interstitial must pass a countdown of skips and an earliest time, and
 * both restart after an interstitial is displayed or a video pays its reward. Display and hide
 * reports go to the base class, which queues the changes to game time, while the callbacks of
 * callers run directly inside the SDK's reports.
 */
#include "game/services/AdsProviderMax.h"

#include "engine/runtime/Log.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/InternetChecker.h"
#include "game/services/MaxManager.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "sdk/Attribution.h"
#include "sdk/ads/AdMediation.h"

#include <charconv>

namespace Orvex {
namespace {

using sdk::AdMediation;

// Gives an empty text when there is no remote config service, so callers treat that like a value
// they cannot use.
std::string Remote(const std::string& key) {
    BaseRemoteConfigProvider* remote = ServiceProvider::RemoteConfig();
    return remote != nullptr ? remote->GetParameter(key) : std::string();
}

// Only the exact text "0" forbids banners and interstitials; an absent or different value allows
// them.
bool BannerAndInterDisallowed() {
    return Remote("allow_bannerinter") == "0";
}

void SendEvent(const std::string& name) {
    if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEvent(name);
}

// Accepts a whole number with spaces around it and a leading plus: " +5 " gives 5, while "5s",
// "1.5" and an empty text give none.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars does not accept a plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, which from_chars would otherwise leave unread
    // while reporting success.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void AdsProviderMax::SetAdUnitsId(const std::string& banner, const std::string& inter, const std::string& rv,
                                  int fr) {
    if (maxManager != nullptr) maxManager->SetAdUnits(banner, inter, rv, fr);
}

void AdsProviderMax::InitAds() {
    // Subscribed before InitializeSdk, so the initialised report cannot arrive before there is a
    // handler for it.
    _subscriptions.push_back(AdMediation::OnSdkInitializedEvent().Scoped(this, &AdsProviderMax::OnAdsInited));
    // The earliest time starts at the present moment, so no minimum delay applies before the first
    // interstitial; only the skips hold it back.
    interstital_time = engine::DateTime::UtcNow();
    engine::Log::Warning("started Inin OnAdsInitialized start", this);
    AdMediation::SetSdkKey(_settings.SdkKey());
    AdMediation::InitializeSdk();
    // Set without waiting for the SDK's report, so Update begins polling readiness and running
    // queued actions at once.
    _isInitialized = true;
    engine::Log::Error("ADs INITED", this);
}

void AdsProviderMax::OnAdsInited() {
    InitBanner();
    InitInter();
    InitRewardedVideo();
    ParseInterPattern(Remote(GlobalConstants::RemoteConfigInterstitialPattern));
    // Hooked after the formats are set up, because the handler asks for a new interstitial and
    // initialises the banner again.
    _subscriptions.push_back(InternetChecker::InternetAvailabilityChanged.Scoped(
        this, &AdsProvider::OnInternetAvailabilityChanged));
    _isInitialized = true;
}

void AdsProviderMax::InitInter() {
    // Leaves before subscribing, so when interstitials are forbidden at this point their display
    // and hide reports are not handled and no unit is initialised.
    if (BannerAndInterDisallowed()) return;
    sdk::FullscreenAdEvents& events = AdMediation::Interstitial();
    _subscriptions.push_back(
        events.OnAdDisplayedEvent.Scoped(this, &AdsProviderMax::OnInterstitialDisplayedEvent));
    _subscriptions.push_back(events.OnAdHiddenEvent.Scoped(this, &AdsProviderMax::OnInterstitialHiddenEvent));
    if (maxManager != nullptr) maxManager->InitializeInterstitialAds();
}

void AdsProviderMax::InitRewardedVideo() {
    sdk::RewardedAdEvents& events = AdMediation::Rewarded();
    _subscriptions.push_back(
        events.OnAdReceivedRewardEvent.Scoped(this, &AdsProviderMax::OnRewardedAdReceivedRewardEvent));
    _subscriptions.push_back(events.OnAdHiddenEvent.Scoped(this, &AdsProviderMax::OnRewardedAdHiddenEvent));
    _subscriptions.push_back(
        events.OnAdDisplayedEvent.Scoped(this, &AdsProviderMax::OnRewardedAdDisplayedEvent));
    _subscriptions.push_back(events.OnAdClickedEvent.Scoped(this, &AdsProviderMax::OnRewardedAdClickedEvent));
    _subscriptions.push_back(
        events.OnAdDisplayFailedEvent.Scoped(this, &AdsProviderMax::OnRewardedAdDisplayFailedEvent));
    if (maxManager != nullptr) maxManager->InitializeRewardedAds();
}

// With "3;2" and a stored count of 1, 3 - 1 = 2 skips remain; with a count of 3, none remain; with
// a count of 5 the first stage is over and the second number, 2, applies.
void AdsProviderMax::ParseInterPattern(const std::string& pattern) {
    std::vector<int> numbers;
    std::string_view rest = pattern;
    while (true) {
        const std::size_t split = rest.find(';');
        if (std::optional<int> number = ParseInt(rest.substr(0, split))) {
            numbers.push_back(*number);
        } else {
            engine::Log::Error("Was not able to parse InterstitialPattern value", this);
        }
        // Must come before the prefix is removed: npos + 1 wraps to 0, nothing would be removed
        // and the loop would not end.
        if (split == std::string_view::npos) break;
        rest.remove_prefix(split + 1);
    }
    // `_frequencies` is replaced only by a list of two or more numbers, which keeps the [0] and
    // [1] accesses here and in RestartPacing valid. Numbers after the second are stored but not
    // used.
    if (numbers.size() >= 2) {
        _frequencies = std::move(numbers);
        const int gameCount = StorageModule::GetValue<int>("gameCount", 0);
        _interSkipsLeft = _frequencies[0] < gameCount ? _frequencies[1] : _frequencies[0] - gameCount;
    }
    engine::Log::Info(
        engine::Log::Format("<color=yellow> pattern </color> {0} and {1}", _frequencies[0], _frequencies[1]),
        this);
}

bool AdsProviderMax::ShowInter(std::function<void()> callback) {
    onInterClosed = std::move(callback);
    // Read again at each request, so a remote value that changes during the session takes effect
    // here.
    if (BannerAndInterDisallowed()) return false;
    // Zero and negative counts both pass, so the countdown may run below 0 while no interstitial
    // is shown.
    if (_interSkipsLeft > 0) {
        engine::Log::Info(
            engine::Log::Format("<color=yellow>amount to next inter {0} </color>", _interSkipsLeft), this);
        return false;
    }
    // The time test is separate from the skips: an interstitial needs both the countdown used up
    // and the delay passed.
    if (engine::DateTime::UtcNow() < interstital_time) {
        engine::Log::Info("Interstitial is not ready", this);
        return false;
    }
    engine::Log::Info("Interstitial is ready", this);
    if (!_isInitialized || !InternetChecker::InternetAvailable()) return false;
    SendEvent("interstitial_requested_to_be_shown");
    if (maxManager != nullptr) maxManager->ShowInterstitial();
    return true;
}

void AdsProviderMax::IncreaseInterstitalPattern() {
    --_interSkipsLeft;
    engine::Log::Info(engine::Log::Format("<color=yellow>_interSkipsLeft {0}</color>", _interSkipsLeft),
                      this);
}

// Only stores the callback and asks for the video; the answer comes later from the reward, hidden
// or display-failed report. A second request replaces a callback that has not been answered.
void AdsProviderMax::ShowRV(const std::string&, RVCallback onClosed, const std::string&, std::optional<int>) {
    RVCallaback = std::move(onClosed);
    if (maxManager != nullptr) maxManager->ShowRv();
}

bool AdsProviderMax::IsRVProfitableThenInter() const {
    return maxManager == nullptr || maxManager->IsRvProfitableThenInterstitial();
}

// Also called by the base class whenever the connection returns, so both switches are checked
// again each time.
void AdsProviderMax::InitBanner() {
    if (_settings.BannerDisabled() || BannerAndInterDisallowed()) return;
    if (maxManager != nullptr) maxManager->InitializeBannerAds();
}

void AdsProviderMax::ShowBanner() {
    if (maxManager != nullptr) maxManager->ShowBanner();
}

void AdsProviderMax::HideBanner() {
    if (maxManager != nullptr) maxManager->CloseBanner();
}

void AdsProviderMax::RequestInterstitialAd() {
    if (maxManager != nullptr) maxManager->LoadInterstitial();
}

// The base Update polls this each frame and raises RVAvailabilityChanged from the result. The unit
// id is read from the manager at each call, so a change of unit is followed at once.
bool AdsProviderMax::RewardedVideoReady() const {
    return maxManager != nullptr && AdMediation::IsRewardedAdReady(maxManager->current_rewardedAdUnitId);
}

bool AdsProviderMax::InterstitialReady() const {
    return maxManager != nullptr &&
           AdMediation::IsInterstitialReady(maxManager->current_interstitialAdUnitId);
}

// If the remote delay is "30" and the pattern is 0;2, the next interstitial needs 30 seconds to
// pass and two calls of IncreaseInterstitalPattern, which bring the count from 2 to 0.
void AdsProviderMax::RestartPacing() {
    const std::string delay = Remote(GlobalConstants::RemoteConfigMinInterDelay);
    std::optional<int> seconds = ParseInt(delay);
    if (!seconds) {
        // A served value that cannot be read keeps the built-in pacing, not none at all.
        seconds =
            ParseInt(RemoteConfigSettings().Find(GlobalConstants::RemoteConfigMinInterDelay).value_or(""));
        engine::Log::Error(engine::Log::Format("_minInterDelay \"{0}\" is not a whole number of seconds; the "
                                               "built-in {1} s apply",
                                               delay, seconds.value_or(0)),
                           this);
    }
    // If the built-in value cannot be read either, the delay is 0 and only the skips pace the ads.
    interstital_time = engine::DateTime::UtcNow().AddSeconds(seconds.value_or(0));
    _frequenciesIndex = 1;
    _interSkipsLeft = _frequencies[1];
}

void AdsProviderMax::OnInterstitialDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo&) {
    OnAdsOpened(adUnitId);
    // Restarted at display and not at close, so the time the interstitial stays open counts
    // towards the minimum delay.
    RestartPacing();
    SendEvent("interstitial_shown");
    sdk::Attribution::TrackEvent(GlobalConstants::Adjust::InterstitialEventToken);
}

void AdsProviderMax::OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::AdInfo&) {
    // This only queues the close, so the callback below runs before game time restarts and while
    // AdIsOpen still reports true.
    OnAdsClosed(adUnitId);
    // Kept after it runs: a later interstitial that closes runs it again unless ShowInter replaced it.
    if (onInterClosed) onInterClosed();
}

void AdsProviderMax::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::AdReward&,
                                                     const sdk::AdInfo&) {
    // Cleared before it runs, so a callback that asks for another video keeps its new one.
    if (std::function<void(bool)> callback = std::exchange(RVCallaback, nullptr)) callback(true);
    // A rewarded video pushes the next interstitial back too, but only once its reward is earned;
    // one closed early leaves the pacing as it was.
    RestartPacing();
    OnAdsClosed(adUnitId);
    SendEvent("rewarded_video_shown");
    sdk::Attribution::TrackEvent(GlobalConstants::Adjust::RvEventToken);
}

void AdsProviderMax::OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::AdInfo&) {
    OnAdsClosed(adUnitId);
    // A callback still stored here means no reward report answered it, so the video closed without
    // one. After a reward the slot has been emptied, and the same callback is not run a second
    // time.
    if (std::function<void(bool)> callback = std::exchange(RVCallaback, nullptr)) callback(false);
}

void AdsProviderMax::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo&) {
    OnAdsOpened(adUnitId);
}

void AdsProviderMax::OnRewardedAdDisplayFailedEvent(const std::string&, const sdk::AdErrorInfo&,
                                                    const sdk::AdInfo&) {
    // No hidden report follows a video that never opened: without this answer a revive would wait
    // for it forever with the claw stopped.
    if (std::function<void(bool)> callback = std::exchange(RVCallaback, nullptr)) callback(false);
}

void AdsProviderMax::OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::AdInfo&) {
    engine::Log::Info(engine::Log::Format("OnRewardedAdClickedEvent {0}", adUnitId), this);
}

}  // namespace Orvex

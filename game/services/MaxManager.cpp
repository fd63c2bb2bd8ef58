/*
 * Runs the ad formats through the mediation SDK. Call SetAdUnits first, because the Initialize
 * methods use the current units at once. For rewarded videos and interstitials the SDK's events
 * then drive a loop: a loaded ad's info is kept, the ad is shown on request, and closing it lowers
 * the format's counter and loads the next one. A counter at 0 makes the next load move to the
 * other unit. Banners have no such loop: paid impressions lower their counter, and the switch
 * waits for the next ShowBanner.
 */
#include "game/services/MaxManager.h"

#include "engine/runtime/Log.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "sdk/Attribution.h"
#include "sdk/BackendAnalytics.h"
#include "sdk/ads/AdMediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace {

using sdk::AdMediation;

// Gives an empty string when no remote configuration provider is registered.
std::string Remote(const std::string& key) {
    BaseRemoteConfigProvider* remote = ServiceProvider::RemoteConfig();
    return remote != nullptr ? remote->GetParameter(key) : std::string();
}

}  // namespace

void MaxManager::SetAdUnits(const std::string& banner, const std::string& inter, const std::string& rv,
                            int frequency) {
    current_bannerAdUnitId = bannerAdUnitId = banner;
    current_interstitialAdUnitId = interstitialAdUnitId = inter;
    current_rewardedAdUnitId = rewardedAdUnitId = rv;
    // Read once, here: values that remote configuration receives later are not picked up until
    // SetAdUnits runs again.
    bannerAdUnitId_2 = Remote("bannerAndroidMax_2");
    interstitialAdUnitId_2 = Remote("interAndroidMax_2");
    rewardedAdUnitId_2 = Remote("rvAndroidMax_2");
    // All three formats start with a full count, so each shows `frequency` ads on its first unit.
    nextAdUnitFrequency = countToChangeAdUnit_RV = countToChangeAdUnit_Int = countToChangeAdUnit_Banner =
        frequency;
}

void MaxManager::InitializeRewardedAds() {
    // A second set of handlers would lower the counter twice per closed ad and load twice, so a
    // repeated call only loads.
    if (_rewardedSubscriptions.empty()) {
        sdk::RewardedAdEvents& events = AdMediation::Rewarded();
        _rewardedSubscriptions.push_back(
            events.OnAdLoadedEvent.Scoped(this, &MaxManager::OnRewardedAdLoadedEvent));
        _rewardedSubscriptions.push_back(
            events.OnAdLoadFailedEvent.Scoped(this, &MaxManager::OnRewardedAdLoadFailedEvent));
        _rewardedSubscriptions.push_back(
            events.OnAdDisplayFailedEvent.Scoped(this, &MaxManager::OnRewardedAdDisplayFailedEvent));
        _rewardedSubscriptions.push_back(
            events.OnAdHiddenEvent.Scoped(this, &MaxManager::OnRewardedAdHiddenEvent));
        _rewardedSubscriptions.push_back(
            events.OnAdRevenuePaidEvent.Scoped(this, &MaxManager::OnRewardedAdRevenuePaidEvent));
    }
    // Comes after the subscriptions, so the result of this first load reaches the handlers.
    LoadRewardedAd();
}

void MaxManager::InitializeInterstitialAds() {
    if (_interstitialSubscriptions.empty()) {
        sdk::FullscreenAdEvents& events = AdMediation::Interstitial();
        _interstitialSubscriptions.push_back(
            events.OnAdLoadedEvent.Scoped(this, &MaxManager::OnInterstitialLoadedEvent));
        _interstitialSubscriptions.push_back(
            events.OnAdLoadFailedEvent.Scoped(this, &MaxManager::OnInterstitialLoadFailedEvent));
        _interstitialSubscriptions.push_back(
            events.OnAdDisplayFailedEvent.Scoped(this, &MaxManager::OnInterstitialDisplayFailedEvent));
        _interstitialSubscriptions.push_back(
            events.OnAdHiddenEvent.Scoped(this, &MaxManager::OnInterstitialHiddenEvent));
        _interstitialSubscriptions.push_back(
            events.OnAdRevenuePaidEvent.Scoped(this, &MaxManager::OnInterstitialRevenuePaidEvent));
    }
    // As with rewarded videos, loading waits until the handlers are in place.
    LoadInterstitial();
}

void MaxManager::InitializeBannerAds() {
    CreateBanner();
    // The banner is built again whenever the internet comes back; one set of handlers is enough.
    if (_bannerSubscriptions.empty()) {
        _bannerSubscriptions.push_back(
            AdMediation::Banner().OnAdRevenuePaidEvent.Scoped(this, &MaxManager::OnBannerAdRevenuePaidEvent));
    }
    // May replace the banner just created, if its counter is already at 0.
    ShowBanner();
}

void MaxManager::CreateBanner() {
    AdMediation::CreateBanner(current_bannerAdUnitId, AdMediation::BannerPosition::BottomCenter);
    // Alpha 0 makes the background fully transparent.
    AdMediation::SetBannerBackgroundColor(current_bannerAdUnitId, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    AdMediation::SetBannerExtraParameter(current_bannerAdUnitId, "adaptive_banner", "true");
}

void MaxManager::ShowBanner() {
    if (countToChangeAdUnit_Banner == 0) {
        // Must come before the switch, which overwrites the id of the banner to hide.
        AdMediation::HideBanner(current_bannerAdUnitId);
        SwitchIfDue(countToChangeAdUnit_Banner, current_bannerAdUnitId, bannerAdUnitId, bannerAdUnitId_2);
        CreateBanner();
    }
    AdMediation::ShowBanner(current_bannerAdUnitId);
}

void MaxManager::CloseBanner() {
    AdMediation::HideBanner(current_bannerAdUnitId);
}

void MaxManager::ShowRv() {
    engine::Log::Error("ADs ShowRv", this);
    // Does not ask for a load: the load, failure and close events keep that going.
    if (!AdMediation::IsRewardedAdReady(current_rewardedAdUnitId)) return;
    AdMediation::ShowRewardedAd(current_rewardedAdUnitId);
    engine::Log::Error("ADs ShowRewardedAd", this);
}

void MaxManager::ShowInterstitial() {
    if (AdMediation::IsInterstitialReady(current_interstitialAdUnitId)) {
        AdMediation::ShowInterstitial(current_interstitialAdUnitId);
    }
}

void MaxManager::LoadRewardedAd() {
    SwitchIfDue(countToChangeAdUnit_RV, current_rewardedAdUnitId, rewardedAdUnitId, rewardedAdUnitId_2);
    AdMediation::LoadRewardedAd(current_rewardedAdUnitId);
}

void MaxManager::LoadInterstitial() {
    SwitchIfDue(countToChangeAdUnit_Int, current_interstitialAdUnitId, interstitialAdUnitId,
                interstitialAdUnitId_2);
    AdMediation::LoadInterstitial(current_interstitialAdUnitId);
}

// Refers to the last load, even if that ad has been shown since.
double MaxManager::RVAdRevenue() const {
    return rvAdinfo ? rvAdinfo->revenue : 0.0;
}

bool MaxManager::IsRvProfitableThenInterstitial() const {
    // Equal revenue gives false, so a tie goes to the interstitial.
    if (rvAdinfo && interdinfo) return rvAdinfo->revenue > interdinfo->revenue;
    return true;
}

float MaxManager::RetryDelay(int failures) {
    // The first failure gives 2 s, the third 8 s, and from the sixth on it stays at 64 s.
    return std::pow(2.0f, static_cast<float>(std::min(6, failures)));
}

// Works on one format's counter and current unit, passed by reference. With a frequency of 2, the
// first close leaves 1 and the unit stays; the second leaves 0, so the next load swaps the unit
// and sets the counter back to 2. A current unit that matches neither id is kept, but the counter
// is refilled all the same.
void MaxManager::SwitchIfDue(int& counter, std::string& current, const std::string& first,
                             const std::string& second) const {
    if (counter != 0) return;
    if (current == first)
        current = second;
    else if (current == second)
        current = first;
    // Refilling at once keeps a retry after a failed load from swapping the unit back.
    counter = nextAdUnitFrequency;
}

// `load` names the format's load method. It reads the current unit only after the wait, so a
// change made meanwhile counts.
engine::Routine MaxManager::LoadAfter(float seconds, void (MaxManager::*load)()) {
    // Game time: a retry waits while an open ad has stopped the game.
    co_await engine::WaitForSeconds(seconds);
    (this->*load)();
}

void MaxManager::ReportRevenue(const std::string& adUnitId, const sdk::AdInfo& paid) const {
    // Prefers what the SDK holds for the unit; the info that came with the event is the fallback.
    // Both reports below use the same choice, so their amounts agree.
    const sdk::AdInfo info = AdMediation::GetAdInfo(adUnitId).value_or(paid);
    sdk::Attribution::TrackAdRevenue({.source = sdk::Attribution::kSourceMaxMediation,
                                      .revenue = info.revenue,
                                      .currency = kCurrency,
                                      .adRevenueNetwork = info.networkName,
                                      .adRevenueUnit = info.adUnitIdentifier,
                                      .adRevenuePlacement = info.placement});
    engine::Log::Info("Adjust : OnAdRevenuePaidEvent", this);
    // Straight to the back end: the analytics provider would hold it back while offline.
    sdk::BackendAnalytics::LogEvent("ad_impression", {{"ad_platform", kPlatformName},
                                                      {"ad_source", info.networkName},
                                                      {"ad_unit_name", info.adUnitIdentifier},
                                                      {"ad_format", info.adFormat},
                                                      {"value", info.revenue},
                                                      {"currency", kCurrency}});
}

void MaxManager::OnRewardedAdLoadedEvent(const std::string&, const sdk::AdInfo& adInfo) {
    rvAdinfo = adInfo;
    engine::Log::Info(fmt::format("OnRewardedAdLoad {}", adInfo.revenue), this);
    // The next failure starts again with the 2 s delay.
    retryAttempt = 0;
}

void MaxManager::OnRewardedAdLoadFailedEvent(const std::string&, const sdk::AdErrorInfo& errorInfo) {
    engine::Log::Info(
        fmt::format("OnRewardedAdLoadFailedEvent : {0} /// {1}", errorInfo.code, errorInfo.message), this);
    // Raised before the delay is worked out, so the first retry waits 2^1 s, not 2^0.
    ++retryAttempt;
    StartRoutine(LoadAfter(RetryDelay(retryAttempt), &MaxManager::LoadRewardedAd));
}

void MaxManager::OnRewardedAdDisplayFailedEvent(const std::string&, const sdk::AdErrorInfo& errorInfo,
                                                const sdk::AdInfo&) {
    // The counter stays as it is, because an ad that failed to display does not count as shown.
    LoadRewardedAd();
    engine::Log::Info(
        fmt::format("OnRewardedAdFailedToDisplayEvent : {0} {1}", errorInfo.code, errorInfo.message), this);
}

void MaxManager::OnRewardedAdHiddenEvent(const std::string&, const sdk::AdInfo&) {
    // Must come before the load, which tests the counter; the other way round, the switch would
    // come one ad late.
    --countToChangeAdUnit_RV;
    LoadRewardedAd();
}

void MaxManager::OnRewardedAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& adInfo) {
    ReportRevenue(current_rewardedAdUnitId, adInfo);
}

void MaxManager::OnInterstitialLoadedEvent(const std::string&, const sdk::AdInfo& adInfo) {
    // Kept for the comparison with rewarded revenue in IsRvProfitableThenInterstitial.
    interdinfo = adInfo;
    retryAttemptInter = 0;
}

void MaxManager::OnInterstitialLoadFailedEvent(const std::string&, const sdk::AdErrorInfo&) {
    // Counted apart from rewarded failures, so trouble in one format does not slow the other.
    ++retryAttemptInter;
    StartRoutine(LoadAfter(RetryDelay(retryAttemptInter), &MaxManager::LoadInterstitial));
}

void MaxManager::OnInterstitialDisplayFailedEvent(const std::string&, const sdk::AdErrorInfo&,
                                                  const sdk::AdInfo&) {
    // Loads at once, without the retry delay, and leaves the counter alone.
    LoadInterstitial();
}

void MaxManager::OnInterstitialHiddenEvent(const std::string&, const sdk::AdInfo&) {
    // Lowered first for the same reason as with rewarded videos.
    --countToChangeAdUnit_Int;
    LoadInterstitial();
}

void MaxManager::OnInterstitialRevenuePaidEvent(const std::string&, const sdk::AdInfo& adInfo) {
    ReportRevenue(current_interstitialAdUnitId, adInfo);
}

void MaxManager::OnBannerAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& adInfo) {
    ReportRevenue(current_bannerAdUnitId, adInfo);
    // Only counts: the banner on screen stays until ShowBanner finds the counter at 0.
    --countToChangeAdUnit_Banner;
}

}  // namespace Orvex

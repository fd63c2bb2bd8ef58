#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "sdk/ads/AdErrorInfo.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdReward.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// Owns the mediation SDK's ad units: loads rewarded videos and interstitials and loads them again
// after every close, retrying failed loads after 2^min(6, failures) seconds of game time; switches
// each format between two unit sets after `nextAdUnitFrequency` shown ads; keeps the banner;
// remembers what the last loaded ads pay and reports every paid impression to analytics and
// attribution.
class MaxManager : public engine::Component {
public:
    // The mediation vendor as analytics names it ("ad_platform").
    static constexpr const char* kPlatformName = "MaxMediation";
    static constexpr const char* kCurrency = "USD";

    std::string current_bannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
    std::string current_interstitialAdUnitId = "YOUR_AD_UNIT_ID";
    std::string current_rewardedAdUnitId = "YOUR_AD_UNIT_ID";
    std::string bannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
    std::string interstitialAdUnitId = "YOUR_AD_UNIT_ID";
    std::string rewardedAdUnitId = "YOUR_AD_UNIT_ID";
    std::string bannerAdUnitId_2 = "YOUR_BANNER_AD_UNIT_ID";
    std::string interstitialAdUnitId_2 = "YOUR_AD_UNIT_ID";
    std::string rewardedAdUnitId_2 = "YOUR_AD_UNIT_ID";
    int nextAdUnitFrequency = 2;     // shown ads of one format before that format switches sets
    int countToChangeAdUnit_RV = 2;  // shown ads left before the next switch, per format
    int countToChangeAdUnit_Int = 2;
    int countToChangeAdUnit_Banner = 2;
    std::optional<sdk::AdInfo> rvAdinfo;    // last loaded rewarded video
    std::optional<sdk::AdInfo> interdinfo;  // last loaded interstitial
    int retryAttempt = 0;                   // consecutive rewarded load failures
    int retryAttemptInter = 0;              // consecutive interstitial load failures

    // First set and current units = the arguments; second set from remote configuration.
    void SetAdUnits(const std::string& banner, const std::string& inter, const std::string& rv,
                    int frequency);
    // Subscribe to the format's notifications (once), then load.
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    // Creates the banner at the bottom centre, subscribes to it (once) and shows it.
    void InitializeBannerAds();
    // Switches the banner's unit when due, then shows the current banner.
    void ShowBanner();
    void CloseBanner();
    // Shows the ready rewarded video / interstitial of the current unit; nothing when none is ready.
    void ShowRv();
    void ShowInterstitial();
    // Switches the format's unit when due, then asks the SDK to load for the current unit.
    void LoadRewardedAd();
    void LoadInterstitial();
    // USD the last loaded rewarded video pays; 0 when none has loaded.
    double RVAdRevenue() const;
    // True when the last loaded rewarded video pays more than the last loaded interstitial, and
    // when either is unknown.
    bool IsRvProfitableThenInterstitial() const;

    // Seconds of game time before the load after `failures` consecutive failures: 2^min(6, failures).
    static float RetryDelay(int failures);

private:
    void SwitchIfDue(int& counter, std::string& current, const std::string& first,
                     const std::string& second) const;
    void CreateBanner();
    engine::Routine LoadAfter(float seconds, void (MaxManager::*load)());
    void ReportRevenue(const std::string& adUnitId, const sdk::AdInfo& paid) const;

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const sdk::AdErrorInfo& errorInfo);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const sdk::AdErrorInfo& errorInfo,
                                        const sdk::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const sdk::AdErrorInfo& errorInfo);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const sdk::AdErrorInfo& errorInfo,
                                          const sdk::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);

    std::vector<engine::Subscription> _rewardedSubscriptions;
    std::vector<engine::Subscription> _interstitialSubscriptions;
    std::vector<engine::Subscription> _bannerSubscriptions;
};

}  // namespace Orvex

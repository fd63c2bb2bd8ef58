#pragma once

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Subscription.h"
#include "game/services/AdsProvider.h"
#include "game/services/AdsSettings.h"
#include "sdk/ads/AdErrorInfo.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdReward.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex {

class MaxManager;

// The ads provider on the ad mediation SDK. Paces interstitials with a per-session pattern (skip
// `_frequencies[0]` sessions at first, then `_frequencies[1]` after every ad) and a minimum delay
// after every ad; answers every shown rewarded video exactly once, true at its reward or false
// when it closes without one or fails to display.
class AdsProviderMax : public AdsProvider {
public:
    // Scene data: the SDK's unit manager, a sibling component.
    MaxManager* maxManager = nullptr;
    // The onClosed callback of the rewarded video asked for last; cleared once it has answered.
    std::function<void(bool)> RVCallaback;
    // Earliest moment (the game's clock) the next interstitial may show.
    engine::DateTime interstital_time;

    void SetSettings(AdsSettings settings) { _settings = std::move(settings); }
    const AdsSettings& Settings() const { return _settings; }

    void SetAdUnitsId(const std::string& banner, const std::string& inter, const std::string& rv,
                      int fr) override;
    // True when an interstitial was asked for.
    bool ShowInter(std::function<void()> callback) override;
    void IncreaseInterstitalPattern() override;
    void ShowRV(const std::string& placement, RVCallback onClosed, const std::string& rewardType = {},
                std::optional<int> rewardAmount = std::nullopt) override;
    bool IsRVProfitableThenInter() const override;
    void InitBanner() override;
    void ShowBanner() override;
    void HideBanner() override;

    // Reads "a;b" into the pattern and the skips left for the stored "gameCount"; unparsable parts
    // are logged and skipped, fewer than two numbers leave both as they were.
    void ParseInterPattern(const std::string& pattern);
    // The pattern: sessions before the first interstitial, then between interstitials.
    const std::vector<int>& Frequencies() const { return _frequencies; }
    // Sessions still to start before an interstitial may show; may go below 0.
    int InterSkipsLeft() const { return _interSkipsLeft; }

protected:
    void InitAds() override;
    void RequestInterstitialAd() override;
    bool RewardedVideoReady() const override;
    bool InterstitialReady() const override;

private:
    void OnAdsInited();
    void InitInter();
    void InitRewardedVideo();
    // After any ad: the minimum delay starts and the session count restarts.
    void RestartPacing();

    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::AdReward& reward,
                                         const sdk::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const sdk::AdErrorInfo& error,
                                        const sdk::AdInfo& adInfo);

    AdsSettings _settings;
    std::vector<int> _frequencies{0, 2};
    int _frequenciesIndex = 0;
    int _interSkipsLeft = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Orvex

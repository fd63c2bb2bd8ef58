#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Subscription.h"

#include <functional>
#include <optional>
#include <queue>
#include <string>

namespace Orvex {

// The game-facing advertising service. Without a mediation adapter it starts with no ad units, so
// no rewarded video or interstitial is ever available and a requested one closes with no reward.
// Game-state changes from SDK reports run from the action queue, one per frame.
class AdsProvider : public engine::Component {
public:
    using RVCallback = std::function<void(bool rewardReceived)>;

    // Fired when RVAvailable changes between two frames.
    engine::Event<bool> RVAvailabilityChanged;
    engine::Event<> AdsOpened;
    engine::Event<> AdsClosed;
    // Callback of the interstitial being shown.
    std::function<void()> onInterClosed;

    bool IsInitialized() const { return _isInitialized; }
    // An advertisement has opened (and stopped game time) and not yet closed.
    bool AdIsOpen() const { return _adIsOpen; }
    // Initialised, internet available and a rewarded video ready.
    bool RVAvailable() const;
    // Initialised, internet available and an interstitial ready.
    bool InterAvailable() const;
    // `onClosed(rewardReceived)` runs from the action queue once the video has closed; with none
    // ready, on the next frame with false.
    virtual void ShowRV(const std::string& placement, RVCallback onClosed, const std::string& rewardType = {},
                        std::optional<int> rewardAmount = std::nullopt);
    // False when no interstitial was shown; `callback` then never runs.
    virtual bool ShowInter(std::function<void()> callback);
    // Counts the interstitial pattern down at every score-screen show.
    virtual void IncreaseInterstitalPattern() {}
    // True when the last loaded rewarded video pays more than the last loaded interstitial, or
    // either is unknown.
    virtual bool IsRVProfitableThenInter() const { return true; }
    virtual void SetAdUnitsId(const std::string& banner, const std::string& inter, const std::string& rv,
                              int fr);
    void Init() { InitAds(); }
    void OptInPersonalizedAds() {}
    void OptOutPersonalizedAds() {}
    virtual void InitBanner() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    void AddToActionQueue(std::function<bool()> action) { _actionQueue.push(std::move(action)); }

    // Adapter hooks.
    void OnAdsOpened(const std::string& adUnit);
    void OnAdsClosed(const std::string& adUnit);
    void OnInternetAvailabilityChanged(bool available);

    void Update() override;

protected:
    // Starts the mediation SDK; this base has none and is ready at once, with no units.
    virtual void InitAds() { _isInitialized = true; }
    virtual void RequestInterstitialAd() {}
    virtual void RequestRewardedVideo() {}
    // Readiness the mediation SDK reports for the current units; none without an adapter.
    virtual bool RewardedVideoReady() const { return false; }
    virtual bool InterstitialReady() const { return false; }

    bool _isInitialized = false;
    bool _rvIsReady = false;

private:
    std::queue<std::function<bool()>> _actionQueue;
    bool _previousRVAvailable = false;
    float _timeScaleWhenAdsOpened = 1.0f;
    bool _adIsOpen = false;
};

}  // namespace Orvex

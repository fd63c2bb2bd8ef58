/*
 * Supplies the advertising behaviour shared by adapters: availability checks, the open and closed
 * state with its effect on game time, and a queue of deferred actions. Reports from an adapter
 * push actions, and Update runs them in order, one per call. Nothing is polled or run until
 * `_isInitialized` is set, and queued actions wait until then.
 */
#include "game/services/AdsProvider.h"

#include "engine/runtime/Time.h"
#include "game/services/InternetChecker.h"

namespace Orvex {

bool AdsProvider::RVAvailable() const {
    return _isInitialized && InternetChecker::InternetAvailable() && _rvIsReady;
}

bool AdsProvider::InterAvailable() const {
    return _isInitialized && InternetChecker::InternetAvailable() && InterstitialReady();
}

void AdsProvider::ShowRV(const std::string&, RVCallback onClosed, const std::string&, std::optional<int>) {
    if (!onClosed) return;
    // Answered from the queue rather than inside the call, so the caller has returned before its
    // callback runs.
    AddToActionQueue([onClosed = std::move(onClosed)] {
        onClosed(false);
        return true;
    });
}

bool AdsProvider::ShowInter(std::function<void()>) {
    return false;
}

void AdsProvider::SetAdUnitsId(const std::string&, const std::string&, const std::string&, int) {}

void AdsProvider::OnAdsOpened(const std::string&) {
    AddToActionQueue([this] {
        _timeScaleWhenAdsOpened = engine::Time::TimeScale();
        _adIsOpen = true;
        engine::Time::SetTimeScale(0.0f);
        AdsOpened.Invoke();
        return true;
    });
}

void AdsProvider::OnAdsClosed(const std::string&) {
    AddToActionQueue([this] {
        _adIsOpen = false;
        engine::Time::SetTimeScale(1.0f);
        AdsClosed.Invoke();
        return true;
    });
}

// Acts only when the connection comes back, asking again for ads that could not load offline.
void AdsProvider::OnInternetAvailabilityChanged(bool available) {
    if (!available || !_isInitialized) return;
    RequestInterstitialAd();
    RequestRewardedVideo();
    InitBanner();
}

void AdsProvider::Update() {
    if (!_isInitialized) return;
    _rvIsReady = RewardedVideoReady();
    const bool available = RVAvailable();
    // Compares with the last reported value, so listeners hear changes only and not every frame.
    if (available != _previousRVAvailable) {
        _previousRVAvailable = available;
        RVAvailabilityChanged.Invoke(available);
    }
    if (_actionQueue.empty()) return;
    // Taken out of the queue before it runs, so an action may queue another; that one waits for a
    // later frame.
    std::function<bool()> action = std::move(_actionQueue.front());
    _actionQueue.pop();
    action();
}

}  // namespace Orvex

#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdScenario.h"
#include "sdk/ads/BannerAdEvents.h"
#include "sdk/ads/RewardedAdEvents.h"

#include <optional>
#include <string>

namespace sdk {

// The ad mediation SDK: rewarded videos, interstitials and banners per ad unit id, their revenue
// and a debugging screen. The stand-in answers from its scenario with a Random stream of its own
// (deterministic under --seed); its latencies and ad lengths run on real time, because the game
// stops its own time while an ad is open. Every notification arrives on the main thread, never
// inside the call that caused it. Main thread only.
class AdMediation {
public:
    enum class BannerPosition { TopCenter, BottomCenter };

    static void SetSdkKey(const std::string& sdkKey);
    // Starts the SDK; OnSdkInitializedEvent fires at the next frame's start. Later calls do nothing.
    static void InitializeSdk();
    static bool IsInitialized();
    static engine::Event<>& OnSdkInitializedEvent();

    static RewardedAdEvents& Rewarded();
    static FullscreenAdEvents& Interstitial();
    static BannerAdEvents& Banner();

    // Asks for an ad; loaded or load failed follows after the unit's latency (always failed without
    // a network route). A unit that is loading or holds a ready ad ignores the request.
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    // Opens the ready ad full screen: displayed and revenue paid, then (played to its end) the reward,
    // then hidden once it closes. Without a ready ad, or while another ad is open: display failed.
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});
    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {});

    // Creates (or re-creates) a banner for the unit and starts loading it; hidden until ShowBanner.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value);
    // A shown banner that has loaded pays an impression now and at every refresh.
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static bool IsBannerShowing(const std::string& adUnitId);

    // The ad last loaded or shown on the unit; none before its first fill.
    static std::optional<AdInfo> GetAdInfo(const std::string& adUnitId);
    // Opens the debugging screen: the SDK's state, every unit's state and its last fill.
    static void ShowMediationDebugger();

    // Stand-in settings. The scenario applies to loads requested from now on.
    static void SetScenario(AdScenario scenario);
    static const AdScenario& Scenario();
    // true (default, headless): an ad closes by itself once it has played; false (a window): it waits
    // for its close button.
    static void SetCloseAtEnd(bool closeAtEnd);
    // Load requests the unit has received since the start (or the last Reset).
    static int LoadRequestCount(const std::string& adUnitId);
    // True while a full-screen ad is open.
    static bool IsShowingAd();
    // Not initialised, default scenario, no units, no subscribers, no ad open (tests, a new run).
    static void Reset();
};

}  // namespace sdk

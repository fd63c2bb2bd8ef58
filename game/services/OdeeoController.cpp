/*
 * Runs the audio-ad slot from SDK start to the wait between ads. Initialize subscribes to the
 * SDK's completion signal and starts the SDK; that signal leads to CreateAd, which styles a unit
 * and hooks up its events. ShowAd later plays this unit if IsValidated agrees. Showing, closing
 * and rewarding each set nextOdeoAdsTime, which IsValidated compares with the clock. That time
 * lives in memory only, while the mark for the first ad shown is kept in PlayerPrefs.
 */
#include "game/services/OdeeoController.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/RemoteValue.h"
#include "game/services/ServiceProvider.h"
#include "platform/PlayerPrefs.h"
#include "sdk/Attribution.h"
#include "sdk/AudioAds.h"

namespace Zentrik {
namespace {

using Orvex::GlobalConstants;

// Gives nullopt when no provider is registered, so callers handle a missing provider and an
// unusable value in the same way.
std::optional<int> RemoteInt(const char* key) {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    if (remote == nullptr) return std::nullopt;
    return Orvex::RemoteValue::ToInt(key, remote->GetParameter(key));
}

void Send(const std::string& name, const Orvex::Payload* payload = nullptr) {
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent(name, payload);
}

}  // namespace

void OdeeoController::Initialize() {
    sdk::AudioAds::SetCustomAttribute("AdjustID", sdk::Attribution::DeviceId());
    // Subscribed before the SDK is started, so a completion signal raised during the Initialize
    // call is not missed.
    _initialized =
        sdk::AudioAds::InitializationFinished().Scoped(this, &OdeeoController::OnInitializationFinished);
    sdk::AudioAds::Initialize(ApiKey);
    sdk::AudioAds::SetLogLevel(sdk::AudioAds::LogLevel::Debug);
    sdk::AudioAds::RequestTrackingAuthorization();
}

void OdeeoController::OnInitializationFinished() {
    engine::Log::Info("OdeeoController: OnInitializationFinished", this);
    CreateAd();
}

void OdeeoController::CreateAd() {
    // The old unit's subscriptions go first: if closing it raises Closed, PostponeNextAd must not
    // run for an ad that is merely being replaced.
    _adUnitEvents.clear();
    if (adUnit) adUnit->Close();
    adUnit = std::make_unique<sdk::AudioAdUnit>(adType);
    adUnit->LinkLogoToAnchor(adUnitAnchor != nullptr ? adUnitAnchor->Path() : std::string());
    adUnit->SetColors(visualizationMainColor, visualizationBackgroundColor);
    adUnit->SetProgressBarColor(adUnitProgressBarColor);
    adUnit->SetActionButton(bBehavior, actionBtnDelayShowTime);
    _adUnitEvents.push_back(adUnit->AvailabilityChanged().Scoped([this](bool available) {
        engine::Log::Info(engine::Log::Format("OdeeoController: availability changed: {0}", available), this);
    }));
    _adUnitEvents.push_back(
        adUnit->Shown().Scoped([this] { engine::Log::Info("OdeeoController: shown", this); }));
    _adUnitEvents.push_back(
        adUnit->Clicked().Scoped([this] { engine::Log::Info("OdeeoController: clicked", this); }));
    _adUnitEvents.push_back(
        adUnit->Impression().Scoped([this] { engine::Log::Info("OdeeoController: impression", this); }));
    // Closing restarts the wait that ShowAd began, so the delay counts from the end of the ad.
    // With 60 seconds, an ad shown at 12:00:00 and closed at 12:00:30 blocks the next until
    // 12:01:30.
    _adUnitEvents.push_back(adUnit->Closed().Scoped([this] { PostponeNextAd(); }));
    _adUnitEvents.push_back(adUnit->Reward().Scoped([this](float) {
        PostponeNextAd();
        sdk::Attribution::TrackEvent(AttributionRewardToken);
    }));
}

bool OdeeoController::IsValidated() const {
    const std::optional<int> allow = RemoteInt(GlobalConstants::Allow_odo_ad);
    const std::optional<int> toysAbove = RemoteInt(GlobalConstants::Toys_above);
    const std::optional<int> depthAbove = RemoteInt(GlobalConstants::Depth_above);
    // All three values must be readable, and the switch must be exactly 1. The built-in default is
    // 0, so ads stay off until the service turns them on.
    if (!allow || !toysAbove || !depthAbove || *allow != 1) return false;
    // With the default threshold of 65, a stored level of 64 passes (64 + 1 = 65) and 63 is
    // refused.
    if (platform::PlayerPrefs::GetInt("FishCountUpgrade", 1) + 1 < *toysAbove) return false;
    // With the default threshold of 250, level 24 passes (24 * 10 + 10 = 250) and level 23, giving
    // 240, is refused.
    if (platform::PlayerPrefs::GetInt("DepthUpgrade", 1) * 10 + 10 < *depthAbove) return false;
    if (engine::DateTime::UtcNow() < nextOdeoAdsTime) return false;
    engine::Log::Error("<color=green>IsValidated </color>", this);
    return true;
}

void OdeeoController::ShowAd() {
    if (!adUnit || !IsValidated()) return;
    // Read before Show, so no ad plays when the wait that must follow it is unknown.
    const std::optional<int> delay = RemoteInt(GlobalConstants::Odo_ad_delay);
    if (!delay) return;
    adUnit->Show();
    Send(GlobalConstants::Odo_ad_shown);
    nextOdeoAdsTime = engine::DateTime::UtcNow().AddSeconds(*delay);
    if (platform::PlayerPrefs::GetInt(FirstOdeoShownKey, 0) != 0) return;
    const int depth = platform::PlayerPrefs::GetInt("DepthUpgrade", 1);
    platform::PlayerPrefs::SetInt(FirstOdeoShownKey, 1);
    const Orvex::Payload payload{{"depth_id", std::to_string(depth)}};
    Send(GlobalConstants::First_odo_shown, &payload);
}

// If the delay cannot be read at this point, the time set by ShowAd stays in force.
void OdeeoController::PostponeNextAd() {
    if (const std::optional<int> delay = RemoteInt(GlobalConstants::Odo_ad_delay)) {
        nextOdeoAdsTime = engine::DateTime::UtcNow().AddSeconds(*delay);
    }
}

void OdeeoController::OnApplicationPause(bool paused) {
    sdk::AudioAds::OnApplicationPause(paused);
}

}  // namespace Zentrik

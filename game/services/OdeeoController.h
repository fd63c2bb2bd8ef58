#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Subscription.h"
#include "sdk/AudioAdUnit.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace Zentrik {

// The audio-advertisement slot: starts the audio-ad SDK when created, prepares one ad unit once the
// SDK is ready and plays it at a session start, only for advanced players, only when remote
// configuration allows it and never twice within the configured delay.
class OdeeoController : public engine::Component {
public:
    static constexpr const char* FirstOdeoShownKey = "first_odeo_shown_key";
    static constexpr const char* AttributionRewardToken = "f4bs3e";

    std::string ApiKey = "67efc2f9-1624-a894-0f1f-836f99eee369";
    engine::GameObject* adUnitAnchor = nullptr;  // where the logo sits; scene data
    sdk::AudioAdUnit::Type adType = sdk::AudioAdUnit::Type::AudioLogoAd;
    sdk::AudioAdUnit::Color visualizationMainColor{1, 1, 1, 1};
    sdk::AudioAdUnit::Color visualizationBackgroundColor{0, 1, 0, 1};
    sdk::AudioAdUnit::Color adUnitProgressBarColor{1, 1, 1, 1};
    sdk::AudioAdUnit::ActionButton bBehavior = sdk::AudioAdUnit::ActionButton::Mute;
    float actionBtnDelayShowTime = 5.0f;  // seconds before the action button appears

    void Awake() override { Initialize(); }
    void Initialize();
    // Plays the prepared ad when allowed; called at every session start.
    void ShowAd();
    // Whether an audio ad may play now. A malformed remote value is logged and refuses.
    bool IsValidated() const;
    // Replaces the prepared ad unit with a new one.
    void CreateAd();
    bool HasAdUnit() const { return adUnit != nullptr; }
    // Earliest moment of the next audio ad (UTC).
    engine::DateTime NextOdeoAdsTime() const { return nextOdeoAdsTime; }

    void OnApplicationPause(bool paused) override;

private:
    void OnInitializationFinished();
    void PostponeNextAd();

    std::unique_ptr<sdk::AudioAdUnit> adUnit;
    engine::DateTime nextOdeoAdsTime = engine::DateTime::MinValue();
    engine::Subscription _initialized;
    std::vector<engine::Subscription> _adUnitEvents;
};

}  // namespace Zentrik

#pragma once

#include "engine/runtime/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Orvex {

// Rewarded videos and interstitials for the screens.
class AdsProvider : public engine::Component {
public:
    // Initialised, online and a rewarded video is ready.
    bool RVAvailable() const;
    // Initialised, online and an interstitial is ready.
    bool InterAvailable() const;
    // Shows a rewarded video; `onClosed(rewardReceived)` reports the reward.
    void ShowRV(const std::string& placement, std::function<void(bool)> onClosed, const std::string& rewardType = "",
                std::optional<int> rewardAmount = std::nullopt);
    // Tries to show an interstitial; `callback` runs after it has closed. False when none was shown.
    bool ShowInter(std::function<void()> callback);
    // True when the loaded rewarded video pays more than the loaded interstitial, or either is missing.
    bool IsRVProfitableThenInter() const;
    // Counts the interstitial pattern on; every score-screen show.
    void IncreaseInterstitalPattern();
};

}  // namespace Orvex

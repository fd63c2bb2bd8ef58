#pragma once

#include "sdk/ads/AdReward.h"
#include "sdk/ads/FullscreenAdEvents.h"

namespace sdk {

// Rewarded units: the full-screen notifications and the reward, sent before the ad is hidden.
struct RewardedAdEvents : FullscreenAdEvents {
    engine::Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
};

}  // namespace sdk

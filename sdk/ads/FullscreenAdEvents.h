#pragma once

#include "engine/runtime/Event.h"
#include "sdk/ads/AdErrorInfo.h"
#include "sdk/ads/AdInfo.h"

#include <string>

namespace sdk {

// Notifications of interstitial and rewarded units; the first argument is the ad unit id. Main thread.
struct FullscreenAdEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

}  // namespace sdk

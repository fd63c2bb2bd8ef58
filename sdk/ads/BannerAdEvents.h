#pragma once

#include "engine/runtime/Event.h"
#include "sdk/ads/AdErrorInfo.h"
#include "sdk/ads/AdInfo.h"

#include <string>

namespace sdk {

// Notifications of banner units; the first argument is the ad unit id. Main thread.
struct BannerAdEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdExpandedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdCollapsedEvent;
};

}  // namespace sdk

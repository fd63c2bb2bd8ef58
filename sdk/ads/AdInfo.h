#pragma once

#include <string>

namespace sdk {

// What the mediation SDK knows about one loaded or shown ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "REWARDED", "INTER" or "BANNER"
    std::string networkName;  // the ad network that filled the request
    std::string placement;    // given to the show call; empty for banners and unnamed shows
    double revenue = 0.0;     // USD paid for this impression
};

}  // namespace sdk

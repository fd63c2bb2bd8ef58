#pragma once

#include <functional>
#include <string>

namespace sdk {

// The attribution SDK: events by token, recorded under the sink "attribution" with "token".
class Attribution {
public:
    static void TrackEvent(const std::string& token);
    // While off (the player refused consent), events and ad revenue are dropped. On by default.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // One paid ad impression, recorded as the event "ad_revenue" with these fields.
    struct AdRevenue {
        std::string source;  // the mediation SDK that paid, e.g. kSourceMaxMediation
        double revenue = 0.0;
        std::string currency;  // "USD"
        std::string adRevenueNetwork;
        std::string adRevenueUnit;
        std::string adRevenuePlacement;
    };
    static constexpr const char* kSourceMaxMediation = "max_mediation_sdk";
    static void TrackAdRevenue(const AdRevenue& adRevenue);
    // This install's device identifier: 32 lower-case hexadecimal digits drawn from --seed, the same
    // for the whole run. Call after the seed is set.
    static std::string DeviceId();
    // Asks for the device's advertising identifier (a UUID drawn from --seed, the same for the whole
    // run); `onId` receives it on the main thread at the next frame's start.
    static void RequestAdvertisingId(std::function<void(const std::string&)> onId);
};

}  // namespace sdk

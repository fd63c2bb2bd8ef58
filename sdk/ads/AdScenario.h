#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// One ad network of the stand-in's auction and what it pays per impression, in USD.
struct AdNetwork {
    std::string name;
    float weight = 1.0f;  // share of the fills it wins, relative to the other networks; > 0
    double rewarded = 0.0;
    double interstitial = 0.0;
    double banner = 0.0;
};

// How one ad unit answers its load and show requests.
struct AdUnitBehaviour {
    float fillRate = 1.0f;     // 0..1: chance that a load which does not fail is filled
    float loadLatency = 1.0f;  // seconds of real time from a load request to its answer; >= 0
    int loadFailures = 0;      // the unit's first N load requests fail with a load error
    int displayFailures = 0;   // the unit's first N shows fail to display
};

// The ad mediation stand-in's world: fill, latency, revenue per network, ad length and failures.
// JSON form (every key optional; the defaults make every unit fill 1 s after a request and a
// rewarded video last 5 s and pay):
//   {"fill_rate": 1, "load_latency": 1, "load_failures": 0, "display_failures": 0,
//    "rewarded_length": 5, "interstitial_length": 5, "banner_refresh": 30,
//    "networks": [{"name": "...", "weight": 1, "rewarded": 0.02, "interstitial": 0.01, "banner": 0.0005}],
//    "units": {"<ad unit id>": {"fill_rate": 0.5, "load_latency": 2, "load_failures": 3, "display_failures":
//    1}}}
struct AdScenario {
    AdUnitBehaviour defaults;                             // every unit not named in `units`
    std::map<std::string, AdUnitBehaviour> units;         // by ad unit id; unnamed keys take `defaults`
    float rewardedLength = 5.0f;                          // seconds of real time a rewarded video plays; > 0
    float interstitialLength = 5.0f;                      // seconds of real time an interstitial plays; > 0
    float bannerRefresh = 30.0f;                          // seconds of real time between banner reloads; > 0
    std::vector<AdNetwork> networks = DefaultNetworks();  // never empty

    const AdUnitBehaviour& For(const std::string& adUnitId) const;

    static std::vector<AdNetwork> DefaultNetworks();
    // Parses the JSON form; none with `error` set to what is wrong (a key, a type or a range).
    static std::optional<AdScenario> FromJson(const nlohmann::json& json, std::string* error);
    // Reads and parses a file; none with `error` naming the problem.
    static std::optional<AdScenario> Load(const std::filesystem::path& path, std::string* error);
};

}  // namespace sdk

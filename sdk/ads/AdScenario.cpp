/*
 * Turns a JSON file into the AdScenario that drives the simulated ads, and answers which behaviour
 * applies to a unit. Load reads and parses the text, FromJson hands the result to Parse, and the
 * small readers below it check each value's type and range. These readers throw on the first
 * problem, and FromJson turns that into an empty result with a message, so a scenario is accepted
 * whole or not at all. The limits also protect the code that uses the scenario, which relies on a
 * non-empty network list and positive weights.
 */
#include "sdk/ads/AdScenario.h"

#include <fmt/format.h>

#include "platform/JsonValues.h"
#include "platform/PosixFileSystem.h"

#include <set>
#include <stdexcept>

namespace sdk {
namespace {

// A scenario is a few hundred bytes; anything this long is not one.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// Thrown inside the parser only; FromJson turns it into the error text.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Rejects keys outside the given set, so that a misspelt key is reported instead of silently
// leaving its default in place. `where` names the spot in the error text.
void RequireObject(const nlohmann::json& json, const std::string& where, const std::set<std::string>& keys) {
    if (!json.is_object()) throw ScenarioError(fmt::format("{} must be a JSON object", where));
    for (const auto& [key, value] : json.items()) {
        if (!keys.contains(key)) throw ScenarioError(fmt::format("{}: unknown key \"{}\"", where, key));
    }
}

// A missing key gives the fallback, which is not range checked; a present one must be a number
// within the bounds, both included.
double Number(const nlohmann::json& json, const std::string& key, double fallback, double min, double max,
              const std::string& where) {
    if (!json.contains(key)) return fallback;
    const nlohmann::json& value = json.at(key);
    if (!value.is_number()) throw ScenarioError(fmt::format("{}: \"{}\" must be a number", where, key));
    const double number = value.get<double>();
    if (number < min || number > max) {
        throw ScenarioError(
            fmt::format("{}: \"{}\" is {} but must be between {} and {}", where, key, number, min, max));
    }
    return number;
}

// Accepts only JSON integers, so 2 passes and 2.0 does not. An unsigned value too large for long
// long turns negative in the conversion and is refused by the first comparison. The upper limit
// keeps the final conversion to int in range.
int Count(const nlohmann::json& json, const std::string& key, int fallback, const std::string& where) {
    if (!json.contains(key)) return fallback;
    const nlohmann::json& value = json.at(key);
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1'000'000) {
        throw ScenarioError(fmt::format("{}: \"{}\" must be a whole number from 0 to 1000000", where, key));
    }
    return value.get<int>();
}

// One hour, the upper limit for latency, ad lengths and banner refresh alike.
constexpr double kMaxSeconds = 3600.0;
constexpr double kMaxRevenue = 1000.0;

// Keys that are absent take their value from `base`, so a unit needs to list only what differs. If
// the top level sets load_latency to 2 and fill_rate to 0.5, a unit with only fill_rate 1 gets
// latency 2 and fill rate 1. Allowed keys are checked by the caller, as they differ between the
// top level and a unit.
AdUnitBehaviour ParseBehaviour(const nlohmann::json& json, const AdUnitBehaviour& base,
                               const std::string& where) {
    AdUnitBehaviour behaviour;
    behaviour.fillRate = static_cast<float>(Number(json, "fill_rate", base.fillRate, 0.0, 1.0, where));
    behaviour.loadLatency =
        static_cast<float>(Number(json, "load_latency", base.loadLatency, 0.0, kMaxSeconds, where));
    behaviour.loadFailures = Count(json, "load_failures", base.loadFailures, where);
    behaviour.displayFailures = Count(json, "display_failures", base.displayFailures, where);
    return behaviour;
}

AdNetwork ParseNetwork(const nlohmann::json& json, const std::string& where) {
    RequireObject(json, where, {"name", "weight", "rewarded", "interstitial", "banner"});
    AdNetwork network;
    // The order matters: the key must exist and hold a string before its text may be read.
    if (!json.contains("name") || !json.at("name").is_string() ||
        json.at("name").get<std::string>().empty()) {
        throw ScenarioError(fmt::format("{}: \"name\" must be a non-empty text", where));
    }
    network.name = json.at("name").get<std::string>();
    // The lower bound keeps each weight above zero, so the total that Fill draws against is
    // positive. A network left without revenue keys pays 0 for those formats.
    network.weight = static_cast<float>(Number(json, "weight", 1.0, 0.001, 1'000'000.0, where));
    network.rewarded = Number(json, "rewarded", 0.0, 0.0, kMaxRevenue, where);
    network.interstitial = Number(json, "interstitial", 0.0, 0.0, kMaxRevenue, where);
    network.banner = Number(json, "banner", 0.0, 0.0, kMaxRevenue, where);
    return network;
}

AdScenario Parse(const nlohmann::json& json) {
    const std::string where = "ads scenario";
    RequireObject(json, where,
                  {"fill_rate", "load_latency", "load_failures", "display_failures", "rewarded_length",
                   "interstitial_length", "banner_refresh", "networks", "units"});
    AdScenario scenario;
    // Must come before the units are read, since they fall back to these values.
    scenario.defaults = ParseBehaviour(json, scenario.defaults, where);
    scenario.rewardedLength =
        static_cast<float>(Number(json, "rewarded_length", 5.0, 0.1, kMaxSeconds, where));
    scenario.interstitialLength =
        static_cast<float>(Number(json, "interstitial_length", 5.0, 0.1, kMaxSeconds, where));
    // At least one second, because a banner reloads for as long as it exists; with zero latency
    // and zero refresh it would load again without pause.
    scenario.bannerRefresh =
        static_cast<float>(Number(json, "banner_refresh", 30.0, 1.0, kMaxSeconds, where));
    if (json.contains("networks")) {
        const nlohmann::json& networks = json.at("networks");
        // An empty list is an error rather than a scenario without ads, since Fill takes the last
        // network without checking. To get no fills, fill_rate can be 0.
        if (!networks.is_array() || networks.empty()) {
            throw ScenarioError(where + ": \"networks\" must be a non-empty array");
        }
        // A new scenario starts with the default networks; a list in the file replaces them
        // instead of adding to them.
        scenario.networks.clear();
        for (std::size_t i = 0; i < networks.size(); ++i) {
            scenario.networks.push_back(ParseNetwork(networks[i], fmt::format("{}: networks[{}]", where, i)));
        }
    }
    if (json.contains("units")) {
        const nlohmann::json& units = json.at("units");
        if (!units.is_object()) throw ScenarioError(where + ": \"units\" must be a JSON object");
        for (const auto& [id, unit] : units.items()) {
            const std::string unitWhere = fmt::format("{}: units.{}", where, id);
            RequireObject(unit, unitWhere,
                          {"fill_rate", "load_latency", "load_failures", "display_failures"});
            scenario.units[id] = ParseBehaviour(unit, scenario.defaults, unitWhere);
        }
    }
    return scenario;
}

}  // namespace

// Returns a reference into this scenario, so it must not be kept past a change to the scenario.
const AdUnitBehaviour& AdScenario::For(const std::string& adUnitId) const {
    auto found = units.find(adUnitId);
    return found != units.end() ? found->second : defaults;
}

// Of the weights 3 + 2 + 1 = 6, only Lumen Exchange with 2 pays more than 0.01 for a rewarded ad,
// which gives 2/6. Changing a weight or a rewarded revenue here can shift that share.
std::vector<AdNetwork> AdScenario::DefaultNetworks() {
    // Rewarded revenues on both sides of the game's special-offer cost (0.01), so that ordinary play
    // meets the special offer about one finish in three and the other offers the rest of the time.
    return {
        {.name = "Orbit Ads", .weight = 3.0f, .rewarded = 0.008, .interstitial = 0.009, .banner = 0.0004},
        {.name = "Lumen Exchange",
         .weight = 2.0f,
         .rewarded = 0.024,
         .interstitial = 0.012,
         .banner = 0.0005},
        {.name = "Kestrel Media", .weight = 1.0f, .rewarded = 0.006, .interstitial = 0.015, .banner = 0.0003},
    };
}

// Catches std::exception, so errors thrown by the JSON library end up as text as well as the
// parser's own. `error` may be null and is left untouched on success.
std::optional<AdScenario> AdScenario::FromJson(const nlohmann::json& json, std::string* error) {
    try {
        return Parse(json);
    } catch (const std::exception& problem) {
        if (error != nullptr) *error = problem.what();
        return std::nullopt;
    }
}

// Fails at the first of three stages: reading, JSON syntax, then content. The first two name the
// path in their message; content errors come from FromJson and name the key or value instead.
std::optional<AdScenario> AdScenario::Load(const std::filesystem::path& path, std::string* error) {
    std::string text;
    if (platform::FileStatus read = platform::PosixFileSystem::Instance().Read(path, text, kMaxFileBytes);
        !read) {
        if (error != nullptr) *error = fmt::format("cannot read '{}' ({})", path.string(), read.message);
        return std::nullopt;
    }
    nlohmann::json json;
    if (std::string problem; !platform::ParseJson(text, json, problem)) {
        if (error != nullptr) *error = fmt::format("'{}' is not valid JSON ({})", path.string(), problem);
        return std::nullopt;
    }
    return FromJson(json, error);
}

}  // namespace sdk

#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// How a simulated player plays, read from a profile (JSON). The defaults are the "profile" of
// content/assets/simulation.json; a profile file names only the fields it changes. Hours are UTC.
struct PlayerProfile {
    double sessionsPerDay = 0.0;     // visits on an ordinary day (at least one on the first)
    int sessionsSpread = 0;          // a day has up to this many visits more or fewer
    double dayStartsAt = 0.0;        // hour of the day from which visits start (0 to 24)
    double dayEndsAt = 0.0;          // hour by which the last visit has started (after dayStartsAt)
    double minutesPerSession = 0.0;  // minutes of play a visit (> 0)
    double minutesSpread = 0.0;      // a visit lasts up to this many minutes more or less
    double watchRate = 0.0;          // chance a video offer is taken (0 to 1)
    bool saveForUpgrades = false;    // "upgrades": "greedy" buys the cheapest it can, "save" saves in turn
    double giftRate = 0.0;           // chance the gift is opened when offered (0 to 1)
    double dailyBonusRate = 0.0;     // chance the daily bonus is collected when offered (0 to 1)

    // `json`'s fields over `defaults`. On a wrong field: nullopt, and `error` names the field and why.
    static std::optional<PlayerProfile> FromJson(const nlohmann::json& json, const PlayerProfile& defaults,
                                                 std::string& error);
    // The profile file `path` over `defaults`; nullopt and `error` when it cannot be read or is wrong.
    static std::optional<PlayerProfile> Load(const std::filesystem::path& path, const PlayerProfile& defaults,
                                             std::string& error);
    // The profile as JSON, every field written.
    nlohmann::json ToJson() const;
};

}  // namespace app

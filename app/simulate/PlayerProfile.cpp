/*
 * Reads a player's habits from JSON over a set of defaults, and writes them back. The table
 * kFields ties each numeric key to its range and to the member that stores it, so reading,
 * checking and writing share one list; "upgrades", a choice between two words, is handled apart.
 * Load parses a file and hands it to FromJson, which passes each key to ReadKey. The readers
 * return an empty string for success and a message otherwise, and the first message ends the
 * reading.
 */
#include "app/simulate/PlayerProfile.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string_view>

namespace app {
namespace {

using nlohmann::json;

// One field of the profile: its key and how it is checked and stored.
struct Field {
    std::string_view key;
    double min;
    double max;
    // A row sets one of these two pointers; a set `whole` selects the integer path, both in
    // ReadField and in ToJson.
    double PlayerProfile::* number = nullptr;
    int PlayerProfile::* whole = nullptr;
};

// A numeric field added here is read, range-checked and written without further code.
constexpr std::array<Field, 9> kFields{{
    {"sessionsPerDay", 0.0, 48.0, &PlayerProfile::sessionsPerDay},
    {"sessionsSpread", 0.0, 48.0, nullptr, &PlayerProfile::sessionsSpread},
    {"dayStartsAt", 0.0, 24.0, &PlayerProfile::dayStartsAt},
    {"dayEndsAt", 0.0, 24.0, &PlayerProfile::dayEndsAt},
    {"minutesPerSession", 0.1, 720.0, &PlayerProfile::minutesPerSession},
    {"minutesSpread", 0.0, 720.0, &PlayerProfile::minutesSpread},
    {"watchRate", 0.0, 1.0, &PlayerProfile::watchRate},
    {"giftRate", 0.0, 1.0, &PlayerProfile::giftRate},
    {"dailyBonusRate", 0.0, 1.0, &PlayerProfile::dailyBonusRate},
}};
constexpr std::string_view kUpgradesKey = "upgrades";

std::string ReadField(const Field& field, const json& value, PlayerProfile& profile) {
    if (!value.is_number()) return fmt::format("field '{}' expects a number, got {}", field.key, value.dump());
    const double number = value.get<double>();
    // Tests the value, not its JSON type: 3.0 passes as a whole number, 3.5 does not.
    if (field.whole != nullptr && number != std::floor(number)) {
        return fmt::format("field '{}' expects a whole number, got {}", field.key, value.dump());
    }
    // Written as "not inside" so that a NaN, for which both comparisons are false, would be
    // refused too.
    if (!(number >= field.min && number <= field.max)) {
        return fmt::format("field '{}' is {}, outside {} to {}", field.key, value.dump(), field.min, field.max);
    }
    if (field.whole != nullptr) {
        // The cast loses nothing, since the value is known to be whole and within the row's range
        // by now.
        profile.*field.whole = static_cast<int>(number);
    } else {
        profile.*field.number = number;
    }
    return {};
}

std::string ReadUpgrades(const json& value, PlayerProfile& profile) {
    // A JSON number or list compares unequal to both words, so a value of the wrong type ends in
    // the message below.
    if (value == "greedy" || value == "save") {
        profile.saveForUpgrades = value == "save";
        return {};
    }
    return fmt::format("field '{}' expects \"greedy\" or \"save\", got {}", kUpgradesKey, value.dump());
}

std::string ReadKey(const std::string& key, const json& value, PlayerProfile& profile) {
    if (key == kUpgradesKey) return ReadUpgrades(value, profile);
    for (const Field& field : kFields) {
        if (field.key == key) return ReadField(field, value, profile);
    }
    return fmt::format("unknown field '{}'", key);
}

}  // namespace

// Works on a copy of `defaults`, so a field that is refused halfway leaves no partly changed
// profile behind.
std::optional<PlayerProfile> PlayerProfile::FromJson(const json& json, const PlayerProfile& defaults,
                                                     std::string& error) {
    if (!json.is_object()) {
        error = "a profile is a JSON object of fields";
        return std::nullopt;
    }
    PlayerProfile profile = defaults;
    for (const auto& [key, value] : json.items()) {
        // An accepted key sets `error` back to empty, so after a full pass it holds nothing from
        // before the call.
        error = ReadKey(key, value, profile);
        if (!error.empty()) return std::nullopt;
    }
    // Waits until the keys are read, because either hour may come from the defaults: with a
    // default start of 8, a file that gives only "dayEndsAt": 7 is refused here. Equal hours pass.
    if (profile.dayEndsAt < profile.dayStartsAt) {
        error = fmt::format("field 'dayEndsAt' ({}) is before 'dayStartsAt' ({})", profile.dayEndsAt,
                            profile.dayStartsAt);
        return std::nullopt;
    }
    return profile;
}

std::optional<PlayerProfile> PlayerProfile::Load(const std::filesystem::path& path, const PlayerProfile& defaults,
                                                 std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read '{}'", path.string());
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded()) {
        error = fmt::format("'{}' is not JSON", path.string());
        return std::nullopt;
    }
    std::optional<PlayerProfile> profile = FromJson(parsed, defaults, error);
    if (!profile) error = fmt::format("{}: {}", path.string(), error);
    return profile;
}

nlohmann::json PlayerProfile::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const Field& field : kFields) {
        if (field.whole != nullptr) {
            json[std::string(field.key)] = this->*field.whole;
        } else {
            json[std::string(field.key)] = this->*field.number;
        }
    }
    json[std::string(kUpgradesKey)] = saveForUpgrades ? "save" : "greedy";
    return json;
}

}  // namespace app

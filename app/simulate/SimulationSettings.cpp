/*
 * Loads the simulator's settings from one JSON file and hands them out only when every part has
 * passed its check. Load fetches each member with null as the fallback, so a missing member fails
 * the same test as one of the wrong type. A single chain of checks then names the first problem,
 * and only its last branch fills the result.
 */
#include "app/simulate/SimulationSettings.h"

#include "content/scene/SceneAssets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace app {
namespace {

constexpr const char* kFileName = "simulation.json";

// The trailing %c catches leftovers: "2027-01-04" converts three fields, while "2027-01-04x"
// converts four and is refused.
std::optional<std::chrono::sys_days> ParseDay(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char tail = 0;
    if (std::sscanf(value.get<std::string>().c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &tail) != 3)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // The pattern alone would accept 2027-02-30; ok() refuses days the calendar does not have.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

std::optional<std::vector<int>> ParseMilestones(const nlohmann::json& value) {
    if (!value.is_array() || value.empty()) return std::nullopt;
    std::vector<int> levels;
    for (const nlohmann::json& level : value) {
        if (!level.is_number_integer() || level.get<int>() <= 0) return std::nullopt;
        levels.push_back(level.get<int>());
    }
    // Equal neighbours count as sorted, so a repeated level is accepted; 20 before 10 is not.
    if (!std::ranges::is_sorted(levels)) return std::nullopt;
    return levels;
}

}  // namespace

std::optional<SimulationSettings> SimulationSettings::Load(std::string& error) {
    const std::filesystem::path path = content::SceneAssets::Folder() / kFileName;
    std::ifstream in(path);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // A file that cannot be opened gives null, so both end in the same error.
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        error = fmt::format("{} cannot be read as a JSON object", path.string());
        return std::nullopt;
    }
    SimulationSettings settings;
    const std::optional<std::chrono::sys_days> start = ParseDay(json.value("startDate", nlohmann::json()));
    const std::optional<std::vector<int>> milestones = ParseMilestones(json.value("depthMilestones", nlohmann::json()));
    const nlohmann::json overrun = json.value("sessionOverrunMinutes", nlohmann::json());
    const nlohmann::json region = json.value("region", nlohmann::json());
    std::optional<PlayerProfile> profile =
        PlayerProfile::FromJson(json.value("profile", nlohmann::json()), PlayerProfile{}, error);
    if (!profile) {
        // The new text is formatted in full before it is assigned, so the message from FromJson
        // can be wrapped in itself.
        error = fmt::format("{}: \"profile\": {}", path.string(), error);
    } else if (!start) {
        error = fmt::format("{}: \"startDate\" expects a date such as \"2027-01-04\"", path.string());
    } else if (!milestones) {
        error = fmt::format("{}: \"depthMilestones\" expects ascending levels above 0", path.string());
    } else if (!overrun.is_number() || overrun.get<double>() < 0.0) {
        error = fmt::format("{}: \"sessionOverrunMinutes\" expects minutes, 0 or more", path.string());
    } else if (!region.is_string() || region.get<std::string>().size() != 2) {
        error = fmt::format("{}: \"region\" expects a two-letter region such as \"US\"", path.string());
    } else if (!json.value("chart", nlohmann::json()).is_object()) {
        error = fmt::format("{}: \"chart\" expects an object", path.string());
    } else {
        settings.startDay = *start;
        settings.profile = *profile;
        settings.overrunMinutes = overrun.get<double>();
        settings.region = region.get<std::string>();
        settings.depthMilestones = *milestones;
        // The lookup on a const object needs the key to exist, which the is_object check above has
        // established.
        settings.chart = json["chart"];
        return settings;
    }
    return std::nullopt;
}

}  // namespace app

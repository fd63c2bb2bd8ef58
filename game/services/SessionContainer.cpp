/*
 * Builds the record of a play visit, converts it to and from JSON with times as ticks, and finds
 * the device's time zone name.
 */
#include "game/services/SessionContainer.h"

#include <cstdlib>
#include <filesystem>

namespace Orvex {

SessionContainer::SessionContainer(engine::DateTime start)
    : StartTimeUTC(start), LastActivityTimeUTC(start), TimeZoneID(LocalTimeZoneId()) {}

void to_json(nlohmann::json& json, const SessionContainer& session) {
    json = {{"StartTimeUTC", session.StartTimeUTC.Ticks()},
            {"LastActivityTimeUTC", session.LastActivityTimeUTC.Ticks()},
            {"TimeZoneID", session.TimeZoneID}};
}

// at() throws when a key is missing, so an incomplete record is not read as a half-filled session.
void from_json(const nlohmann::json& json, SessionContainer& session) {
    session.StartTimeUTC = engine::DateTime(json.at("StartTimeUTC").get<int64_t>());
    session.LastActivityTimeUTC = engine::DateTime(json.at("LastActivityTimeUTC").get<int64_t>());
    session.TimeZoneID = json.at("TimeZoneID").get<std::string>();
}

std::string LocalTimeZoneId() {
    // TZ wins over the system setting; ":Europe/Berlin" loses its colon.
    if (const char* tz = std::getenv("TZ"); tz != nullptr && tz[0] != '\0') return tz[0] == ':' ? tz + 1 : tz;
    // /etc/localtime links into the zone database: /usr/share/zoneinfo/Europe/Berlin.
    std::error_code error;
    // With the error argument, a missing or ordinary file does not throw and ends in "UTC".
    std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    std::string text = target.string();
    // 9 is the length of "zoneinfo/".
    if (size_t at = text.find("zoneinfo/"); !error && at != std::string::npos) return text.substr(at + 9);
    return "UTC";
}

}  // namespace Orvex

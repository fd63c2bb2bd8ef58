#pragma once

#include "engine/runtime/DateTime.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Orvex {

// One play visit: when it started, its last activity and the device's time zone then.
struct SessionContainer {
    engine::DateTime StartTimeUTC;
    engine::DateTime LastActivityTimeUTC;
    std::string TimeZoneID;

    SessionContainer() = default;
    // Both times at `start`, the zone of the device now.
    explicit SessionContainer(engine::DateTime start);

    bool operator==(const SessionContainer&) const = default;
};

// Stored as {"StartTimeUTC": ticks, "LastActivityTimeUTC": ticks, "TimeZoneID": "..."}.
void to_json(nlohmann::json& json, const SessionContainer& session);
void from_json(const nlohmann::json& json, SessionContainer& session);

// The identifier of the device's local time zone ("Europe/Berlin"; "UTC" when unknown).
std::string LocalTimeZoneId();

}  // namespace Orvex

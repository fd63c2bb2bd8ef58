#pragma once

#include "engine/runtime/DateTime.h"
#include "platform/PosixTimeZoneRule.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A time zone of the system's zone database (TZif files under $TZDIR, else /usr/share/zoneinfo): its
// UTC offset at any moment, daylight-saving changes included. Reads no global state once loaded, so
// any thread may use it.
class TimeZone {
public:
    // The zone named `id` ("Europe/Berlin"). Nullopt when there is no such zone or its file is not a
    // zone file; then `error` (if given) says why. Ids that could leave the database folder are refused.
    static std::optional<TimeZone> FindSystemTimeZoneById(std::string_view id, std::string* error = nullptr);
    // The zone stored in `bytes` (a TZif file), named `id`; nullopt and `error` when they are not one.
    static std::optional<TimeZone> FromTzif(std::string id, std::string_view bytes,
                                            std::string* error = nullptr);
    // The device's zone: $TZ (a zone id, a file path after ':', or a POSIX rule), else /etc/localtime,
    // else UTC. Read on every call, so a changed environment shows.
    static TimeZone Local();
    static TimeZone Utc();
    // The folder the ids are looked up in.
    static std::filesystem::path DatabaseFolder();

    const std::string& Id() const { return _id; }
    // Seconds east of UTC in force at `unixSeconds` (seconds since 1970-01-01 UTC).
    int32_t UtcOffsetAt(int64_t unixSeconds) const;
    // The local date-time of this zone at the UTC moment `utc`.
    engine::DateTime ToLocal(engine::DateTime utc) const;

private:
    TimeZone() = default;
    TimeZone(std::string id, PosixTimeZoneRule rule);
    static std::optional<TimeZone> FromFile(std::string id, const std::filesystem::path& path,
                                            std::string* error);

    std::string _id;
    std::vector<int64_t> _transitions;         // UTC seconds of each change, ascending
    std::vector<uint8_t> _transitionTypes;     // index into _typeOffsets of the type from each change on
    std::vector<int32_t> _typeOffsets;         // seconds east of UTC; the first also holds before any change
    std::optional<PosixTimeZoneRule> _footer;  // after the last change
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3": a standard offset and, optionally, a
// daylight-saving offset with the two yearly changes. Zone files end with one that holds for every time
// after their last listed change; the TZ variable may hold one too.
class PosixTimeZoneRule {
public:
    // Nullopt when `text` is not a whole rule.
    static std::optional<PosixTimeZoneRule> Parse(std::string_view text);

    // Seconds east of UTC in force at `unixSeconds` (seconds since 1970-01-01 UTC).
    int32_t UtcOffsetAt(int64_t unixSeconds) const;
    // Seconds east of UTC outside daylight-saving time.
    int32_t StandardOffset() const { return _standardOffset; }
    bool HasDaylightSaving() const { return _daylight.has_value(); }

private:
    // One yearly change: a day of the year and a local time of that day (seconds, may pass 24 hours).
    struct Change {
        enum class Kind { JulianNoLeap, ZeroBasedDay, MonthWeekDay } kind = Kind::MonthWeekDay;
        int day = 0;    // 1-365 (JulianNoLeap), 0-365 (ZeroBasedDay) or 0-6, Sunday first (MonthWeekDay)
        int week = 0;   // 1-5, 5 meaning the last (MonthWeekDay only)
        int month = 0;  // 1-12 (MonthWeekDay only)
        int32_t time = 2 * 3600;

        // Seconds since 1970-01-01 of the change in `year`, read as local time at `offset` east of UTC.
        int64_t UtcSeconds(int year, int32_t offset) const;
    };
    struct Daylight {
        int32_t offset = 0;  // seconds east of UTC
        Change start;        // standard to daylight time, at local standard time
        Change end;          // daylight to standard time, at local daylight time
    };

    static std::optional<Change> ParseChange(std::string_view text, size_t& at);

    int32_t _standardOffset = 0;
    std::optional<Daylight> _daylight;
};

}  // namespace platform

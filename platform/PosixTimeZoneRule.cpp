/*
 * Parses a POSIX time zone text such as "CET-1CEST,M3.5.0,M10.5.0/3" and gives the UTC offset in
 * force at a moment. Parse moves one cursor through the text, each helper advancing it past what
 * it read, and returns nothing if a part is malformed or text is left over. UtcOffsetAt then turns
 * the two yearly changes into UTC seconds for the local year and compares the moment with them.
 * Offsets are kept in seconds east of UTC, the reverse of the text's sign.
 */
#include "platform/PosixTimeZoneRule.h"

#include <cctype>
#include <chrono>

namespace platform {
namespace {

using namespace std::chrono;

constexpr int64_t kSecondsPerDay = 86'400;
// Times of day and offsets may reach 167 hours (RFC 8536 allows it for the change times).
constexpr int kMaxHours = 167;

bool IsDigit(std::string_view text, size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

// Reads digits without a sign. On failure the cursor may already have moved, so callers give up
// rather than try another reading.
std::optional<int> ReadNumber(std::string_view text, size_t& at, int max) {
    if (!IsDigit(text, at)) return std::nullopt;
    int value = 0;
    while (IsDigit(text, at)) {
        value = value * 10 + (text[at++] - '0');
        // Tested after each digit, so a long run of digits stops before the int can overflow.
        if (value > max) return std::nullopt;
    }
    return value;
}

// A zone abbreviation: three or more letters, or anything but '>' between angle brackets ("<+0330>").
bool SkipName(std::string_view text, size_t& at) {
    const size_t start = at;
    if (at < text.size() && text[at] == '<') {
        while (++at < text.size() && text[at] != '>') {
        }
        // Refuses a missing '>' and the empty name "<>", where the cursor is just one past the
        // start.
        if (at >= text.size() || at - start < 2) return false;
        ++at;
        return true;
    }
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
    return at - start >= 3;
}

// [+-]hh[:mm[:ss]] in seconds.
std::optional<int32_t> ReadClock(std::string_view text, size_t& at, int maxHours) {
    int sign = 1;
    // The sign covers the whole clock: "-3:30" is -(3 * 3600 + 30 * 60) = -12600.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
    std::optional<int> hours = ReadNumber(text, at, maxHours);
    if (!hours) return std::nullopt;
    int32_t seconds = *hours * 3600;
    for (int32_t unit : {60, 1}) {
        // Minutes and seconds are optional. The cursor stays on the first character that is not a
        // colon, for the caller to judge.
        if (at >= text.size() || text[at] != ':') break;
        ++at;
        std::optional<int> part = ReadNumber(text, at, 59);
        if (!part) return std::nullopt;
        seconds += *part * unit;
    }
    return sign * seconds;
}

bool StartsClock(std::string_view text, size_t at) {
    return IsDigit(text, at) || (at < text.size() && (text[at] == '+' || text[at] == '-'));
}

int64_t DaysSinceEpoch(int year, unsigned month, unsigned day) {
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}
        .time_since_epoch()
        .count();
}

}  // namespace

std::optional<PosixTimeZoneRule> PosixTimeZoneRule::Parse(std::string_view text) {
    size_t at = 0;
    if (!SkipName(text, at)) return std::nullopt;
    // POSIX counts offsets west of UTC: "CET-1" is one hour east.
    std::optional<int32_t> standard = ReadClock(text, at, 24);
    if (!standard) return std::nullopt;
    PosixTimeZoneRule rule;
    // For "CET-1" the clock reads -3600, so the stored offset is 3600.
    rule._standardOffset = -*standard;
    if (at == text.size()) return rule;

    if (!SkipName(text, at)) return std::nullopt;
    Daylight daylight;
    // Daylight time is one hour ahead of standard unless the text gives its own offset: 3600
    // becomes 7200 for "CET-1CEST".
    daylight.offset = rule._standardOffset + 3600;
    if (StartsClock(text, at)) {
        std::optional<int32_t> offset = ReadClock(text, at, 24);
        if (!offset) return std::nullopt;
        daylight.offset = -*offset;
    }
    if (at == text.size()) {
        // No change dates given: the United States' rule, as the C library assumes.
        size_t start = 0;
        size_t end = 0;
        // Both texts are valid constants, so the results can be used unchecked: the second Sunday
        // of March and the first Sunday of November. Each parse needs its own cursor starting at
        // 0.
        daylight.start = *ParseChange("M3.2.0", start);
        daylight.end = *ParseChange("M11.1.0", end);
    } else {
        if (text[at++] != ',') return std::nullopt;
        std::optional<Change> start = ParseChange(text, at);
        if (!start || at >= text.size() || text[at++] != ',') return std::nullopt;
        std::optional<Change> end = ParseChange(text, at);
        // The second change has to end the text; anything after it refuses the whole rule.
        if (!end || at != text.size()) return std::nullopt;
        daylight.start = *start;
        daylight.end = *end;
    }
    rule._daylight = daylight;
    return rule;
}

// Reads one change in one of three forms: Jn (1 to 365), Mm.w.d (week 5 meaning the last, day 0
// Sunday), or a plain n (0 to 365), each with an optional "/time".
std::optional<PosixTimeZoneRule::Change> PosixTimeZoneRule::ParseChange(std::string_view text, size_t& at) {
    Change change;
    if (at < text.size() && text[at] == 'J') {
        ++at;
        std::optional<int> day = ReadNumber(text, at, 365);
        if (!day || *day < 1) return std::nullopt;
        change.kind = Change::Kind::JulianNoLeap;
        change.day = *day;
    } else if (at < text.size() && text[at] == 'M') {
        ++at;
        std::optional<int> month = ReadNumber(text, at, 12);
        if (!month || *month < 1 || at >= text.size() || text[at++] != '.') return std::nullopt;
        std::optional<int> week = ReadNumber(text, at, 5);
        if (!week || *week < 1 || at >= text.size() || text[at++] != '.') return std::nullopt;
        std::optional<int> day = ReadNumber(text, at, 6);
        if (!day) return std::nullopt;
        change.kind = Change::Kind::MonthWeekDay;
        change.day = *day;
        change.week = *week;
        change.month = *month;
    } else {
        std::optional<int> day = ReadNumber(text, at, 365);
        if (!day) return std::nullopt;
        change.kind = Change::Kind::ZeroBasedDay;
        change.day = *day;
    }
    // Without a "/time" the change keeps the time that Change starts out with.
    if (at < text.size() && text[at] == '/') {
        ++at;
        std::optional<int32_t> time = ReadClock(text, at, kMaxHours);
        if (!time) return std::nullopt;
        change.time = *time;
    }
    return change;
}

// The offset passed in is the one in force just before the change, since the rule's time is read
// on that clock.
int64_t PosixTimeZoneRule::Change::UtcSeconds(int year, int32_t offset) const {
    int64_t dayNumber = 0;
    switch (kind) {
        case Kind::JulianNoLeap: {
            // February 29th is never counted, so day 60 is always March 1st.
            const bool leap = std::chrono::year{year}.is_leap();
            // In 2024 day 60 gives January 1st + 59 + 1, March 1st; in 2023 the extra day is left
            // out.
            dayNumber = DaysSinceEpoch(year, 1, 1) + day - 1 + (leap && day >= 60 ? 1 : 0);
            break;
        }
        case Kind::ZeroBasedDay:
            // This form does count February 29th: day 59 is that date in a leap year and March 1st
            // otherwise.
            dayNumber = DaysSinceEpoch(year, 1, 1) + day;
            break;
        case Kind::MonthWeekDay: {
            const auto month1 = static_cast<unsigned>(month);
            const unsigned first =
                weekday{sys_days{std::chrono::days(DaysSinceEpoch(year, month1, 1))}}.c_encoding();
            // Finds the first such weekday, then adds whole weeks. March 1st 2024 is a Friday (5),
            // so "M3.2.0" gives 1 + (0 + 7 - 5) % 7 + 7 = 10. Adding 7 before subtracting keeps
            // the unsigned value from wrapping. For "M10.5.0" in 2024 the sum is 34, which the
            // loop below brings back to 27.
            unsigned dayOfMonth = 1 + (static_cast<unsigned>(day) + 7 - first) % 7 + (week - 1) * 7;
            const unsigned length =
                static_cast<unsigned>((std::chrono::year{year} / std::chrono::month{month1} / last).day());
            while (dayOfMonth > length) dayOfMonth -= 7;
            dayNumber = DaysSinceEpoch(year, month1, dayOfMonth);
            break;
        }
    }
    // A change at 02:00 with an offset of 3600 falls at 7200 - 3600 = 3600, or 01:00 UTC.
    return dayNumber * kSecondsPerDay + time - offset;
}

int32_t PosixTimeZoneRule::UtcOffsetAt(int64_t unixSeconds) const {
    if (!_daylight) return _standardOffset;
    // Division rounds toward zero, so a negative remainder takes one more day off: local second -1
    // belongs to day -1, December 31st 1969, not to day 0.
    const int64_t localDays = (unixSeconds + _standardOffset) / kSecondsPerDay -
                              ((unixSeconds + _standardOffset) % kSecondsPerDay < 0 ? 1 : 0);
    const int year = static_cast<int>(year_month_day{sys_days{std::chrono::days(localDays)}}.year());
    const int64_t start = _daylight->start.UtcSeconds(year, _standardOffset);
    // Daylight time is still running when it ends, so its own offset converts the end, while the
    // standard offset converts the start.
    const int64_t end = _daylight->end.UtcSeconds(year, _daylight->offset);
    // In the southern hemisphere daylight time spans the turn of the year.
    const bool inDaylight = start < end ? (unixSeconds >= start && unixSeconds < end)
                                        : !(unixSeconds >= end && unixSeconds < start);
    return inDaylight ? _daylight->offset : _standardOffset;
}

}  // namespace platform

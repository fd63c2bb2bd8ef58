/*
 * Converts between a 64-bit tick count and calendar fields, clock time points and ISO text. The
 * tick count is the only state: the getters split it into whole days, which the chrono calendar
 * turns into a date, and the ticks left within the day. Chrono counts from 1970, so conversions
 * shift by kUnixEpochTicks.
 */
#include "engine/runtime/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace engine {
namespace {

using namespace std::chrono;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The epoch is 719162 days after 0001-01-01, so tick 0 becomes day -719162 for chrono.
sys_days DaysOf(int64_t ticks) {
    int64_t days = ticks / TimeSpan::kTicksPerDay;
    return sys_days{std::chrono::days{days - kUnixEpochTicks / TimeSpan::kTicksPerDay}};
}

year_month_day CalendarOf(int64_t ticks) { return year_month_day{DaysOf(ticks)}; }

int64_t TicksOfDay(int64_t ticks) { return ticks % TimeSpan::kTicksPerDay; }

// Reads a number that must fill the given width. from_chars stops at the first character that is
// no digit, so "7-" fails for two digits. The position moves only on success.
bool ReadInt(std::string_view text, size_t& at, size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, value);
    if (error != std::errc() || end != text.data() + at + digits) return false;
    at += digits;
    return true;
}

// Steps over one expected character; only T is also accepted in lower case.
bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || (text[at] != c && text[at] != (c == 'T' ? 't' : c))) return false;
    ++at;
    return true;
}

}  // namespace

// The parts must form a real date, which ParseIso checks before it calls this. For 1970-01-02
// chrono counts 1 day, giving 719163 days since year 1.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
    int64_t days = date.time_since_epoch().count() + kUnixEpochTicks / TimeSpan::kTicksPerDay;
    _ticks = days * TimeSpan::kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::UtcNow() { return FromTimePoint(Clock::UtcNow()); }

DateTime DateTime::FromTimePoint(Clock::TimePoint time) {
    // Cuts the clock's time to whole 100-nanosecond ticks; anything finer is dropped.
    auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(time.time_since_epoch());
    return DateTime(kUnixEpochTicks + sinceEpoch.count());
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadInt(text, at, 4, year) || !Expect(text, at, '-') || !ReadInt(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadInt(text, at, 2, day) || !Expect(text, at, 'T') || !ReadInt(text, at, 2, hour) ||
        !Expect(text, at, ':') || !ReadInt(text, at, 2, minute) || !Expect(text, at, ':') ||
        !ReadInt(text, at, 2, second)) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Each digit is worth a tenth of the one before. For ".25" that is 2 * 1000000 + 5 *
        // 100000 = 2500000 ticks, a quarter second. After seven digits the scale is 0, so further
        // digits are read but add nothing.
        int64_t scale = TimeSpan::kTicksPerSecond;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            scale /= 10;
            fraction += (text[at] - '0') * scale;
            ++at;
        }
    }
    // The rest of the text must be exactly the zone, so a missing zone, another offset or trailing
    // text is refused.
    std::string_view zone = text.substr(at);
    if (zone != "Z" && zone != "z" && zone != "+00:00") return std::nullopt;
    year_month_day date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses dates such as 30 February, and also a leap second written as 60.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(DateTime(year, month, day, hour, minute, second).Ticks() + fraction);
}

Clock::TimePoint DateTime::ToTimePoint() const {
    auto sinceEpoch = duration<int64_t, std::ratio<1, 10'000'000>>(_ticks - kUnixEpochTicks);
    return Clock::TimePoint(duration_cast<Clock::TimePoint::duration>(sinceEpoch));
}

DateTime DateTime::Date() const { return DateTime(_ticks - TicksOfDay(_ticks)); }
int DateTime::Year() const { return static_cast<int>(CalendarOf(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(_ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(_ticks) / (3600 * TimeSpan::kTicksPerSecond)); }
// At 13:45:30 the day is 49530 seconds old: 825 whole minutes, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(_ticks) / (60 * TimeSpan::kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(_ticks) / TimeSpan::kTicksPerSecond % 60); }
double DateTime::TimeOfDaySeconds() const {
    return static_cast<double>(TicksOfDay(_ticks)) / TimeSpan::kTicksPerSecond;
}

std::string DateTime::ToIsoString() const {
    // Milliseconds are cut, not rounded, so they stay at 999 or below and never need a carry into
    // the seconds.
    int millis = static_cast<int>(TicksOfDay(_ticks) % TimeSpan::kTicksPerSecond / 10'000);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", Year(), Month(), Day(), Hour(), Minute(), Second(),
                       millis);
}

}  // namespace engine

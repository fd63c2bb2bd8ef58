#pragma once

#include "engine/runtime/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in 100-nanosecond ticks, as the game's stored time stamps count it.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    static constexpr TimeSpan FromSeconds(double seconds) {
        return TimeSpan(static_cast<int64_t>(seconds * kTicksPerSecond));
    }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
    // Whole days, truncated towards zero.
    constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }

private:
    int64_t _ticks = 0;
};

// A UTC calendar date-time counted in ticks since 0001-01-01 00:00:00, the form the game stores.
class DateTime {
public:
    // 0001-01-01 00:00:00, the calendar's minimum (the zero value).
    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    // The game's clock: Clock::UtcNow().
    static DateTime UtcNow();
    static DateTime FromTimePoint(Clock::TimePoint time);
    // "2026-12-22T10:00:00Z" (fraction allowed, Z or +00:00); nullopt when malformed.
    static std::optional<DateTime> ParseIso(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    Clock::TimePoint ToTimePoint() const;
    // Midnight of the same day.
    DateTime Date() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Seconds since midnight.
    double TimeOfDaySeconds() const;
    // "2026-12-22T10:00:00.000Z".
    std::string ToIsoString() const;

    DateTime AddSeconds(double seconds) const { return DateTime(_ticks + TimeSpan::FromSeconds(seconds).Ticks()); }
    DateTime AddDays(int days) const { return DateTime(_ticks + days * TimeSpan::kTicksPerDay); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.Ticks()); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t _ticks = 0;
};

}  // namespace engine

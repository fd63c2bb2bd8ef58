/*
 * Checks time zones looked up by id, built from raw zone file bytes, or taken from the TZ
 * environment variable. Expected offsets are in seconds east of UTC, and most checks go through
 * UtcOffsetAt with Unix seconds. The tests read the zone database installed on the machine, so
 * they need it to be present.
 */
#include "platform/TimeZone.h"

#include "engine/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace platform {
namespace {

// Whole seconds since the start of 1970. Earlier dates give negative values, as the case in 1800
// needs.
int64_t UnixSeconds(engine::DateTime utc) {
    return (utc - engine::DateTime(1970, 1, 1)).Ticks() / engine::TimeSpan::kTicksPerSecond;
}

TEST(TimeZoneTest, OffsetsFollowTheZoneDatabaseAcrossChangesAndBeyondItsLastListedYear) {
    struct Case {
        const char* id;
        engine::DateTime utc;
        int32_t offset;
    };
    // Rows one second apart pin down the moment of a change: Berlin is at 3600 until 00:59:59 UTC
    // on 29 March 2026 and at 7200 from 01:00:00. Sydney has its daylight time in January, so its
    // rule spans the new year.
    const Case cases[] = {
        {"Europe/Berlin", {2026, 3, 29, 0, 59, 59}, 3600},
        {"Europe/Berlin", {2026, 3, 29, 1, 0, 0}, 7200},
        {"Europe/Berlin", {2026, 10, 25, 0, 59, 59}, 7200},
        {"Europe/Berlin", {2026, 10, 25, 1, 0, 0}, 3600},
        {"Europe/Berlin", {2071, 7, 1, 12, 0, 0}, 7200},  // from the file's closing rule
        {"Europe/Berlin", {1800, 1, 1}, 3208},            // before the first change: local mean time
        {"America/New_York", {2026, 3, 8, 6, 59, 59}, -18000},
        {"America/New_York", {2026, 3, 8, 7, 0, 0}, -14400},
        {"Australia/Sydney", {2026, 4, 4, 15, 59, 59}, 39600},
        {"Australia/Sydney", {2026, 4, 4, 16, 0, 0}, 36000},
        {"Australia/Sydney", {2071, 1, 15}, 39600},  // daylight time across the turn of the year
        {"Australia/Sydney", {2071, 7, 15}, 36000},
        {"America/St_Johns", {2026, 1, 10}, -12600},
        {"Asia/Kolkata", {2026, 6, 1}, 19800},
        {"UTC", {2026, 6, 1}, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<TimeZone> zone = TimeZone::FindSystemTimeZoneById(c.id, &error);
        ASSERT_TRUE(zone) << c.id << ": " << error;
        EXPECT_EQ(zone->UtcOffsetAt(UnixSeconds(c.utc)), c.offset) << c.id << " at " << c.utc.ToIsoString();
    }
}

TEST(TimeZoneTest, ToLocalShiftsTheDateTimeAcrossMidnight) {
    const std::optional<TimeZone> auckland = TimeZone::FindSystemTimeZoneById("Pacific/Auckland");
    ASSERT_TRUE(auckland);
    EXPECT_EQ(auckland->Id(), "Pacific/Auckland");
    // Auckland is 13 hours ahead in December: 12:30 plus 13 hours is 01:30 on the next day.
    EXPECT_EQ(auckland->ToLocal({2026, 12, 22, 12, 30, 0}), engine::DateTime(2026, 12, 23, 1, 30, 0));
    const std::optional<TimeZone> newYork = TimeZone::FindSystemTimeZoneById("America/New_York");
    ASSERT_TRUE(newYork);
    // New York is 5 hours behind in January, so 03:00 becomes 22:00 on the last day of the year
    // before.
    EXPECT_EQ(newYork->ToLocal({2026, 1, 1, 3, 0, 0}), engine::DateTime(2025, 12, 31, 22, 0, 0));
    // New York lies behind UTC, so the shift would pass below the smallest DateTime; the result
    // stays at that limit.
    EXPECT_EQ(newYork->ToLocal(engine::DateTime::MinValue()), engine::DateTime::MinValue());
}

TEST(TimeZoneTest, UnknownOrUnsafeIdsAreErrorsThatNameTheId) {
    // Besides unknown names, these are ids that would leave the database folder, are not in plain
    // form, or name a folder ("Europe") instead of a zone.
    for (const char* id : {"Mars/Olympus_Mons", "", "../../etc/passwd", "/etc/localtime", "Europe/../UTC",
                           "Europe//Berlin", "Europe/Berlin/", "Europe/Ber lin", "Europe"}) {
        std::string error;
        EXPECT_FALSE(TimeZone::FindSystemTimeZoneById(id, &error)) << id;
        // The quotes make the check meaningful for the empty id too, which must appear as ''.
        EXPECT_NE(error.find(std::string("'") + id + "'"), std::string::npos) << error;
    }
}

TEST(TimeZoneTest, DamagedZoneDataIsRefused) {
    std::ifstream file(TimeZone::DatabaseFolder() / "Europe/Berlin", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 100u);
    // The undamaged bytes must be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(TimeZone::FromTzif("Europe/Berlin", bytes));

    std::string badFooter = bytes;
    // The last "CET" is in the closing rule, so the tables before it stay intact. A digit cannot
    // be part of an unquoted abbreviation, which makes the rule alone invalid.
    badFooter.replace(badFooter.rfind("CET"), 3, "C1T");
    const std::string damaged[] = {
        "",       "TZif", bytes.substr(0, 60), bytes.substr(0, bytes.size() / 2), "XXif" + bytes.substr(4),
        badFooter};
    for (const std::string& data : damaged) {
        std::string error;
        EXPECT_FALSE(TimeZone::FromTzif("Europe/Berlin", data, &error)) << data.size() << " bytes";
        EXPECT_EQ(error, "The time zone data of 'Europe/Berlin' is not a valid zone file.");
    }
}

// Sets TZ for one test and puts it back as it was.
class ScopedTz {
public:
    explicit ScopedTz(const char* value) {
        // Copies the text, because setenv may invalidate the pointer from getenv. No value means
        // that TZ was not set, which differs from an empty one.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", value, 1);
    }
    ~ScopedTz() { _old ? ::setenv("TZ", _old->c_str(), 1) : ::unsetenv("TZ"); }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

private:
    std::optional<std::string> _old;
};

TEST(TimeZoneTest, LocalZoneComesFromTzAsAnIdAPathOrARule) {
    const engine::DateTime summer(2026, 7, 1, 12, 0, 0);
    struct Case {
        const char* tz;
        int32_t offset;
    };
    // In a rule the sign counts westward: "<-03>3" is 3 hours behind UTC, and "CET-1CEST" is 1
    // hour ahead, or 2 in July through its daylight time. An unknown name gives offset 0.
    const Case cases[] = {
        {"Asia/Tokyo", 9 * 3600},
        {":Asia/Tokyo", 9 * 3600},
        {":/usr/share/zoneinfo/Asia/Tokyo", 9 * 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2 * 3600},
        {"<-03>3", -3 * 3600},
        {"Nowhere/Unknown", 0},
    };
    for (const Case& c : cases) {
        // Restored at the end of each pass, so no case sees the value of the one before.
        ScopedTz tz(c.tz);
        EXPECT_EQ(TimeZone::Local().UtcOffsetAt(UnixSeconds(summer)), c.offset) << c.tz;
    }
}

}  // namespace
}  // namespace platform

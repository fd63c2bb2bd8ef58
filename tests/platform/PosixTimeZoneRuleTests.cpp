#include "platform/PosixTimeZoneRule.h"

#include "engine/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

int64_t UnixSeconds(engine::DateTime utc) {
    return (utc - engine::DateTime(1970, 1, 1)).Ticks() / engine::TimeSpan::kTicksPerSecond;
}

TEST(PosixTimeZoneRuleTest, OffsetsAroundEachKindOfChangeDate) {
    struct Case {
        const char* rule;
        engine::DateTime utc;
        int32_t offset;
    };
    const Case cases[] = {
        {"UTC0", {2026, 7, 1}, 0},
        {"<+0330>-3:30", {2026, 7, 1}, 12600},
        {"<-0230>2:30", {2026, 7, 1}, -9000},
        // Last Sunday of March at 02:00 standard time, last Sunday of October at 03:00 daylight time.
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2030, 3, 31, 0, 59, 59}, 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2030, 3, 31, 1, 0, 0}, 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2030, 10, 27, 0, 59, 59}, 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2030, 10, 27, 1, 0, 0}, 3600},
        // Without dates: second Sunday of March to first Sunday of November.
        {"EST5EDT", {2030, 3, 10, 6, 59, 59}, -18000},
        {"EST5EDT", {2030, 3, 10, 7, 0, 0}, -14400},
        {"EST5EDT", {2030, 11, 3, 5, 59, 59}, -14400},
        {"EST5EDT", {2030, 11, 3, 6, 0, 0}, -18000},
        // Southern hemisphere: daylight time spans the turn of the year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", {2030, 1, 1}, 39600},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", {2030, 6, 1}, 36000},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", {2030, 12, 31, 23, 0, 0}, 39600},
        // Jn never counts February 29th: J60 is March 1st in a leap year too; n counts from zero.
        {"XST0XDT,J60/0,J300/0", {2028, 2, 29, 23, 59, 59}, 0},
        {"XST0XDT,J60/0,J300/0", {2028, 3, 1, 0, 0, 0}, 3600},
        {"XST0XDT,59/0,300/0", {2028, 2, 28, 23, 59, 59}, 0},
        {"XST0XDT,59/0,300/0", {2028, 2, 29, 0, 0, 0}, 3600},
        // Daylight time all year, written as a change at the year's first moment and past its last.
        {"EST5EDT,0/0,J365/25", {2030, 7, 1}, -14400},
        {"EST5EDT,0/0,J365/25", {2030, 1, 1, 5, 0, 0}, -14400},
        // Change times past 24 hours and negative ones.
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", {2030, 3, 31, 0, 59, 59}, -7200},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", {2030, 3, 31, 1, 0, 0}, -3600},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", {2030, 10, 27, 0, 59, 59}, -3600},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", {2030, 10, 27, 1, 0, 0}, -7200},
    };
    for (const Case& c : cases) {
        const std::optional<PosixTimeZoneRule> rule = PosixTimeZoneRule::Parse(c.rule);
        ASSERT_TRUE(rule) << c.rule;
        EXPECT_EQ(rule->UtcOffsetAt(UnixSeconds(c.utc)), c.offset) << c.rule << " at " << c.utc.ToIsoString();
    }
}

TEST(PosixTimeZoneRuleTest, MalformedRulesAreRefused) {
    for (const char* text :
         {"", "UT0", "UTC", "UTC+", "UTC25", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0",
          "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.7,M10.5.0", "CET-1CEST,J0,J365",
          "CET-1CEST,M3.5.0,M10.5.0/3x", "<+03-3", "<>-3", "CET-1:60", "Europe/Berlin"}) {
        EXPECT_FALSE(PosixTimeZoneRule::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace platform

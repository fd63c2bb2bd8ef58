/*
 * Pins DateTime's tick count, its calendar fields, span arithmetic and ISO text in both
 * directions.
 */
#include "engine/runtime/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTimeTest, TicksMatchTheCalendar) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 719,162 days lie between year 1 and 1970; times 86,400 seconds and 10,000,000 ticks per
    // second that gives this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    DateTime moment(2026, 12, 22, 10, 30, 15);
    EXPECT_EQ(moment.Year(), 2026);
    EXPECT_EQ(moment.Month(), 12);
    EXPECT_EQ(moment.Day(), 22);
    EXPECT_EQ(moment.Hour(), 10);
    EXPECT_EQ(moment.Minute(), 30);
    EXPECT_EQ(moment.Second(), 15);
    EXPECT_EQ(moment.Date(), DateTime(2026, 12, 22));
    EXPECT_EQ(moment.ToIsoString(), "2026-12-22T10:30:15.000Z");
    EXPECT_EQ(DateTime::FromTimePoint(moment.ToTimePoint()), moment);
}

TEST(DateTimeTest, SpansCountWholeDaysTowardsZero) {
    DateTime start(2026, 12, 20, 23, 0, 0);
    // The gap is 47 hours: one whole day with 23 hours dropped. Negated it gives -1, where
    // rounding down would give -2.
    EXPECT_EQ((DateTime(2026, 12, 22, 22, 0, 0) - start).Days(), 1);
    EXPECT_EQ((start - DateTime(2026, 12, 22, 22, 0, 0)).Days(), -1);
    EXPECT_DOUBLE_EQ((start.AddSeconds(1560) - start).TotalMinutes(), 26.0);
}

TEST(DateTimeTest, ParsesIsoUtcAndRefusesTheRest) {
    EXPECT_EQ(DateTime::ParseIso("2026-12-22T10:00:00Z"), DateTime(2026, 12, 22, 10));
    EXPECT_EQ(DateTime::ParseIso("2026-12-22T10:00:00.5+00:00")->Ticks(),
              DateTime(2026, 12, 22, 10).Ticks() + TimeSpan::kTicksPerSecond / 2);
    // Refused in turn: empty text, month 13, 30 February, a space for the T, a non-zero offset,
    // hour 25.
    for (const char* bad : {"", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-12-22 10:00:00Z",
                            "2026-12-22T10:00:00+01:00", "2026-12-22T25:00:00Z"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine

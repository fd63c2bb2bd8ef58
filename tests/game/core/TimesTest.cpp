/*
 * Checks on a fixed start time that the day begins at UTC midnight and that elapsed time counts on
 * from there.
 */
#include "game/core/Times.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class TimesTest : public engine::test::EngineFixture {};

TEST_F(TimesTest, TheDayStartsAtUtcMidnightAndTimeSinceCountsFromThere) {
    engine::Clock::SetStartUtc(engine::DateTime(2026, 12, 22, 10, 7, 30).ToTimePoint());
    const engine::DateTime midnight(2026, 12, 22);
    EXPECT_EQ(Times::startOfDay(), midnight);
    // 36000 + 420 + 30 gives 36450 seconds.
    EXPECT_DOUBLE_EQ(Times::timeSince(midnight).TotalSeconds(), 10 * 3600 + 7 * 60 + 30);
    EXPECT_EQ(Times::timeSince(midnight.Ticks()), Times::timeSince(midnight));
    RunSeconds(1.0);
    // Only a lower bound, so running slightly past the second is accepted.
    EXPECT_GE(Times::timeSince(midnight).TotalSeconds(), 10 * 3600 + 7 * 60 + 31);
}

}  // namespace
}  // namespace Zentrik

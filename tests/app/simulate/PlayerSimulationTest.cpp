/*
 * Checks the planning of one simulated player's day: when the visits start, how long they last and
 * what the draw depends on. PlanDay takes the profile, the seed, the player and the day, in that
 * order, and the tests call it directly without starting the game.
 */
#include "app/simulate/PlayerSimulation.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

// Visits may start from 20:00, and the spread is half the length, so 60 minutes can shrink to 30
// but no further.
PlayerProfile Profile(double sessions, int spread, double minutes) {
    return {.sessionsPerDay = sessions,
            .sessionsSpread = spread,
            .dayStartsAt = 20,
            .dayEndsAt = 23.5,
            .minutesPerSession = minutes,
            .minutesSpread = minutes / 2};
}

TEST(PlayerSimulationTest, ADayKeepsItsVisitsInOrderApartAndWithinTheDay) {
    // Long visits crowded into the evening: pushed back one after the other, the last ones left out.
    for (int day = 0; day < 20; ++day) {
        const auto visits = PlayerSimulation::PlanDay(Profile(12, 2, 60), 9, 3, day);
        ASSERT_FALSE(visits.empty());
        // At least 30 minutes each between 20:00 and midnight leaves room for 8 visits at most, so
        // a plan for about 12 must drop some.
        EXPECT_LT(visits.size(), 12u);
        for (std::size_t i = 0; i < visits.size(); ++i) {
            EXPECT_GE(visits[i].start, 20 * 3600.0);
            // The limit is midnight, 24 x 3600 seconds, not the profile's 23.5.
            EXPECT_LE(visits[i].start + visits[i].play, 86400.0);
            EXPECT_GE(visits[i].play, 30 * 60.0);
            if (i > 0) {
                EXPECT_GE(visits[i].start, visits[i - 1].start + visits[i - 1].play);
            }
        }
    }
}

TEST(PlayerSimulationTest, DaysAreDrawnFromTheSeedAloneAndTheInstallDayIsAVisit) {
    const PlayerProfile rare = Profile(0, 0, 5);
    // With 0 visits a day and no spread, day 0 still gets one and day 1 gets none.
    EXPECT_EQ(PlayerSimulation::PlanDay(rare, 1, 0, 0).size(), 1u);
    EXPECT_TRUE(PlayerSimulation::PlanDay(rare, 1, 0, 1).empty());
    const PlayerProfile usual = Profile(4, 1, 5);
    const auto first = PlayerSimulation::PlanDay(usual, 7, 2, 5);
    const auto again = PlayerSimulation::PlanDay(usual, 7, 2, 5);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].start, again[i].start);
    // Another player, day or seed draws another day.
    EXPECT_NE(PlayerSimulation::PlanDay(usual, 7, 3, 5).front().start, first.front().start);
    // front() needs a day that is not empty, so these comparisons use the profile with about 4
    // visits a day.
    EXPECT_NE(PlayerSimulation::PlanDay(usual, 7, 2, 6).front().start, first.front().start);
    EXPECT_NE(PlayerSimulation::PlanDay(usual, 8, 2, 5).front().start, first.front().start);
}

}  // namespace
}  // namespace app::test

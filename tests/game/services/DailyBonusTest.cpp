/*
 * Checks how the daily streak is counted from the device clock and what is kept in storage between
 * starts. PlayAt sets the clock and starts a fresh bonus object, so successive calls act like
 * separate launches that share only the stored values. The last test goes through the played-days
 * counter, which updates the same streak and reports it.
 */
#include "game/services/DailyBonus.h"

#include "game/services/PlayedDaysCounter.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/DateTime.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

using Orvex::StorageModule;

class DailyBonusTest : public Orvex::test::ServicesFixture {
protected:
    // Starts the bonus with the device clock at `now` (no frame runs, so the clock stays there).
    int PlayAt(engine::DateTime now) {
        engine::Clock::SetStartUtc(now.ToTimePoint());
        auto* bonus = SpawnWith<DailyBonus>("DailyBonus");
        bonus->Init();
        return bonus->GetDaysCount();
    }
};

TEST_F(DailyBonusTest, FirstStartCountsDayOneFromMidnight) {
    EXPECT_EQ(PlayAt(engine::DateTime(2026, 12, 22, 15, 0)), 1);
    EXPECT_EQ(StorageModule::GetValue<int>("FirstLaunch", 0), 1);
    // The mark is the start of the day, not 15:00, so later starts compare whole days.
    EXPECT_EQ(StorageModule::GetValue<int64_t>("LastDailyTime", -1), engine::DateTime(2026, 12, 22).Ticks());
}

TEST_F(DailyBonusTest, StreakFollowsUtcCalendarDays) {
    struct Step {
        const char* what;
        engine::DateTime when;
        int days;
        int exDays;  // "ExConsecutiveDays" afterwards; 5 stands for the screen's last value
    };
    // Ten minutes across midnight count as a new day, while the nearly 46 hours from the 24th at
    // 22:00 to the 26th at 08:00 stay under two full days and still break the streak.
    const Step steps[] = {
        {"first start", engine::DateTime(2026, 12, 22, 23, 50), 1, 5},
        {"same day", engine::DateTime(2026, 12, 22, 23, 59), 1, 5},
        {"ten minutes later, past midnight", engine::DateTime(2026, 12, 23, 0, 10), 2, 5},
        {"next day again", engine::DateTime(2026, 12, 24, 22, 0), 3, 5},
        {"a whole day skipped", engine::DateTime(2026, 12, 26, 8, 0), 1, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The last step skips this write, so the 5 left by the step before must be turned into -1
        // by the start itself.
        if (step.exDays == 5) StorageModule::SetValue<int>("ExConsecutiveDays", 5);
        EXPECT_EQ(PlayAt(step.when), step.days);
        EXPECT_EQ(StorageModule::GetValue<int>("ExConsecutiveDays", 0), step.exDays);
    }
}

TEST_F(DailyBonusTest, SharedUpdateWithoutForgettingKeepsTheShownDay) {
    PlayAt(engine::DateTime(2026, 12, 22, 10, 0));
    StorageModule::SetValue<int>("ExConsecutiveDays", 1);
    engine::Clock::SetStartUtc(engine::DateTime(2026, 12, 25, 10, 0).ToTimePoint());
    // Three days have passed, so the streak is broken, but with false the shown day stays 1
    // instead of becoming -1.
    DailyBonus::UpdateStreak(false);
    EXPECT_EQ(StorageModule::GetValue<int>("ConsecutiveDays", 0), 1);
    EXPECT_EQ(StorageModule::GetValue<int>("ExConsecutiveDays", 0), 1);
}

TEST_F(DailyBonusTest, AMarkFromAClockSetForwardIsResetSoTheNextDayCountsAgain) {
    PlayAt(engine::DateTime(2026, 12, 22, 10, 0));
    EXPECT_EQ(PlayAt(engine::DateTime(2126, 12, 23, 10, 0)), 1);  // a century skipped, as the clock says
    // The stored mark now lies a century ahead of the clock. Left there, it would keep later days
    // from counting; it moves back to the 23rd, and the 24th then gives 2.
    EXPECT_EQ(PlayAt(engine::DateTime(2026, 12, 23, 10, 0)), 1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "taken as a clock error and reset to today"), 1);
    EXPECT_EQ(StorageModule::GetValue<int64_t>("LastDailyTime", -1), engine::DateTime(2026, 12, 23).Ticks());
    EXPECT_EQ(PlayAt(engine::DateTime(2026, 12, 24, 10, 0)), 2);
}

TEST_F(DailyBonusTest, ADeviceOnlineFromTheStartHasItsStreakReportedOnce) {
    engine::Clock::SetStartUtc(engine::DateTime(2026, 12, 22, 10, 0).ToTimePoint());
    auto* counter = SpawnWith<PlayedDaysCounter>("PlayedDaysCounter");
    RunFrames(1);
    EXPECT_EQ(StorageModule::GetValue<int>("ConsecutiveDays", 0), 1);
    EXPECT_TRUE(StorageModule::HasKey("event_sended1"));
    // The key stays but its value is flipped, so another report would show as true. Reading with a
    // default of true makes a removed key fail as well.
    StorageModule::SetValue<bool>("event_sended1", false);
    counter->Init(true);
    EXPECT_FALSE(StorageModule::GetValue<bool>("event_sended1", true))
        << "a second run the same day sends nothing";
}

}  // namespace
}  // namespace Zentrik

/*
 * Checks how play visits and the streak of local calendar days are tracked across pauses, resumes,
 * quits and cold starts. Boot creates the services on a clock and time zone the test controls;
 * Pause and Resume then set the time and deliver the application event. A pause stores the visit,
 * and the next resume reads it back and either continues it or reports it and starts another.
 * Tests often write storage between these steps to stage a past visit, then compare the stored
 * session, the recorded events and the days announced.
 */
#include "game/services/DateTimeModule.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Time.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "tests/game/services/ServicesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvex {

// Lets a failed comparison print the fields instead of raw bytes. It stands outside the unnamed
// namespace because argument-dependent lookup from GoogleTest would not find it in there.
void PrintTo(const SessionContainer& session, std::ostream* out) {
    *out << "{" << session.StartTimeUTC.ToIsoString() << ", " << session.LastActivityTimeUTC.ToIsoString()
         << ", " << session.TimeZoneID << "}";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Boots the services with the play-visit tracker on a clock the test sets, the device in `TZ`.
class DateTimeModuleTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // TZ belongs to the whole process, so the value found here is put back in TearDown; an
        // empty optional means it was not set at all.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        SetZone("Europe/Berlin");
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        _savedTz ? ::setenv("TZ", _savedTz->c_str(), 1) : ::unsetenv("TZ");
    }

    // Tests call this in the middle of a run as well, to tell the zone at the last interaction
    // from the zones before and after it.
    static void SetZone(const char* tz) { ::setenv("TZ", tz, 1); }
    // The device clock reads `now` from here on (until the next frame moves it on).
    static void SetNow(engine::DateTime now) {
        // The clock is set by its start time, and the time already run is added on top. With 2 s
        // run and `now` at 10:00:00, the start has to be 09:59:58.
        const auto running = std::chrono::round<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(engine::Time::RealtimeSinceStartup()));
        engine::Clock::SetStartUtc(now.ToTimePoint() - running);
    }

    // The service objects as the boot scene has them; the boot routine calls the tracker's Init.
    void Boot() {
        engine::GameObject* services = Spawn("ServiceProvider");
        auto* firebase = services->AddComponent<BaseFirebaseInitializer>();
        // Marks the back end ready before ServiceProvider is created.
        firebase->ForceSetInitialized();
        ServiceProvider::SceneData data;
        data.firebaseInitializer = firebase;
        data.analytics = services->AddComponent<AnalyticsProvider>();
        data.dateTimeModule = _module = services->AddComponent<DateTimeModule>();
        data.utilizePreloaderScene = false;
        services->AddComponent<ServiceProvider>(data);
        // Subscribed after the boot, so `_started` holds only the days announced from here on.
        _streakSubscription =
            _module->ConsecutiveDayStarted.Scoped([this](int days) { _started.push_back(days); });
    }

    // The clock moves first, because the tracker reads the time while it handles the pause.
    static void Pause(engine::DateTime at) {
        SetNow(at);
        engine::Application::SetPaused(true);
    }
    static void Resume(engine::DateTime at) {
        SetNow(at);
        engine::Application::SetPaused(false);
    }
    static SessionContainer StoredSession() {
        return StorageModule::GetValue<SessionContainer>(DateTimeModule::LAST_SESSION);
    }
    static engine::DateTime StoredLastDay() {
        return engine::DateTime(StorageModule::GetValue<int64_t>(DateTimeModule::LAST_CONSECUTIVE_DAY));
    }
    // Builds the expected or staged visit; the constructor takes only the start, so the other two
    // fields are overwritten.
    static SessionContainer Visit(engine::DateTime start, engine::DateTime last, std::string zone) {
        SessionContainer visit(start);
        visit.LastActivityTimeUTC = last;
        visit.TimeZoneID = std::move(zone);
        return visit;
    }
    // Reads the engine sink, where numbers stay numbers, so parameters can be compared with 47
    // rather than "47".
    std::vector<test::RecordedEvent> Events(const std::string& name) const {
        std::vector<test::RecordedEvent> events = GameEvents("engine");
        std::erase_if(events, [&](const test::RecordedEvent& event) { return event.name != name; });
        return events;
    }

    DateTimeModule* _module = nullptr;
    std::vector<int> _started;
    engine::Subscription _streakSubscription;
    std::optional<std::string> _savedTz;
};

TEST_F(DateTimeModuleTest, FirstStartRecordsTodayAndStoresNoVisitUntilThePause) {
    const engine::DateTime start(2026, 12, 22, 23, 30, 0);  // already the 23rd in Berlin
    SetNow(start);
    Boot();
    // The day is the local one: 23:30 UTC is 00:30 on the 23rd in Berlin.
    EXPECT_EQ(StoredLastDay(), engine::DateTime(2026, 12, 23));
    EXPECT_EQ(_module->ConsecutiveDays(), 0);
    EXPECT_EQ(_module->CurrentSession().StartTimeUTC, start);
    EXPECT_FALSE(StorageModule::HasKey(DateTimeModule::LAST_SESSION));

    // Three days would be far past the longest break, so a resume that was handled would leave a
    // trace.
    SetNow(start.AddDays(3));
    _module->OnApplicationPause(false);  // a resume delivered right after the cold start
    EXPECT_FALSE(StorageModule::HasKey(DateTimeModule::LAST_SESSION))
        << "a resume before any pause does nothing";
    EXPECT_THAT(Events("session_finished"), IsEmpty());

    SetZone("Asia/Kolkata");
    Pause(start.AddDays(3).AddSeconds(5));
    // The zone is the one at the pause, not the one at the start, and the visit still begins at
    // the cold start.
    EXPECT_EQ(StoredSession(), Visit(start, start.AddDays(3).AddSeconds(5), "Asia/Kolkata"));
}

TEST_F(DateTimeModuleTest, PauseAndQuitBothSaveTheLastInteraction) {
    const engine::DateTime start(2026, 12, 22, 10, 0, 0);
    SetNow(start);
    Boot();
    Pause(start.AddSeconds(60));
    EXPECT_EQ(StoredSession().LastActivityTimeUTC, start.AddSeconds(60));
    Resume(start.AddSeconds(90));
    // No pause comes before the quit, so the 600 s can only have been saved by the quit itself.
    SetNow(start.AddSeconds(600));
    // Called directly: here the store, made first, would take its quit before the tracker does.
    _module->OnApplicationQuit();
    EXPECT_EQ(StoredSession(), Visit(start, start.AddSeconds(600), "Europe/Berlin"));
}

TEST_F(DateTimeModuleTest, BreaksOfUpToThirtyMinutesContinueTheVisit) {
    const engine::DateTime start(2026, 12, 22, 10, 0, 0);
    SetNow(start);
    Boot();
    engine::DateTime at = start;
    // The pauses fall at 10:02, 10:04 and 10:35, the resumes at 10:02, 10:33 and 11:05. The last
    // break is exactly 30 minutes and still continues the visit, and each resume moves the last
    // activity on while the start stays at 10:00.
    for (double breakSeconds : {0.0, 29 * 60.0, 30 * 60.0}) {
        at = at.AddSeconds(120);
        Pause(at);
        at = at.AddSeconds(breakSeconds);
        Resume(at);
        EXPECT_EQ(StoredSession(), Visit(start, at, "Europe/Berlin")) << breakSeconds;
    }
    EXPECT_THAT(Events("session_finished"), IsEmpty());
}

TEST_F(DateTimeModuleTest, ABreakOfThirtyMinutesAndOneSecondReportsTheVisitInItsOwnZoneAndStartsANewOne) {
    const engine::DateTime start(2026, 12, 22, 8, 15, 30);
    // The visit lasts 47 min 59.5 s, ending at 09:03:29.5 UTC. The report cuts both down instead
    // of rounding: 47 minutes and 09:03:29.
    const engine::DateTime paused = start.AddSeconds(47 * 60 + 59.5);
    SetNow(start);
    Boot();
    SetZone("Asia/Kolkata");  // the zone at the last interaction is the visit's zone
    Pause(paused);
    SetZone("America/New_York");
    const engine::DateTime resumed = paused.AddSeconds(30 * 60 + 1);
    Resume(resumed);

    const std::vector<test::RecordedEvent> finished = Events("session_finished");
    ASSERT_EQ(finished.size(), 1u);
    // The local start is an hour of the day in the visit's own zone: 08:15:30 UTC is 13:45:30 in
    // Kolkata, hence 13. New York would give 3.
    EXPECT_EQ(finished[0].params, nlohmann::json({{"session_start_local_time", 13},
                                                  {"session_duration_minutes", 47},
                                                  {"start_time_utc", "2026-12-22T08:15:30"},
                                                  {"last_activity_time_utc", "2026-12-22T09:03:29"}}));
    // The new visit begins and was last active at the moment of the resume, in the zone of that
    // moment.
    EXPECT_EQ(StoredSession(), Visit(resumed, resumed, "America/New_York"));
    EXPECT_EQ(_module->CurrentSession(), StoredSession());
}

struct DaysCase {
    int lastDayOffset;  // days from today (local) to the stored last consecutive day
    int streak;         // after the resume, from a streak of 3
    std::vector<int> started;
};

class DateTimeModuleDaysTest : public DateTimeModuleTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(DateTimeModuleDaysTest, AVisitEndingOnTheNextLocalDayCountsItAndALongerGapResetsTheStreak) {
    const DaysCase& c = GetParam();
    const engine::DateTime now(2026, 12, 22, 23, 30, 0);  // 00:30 on the 23rd in Berlin
    const engine::DateTime today(2026, 12, 23);
    const engine::DateTime lastDay = today.AddDays(c.lastDayOffset);
    // Stored before Boot, so the tracker loads a streak of 3 when it starts.
    StorageModule::SetValue<int>(DateTimeModule::CONSECUTIVE_DAYS, 3);
    StorageModule::SetValue<int64_t>(DateTimeModule::LAST_CONSECUTIVE_DAY, lastDay.Ticks());
    SetNow(now);
    Boot();
    // A resume does nothing without a pause before it. This one stores a visit of its own, which
    // the next line replaces with one that ended an hour ago, long enough to be finished.
    Pause(now);
    StorageModule::SetValue(DateTimeModule::LAST_SESSION,
                            Visit(now.AddSeconds(-7200), now.AddSeconds(-3600), "Europe/Berlin"));
    Resume(now);

    EXPECT_EQ(_module->ConsecutiveDays(), c.streak);
    EXPECT_EQ(_started, c.started);
    const std::vector<test::RecordedEvent> counted = Events("consecutive_days");
    ASSERT_EQ(counted.size(), c.started.size());
    if (!counted.empty()) {
        EXPECT_EQ(counted[0].params, nlohmann::json({{"days", c.started[0]}}));
    }
    // A last day in the past moves to today even when the streak is reset; today or a later day is
    // left as it was.
    EXPECT_EQ(StoredLastDay(), c.lastDayOffset < 0 ? today : lastDay);
    // The visit is reported in every case, whatever happens to the streak.
    EXPECT_EQ(Events("session_finished").size(), 1u);
}

// A gap of one day turns 3 into 4 and announces it. Longer gaps give 0, not 1, and announce
// nothing. A last day of today or tomorrow leaves the 3 alone.
INSTANTIATE_TEST_SUITE_P(Gaps, DateTimeModuleDaysTest,
                         ::testing::Values(DaysCase{-1, 4, {4}}, DaysCase{-2, 0, {}}, DaysCase{-30, 0, {}},
                                           DaysCase{0, 3, {}}, DaysCase{1, 3, {}}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so the direction is
                             // spelled out: -2 gives "LastDay2DaysAgo" and 1 gives
                             // "LastDay1DaysAhead".
                             const int offset = info.param.lastDayOffset;
                             if (offset == 0) return std::string("LastDayToday");
                             const std::string days = std::to_string(std::abs(offset));
                             return offset < 0 ? "LastDay" + days + "DaysAgo"
                                               : "LastDay" + days + "DaysAhead";
                         });

TEST_F(DateTimeModuleTest, AColdStartTakesOverTheStoredVisitWithoutReportingIt) {
    const engine::DateTime start(2026, 12, 20, 9, 0, 0);
    const SessionContainer stored = Visit(start, start.AddSeconds(600), "Europe/Berlin");
    StorageModule::SetValue(DateTimeModule::LAST_SESSION, stored);
    StorageModule::SetValue<int64_t>(DateTimeModule::LAST_CONSECUTIVE_DAY,
                                     engine::DateTime(2026, 12, 20).Ticks());
    const engine::DateTime now(2026, 12, 22, 12, 0, 0);
    SetNow(now);
    Boot();
    // The stored visit ended two days earlier, yet a cold start does not measure that break; it
    // simply carries on with the visit.
    EXPECT_EQ(_module->CurrentSession(), stored);
    EXPECT_EQ(StoredLastDay(), engine::DateTime(2026, 12, 20)) << "an existing last day is kept";

    Pause(now.AddSeconds(30));
    // The start is still the 20th, so this one visit now spans both launches.
    EXPECT_EQ(StoredSession(), Visit(start, now.AddSeconds(30), "Europe/Berlin"));
    EXPECT_THAT(Events("session_finished"), IsEmpty());
}

TEST_F(DateTimeModuleTest, AnUnknownZoneSkipsOnlyTheReport) {
    const engine::DateTime now(2026, 12, 22, 12, 0, 0);
    // Yesterday as the last day means the resume should count a day, which shows that the streak
    // goes on after the failed report.
    StorageModule::SetValue<int64_t>(DateTimeModule::LAST_CONSECUTIVE_DAY,
                                     engine::DateTime(2026, 12, 21).Ticks());
    SetNow(now);
    Boot();
    Pause(now);
    StorageModule::SetValue(DateTimeModule::LAST_SESSION,
                            Visit(now.AddSeconds(-7200), now.AddSeconds(-3600), "Mars/Olympus_Mons"));
    Resume(now);

    EXPECT_EQ(Logged().Count(engine::LogLevel::Error,
                             "DateTimeModule.HandlePreviousSession: The time zone ID 'Mars/Olympus_Mons'"),
              1);
    EXPECT_THAT(Events("session_finished"), IsEmpty());
    // No streak was stored, so the count goes from 0 to 1.
    EXPECT_THAT(_started, ElementsAre(1));
    EXPECT_EQ(StoredSession(), Visit(now, now, "Europe/Berlin"));
}

}  // namespace
}  // namespace Orvex

/*
 * Keeps one stored visit record and a stored streak of local calendar days. Pausing or quitting
 * stamps the record with the time and zone; resuming compares that stamp with the clock. A short
 * break continues the visit, while a longer one reports it, checks the streak and starts a new
 * record, in that order. The streak is therefore looked at only when a visit has timed out. Init
 * has to run first, since it loads the record that the notifications work on.
 */
#include "game/services/DateTimeModule.h"

#include "engine/runtime/Log.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/TimeZone.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {
namespace {

constexpr int64_t kTicksPerMinute = engine::TimeSpan::kTicksPerSecond * 60;

// The sortable form: 2026-12-22T10:00:00.
std::string SortableText(engine::DateTime time) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(),
                       time.Hour(), time.Minute(), time.Second());
}

engine::DateTime StoredLastConsecutiveDay() {
    return engine::DateTime(StorageModule::GetValue<int64_t>(DateTimeModule::LAST_CONSECUTIVE_DAY,
                                                             engine::DateTime::MinValue().Ticks()));
}

void StoreLastConsecutiveDay(engine::DateTime day) {
    StorageModule::SetValue<int64_t>(DateTimeModule::LAST_CONSECUTIVE_DAY, day.Ticks());
}

}  // namespace

void DateTimeModule::Init() {
    // A stored visit is taken over as it is: whether it has timed out is the resume's question.
    _currentSession =
        StorageModule::GetValue<SessionContainer>(LAST_SESSION, SessionContainer(engine::DateTime::UtcNow()));
    // A missing day reads as the minimum date, which the first check would take for a long gap, so
    // play on the second day would not count.
    if (!StorageModule::HasKey(LAST_CONSECUTIVE_DAY)) StoreLastConsecutiveDay(LocalToday());
    _initialized = true;
}

int DateTimeModule::ConsecutiveDays() const {
    return StorageModule::GetValue<int>(CONSECUTIVE_DAYS, 0);
}

void DateTimeModule::OnApplicationPause(bool paused) {
    // Before Init the current visit is still the zero record, and saving it would overwrite the
    // stored one.
    if (!_initialized) return;
    paused ? SaveLastInteraction() : HandlePreviousSession();
}

void DateTimeModule::OnApplicationQuit() {
    if (_initialized) SaveLastInteraction();
}

void DateTimeModule::SaveLastInteraction() {
    _currentSession.LastActivityTimeUTC = engine::DateTime::UtcNow();
    // Kept with the visit so that its start hour is later reported in the zone the player was in,
    // even if the device has moved since.
    _currentSession.TimeZoneID = LocalTimeZoneId();
    StorageModule::SetValue(LAST_SESSION, _currentSession);
}

void DateTimeModule::HandlePreviousSession() {
    if (!StorageModule::HasKey(LAST_SESSION)) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    const SessionContainer stored =
        StorageModule::GetValue<SessionContainer>(LAST_SESSION, SessionContainer(now));
    // Exactly 30 minutes still continues the visit: after a pause at 10:00:00, a resume at
    // 10:30:00 keeps it and one at 10:31:00 ends it. A clock set back gives a negative break,
    // which also continues it.
    if (now - stored.LastActivityTimeUTC <= engine::TimeSpan::FromSeconds(SESSION_TIMEOUT_MINUTES * 60.0)) {
        SaveLastInteraction();
        return;
    }
    SendSessionFinished(stored);
    CheckConsecutiveDays();
    StartNewSession();
}

// An unknown zone id only skips the event; the caller still checks the streak and starts a new
// visit.
void DateTimeModule::SendSessionFinished(const SessionContainer& session) const {
    std::string error;
    const std::optional<platform::TimeZone> zone =
        platform::TimeZone::FindSystemTimeZoneById(session.TimeZoneID, &error);
    if (!zone) {
        engine::Log::Error("DateTimeModule.HandlePreviousSession: " + error, this);
        return;
    }
    // The duration runs to the last saved interaction, so the break itself is not included, and
    // part minutes are cut off: 12 minutes 50 seconds is sent as 12.
    const Payload payload = {
        {"session_start_local_time", zone->ToLocal(session.StartTimeUTC).Hour()},
        {"session_duration_minutes",
         static_cast<int>((session.LastActivityTimeUTC - session.StartTimeUTC).Ticks() / kTicksPerMinute)},
        {"start_time_utc", SortableText(session.StartTimeUTC)},
        {"last_activity_time_utc", SortableText(session.LastActivityTimeUTC)},
    };
    if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) {
        analytics->SendEvent(SESSION_FINISHED_EVENT, payload);
    }
}

void DateTimeModule::CheckConsecutiveDays() {
    const engine::DateTime today = LocalToday();
    if (StoredLastConsecutiveDay() > today.AddDays(1)) {
        // A clock set forward marked it: taken as a clock error, so the streak can count again.
        engine::Log::Warning(
            "DateTimeModule: the last consecutive day is more than a day ahead of the clock; "
            "reset to today",
            this);
        StoreLastConsecutiveDay(today);
        return;
    }
    // Both values are local midnights, so the difference is in whole days. From 3 March, 4 March
    // gives 1 and a streak of 2 becomes 3; 6 March gives 3 and the streak falls to 0.
    const int days = (today - StoredLastConsecutiveDay()).Days();
    // Covers the same day and also a mark one day ahead, as after travel to a zone further west;
    // the mark then stays where it is.
    if (days < 1) return;
    if (days > 1) {
        StorageModule::SetValue<int>(CONSECUTIVE_DAYS, 0);
    } else {
        const int streak = ConsecutiveDays() + 1;
        // Stored before the event fires, so a handler that calls ConsecutiveDays() reads the new
        // length.
        StorageModule::SetValue<int>(CONSECUTIVE_DAYS, streak);
        if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) {
            analytics->SendEvent(CONSECUTIVE_DAYS_EVENT, "days", streak);
        }
        ConsecutiveDayStarted.Invoke(streak);
    }
    StoreLastConsecutiveDay(today);
}

void DateTimeModule::StartNewSession() {
    _currentSession = SessionContainer(engine::DateTime::UtcNow());
    // Saved at once, so the finished visit is replaced in storage and a later resume cannot report
    // it again.
    StorageModule::SetValue(LAST_SESSION, _currentSession);
}

// The zone is applied before the time is cut off: 23:30 UTC in a zone two hours ahead is 01:30, so
// the next date counts as today.
engine::DateTime DateTimeModule::LocalToday() {
    return platform::TimeZone::Local().ToLocal(engine::DateTime::UtcNow()).Date();
}

}  // namespace Orvex

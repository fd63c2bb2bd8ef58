/*
 * Writes reminders to the event log as they are scheduled or cancelled. The fire time is the
 * current UTC time plus the delay, so 3600 gives one hour ahead.
 */
#include "sdk/Notifications.h"

#include "engine/runtime/DateTime.h"
#include "sdk/EventLog.h"

namespace sdk {

void Notifications::Schedule(const std::string& title, const std::string& message, double delaySeconds) {
    const std::string fireTime = engine::DateTime::UtcNow().AddSeconds(delaySeconds).ToIsoString();
    EventLog::Record("notifications", "schedule",
                     {{"title", title}, {"message", message}, {"fire_time", fireTime}});
}

void Notifications::CancelAll() {
    EventLog::Record("notifications", "cancel_all");
}

}  // namespace sdk

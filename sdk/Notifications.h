#pragma once

#include <string>

namespace sdk {

// Local notifications, recorded under the sink "notifications". One reminder is kept: scheduling
// replaces the previous one.
class Notifications {
public:
    // Schedules a reminder to fire `delaySeconds` from now (the event "schedule").
    static void Schedule(const std::string& title, const std::string& message, double delaySeconds);
    // Cancels the pending reminder, if any (the event "cancel_all").
    static void CancelAll();
};

}  // namespace sdk

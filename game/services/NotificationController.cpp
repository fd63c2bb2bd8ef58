/*
 * Leaves the player one randomly worded reminder when the app is paused or quits, and withdraws it
 * when the app resumes.
 */
#include "game/services/NotificationController.h"

#include "engine/runtime/Random.h"
#include "sdk/Notifications.h"

namespace Zentrik {

// The table is built on the first call and then shared, so the returned reference stays usable
// after the call.
const std::array<NotificationMassage, 5>& NotificationController::Massages() {
    // The face-palm is followed by an invisible zero-width joiner, as the text was written.
    static const std::array<NotificationMassage, 5> massages = {{
        {"Boring day?\U0001F926\u200D", "Perfect time to train your skill!"},
        {"What's up?!\U0001F92A", "Complete level and discover new toys!"},
        {"Hey!\U0001F44B", " Time to grab new toys"},
        {"Having a though day?\U0001F62A", "Beat your highscore !"},
        {"Come to collect coins!\U0001F609", " Your earnings are now available!"},
    }};
    return massages;
}

NotificationMassage NotificationController::ChooseMassage() const {
    const auto& massages = Massages();
    // The upper bound handed over is the table's size, 5, so Range must exclude it: index 4 is the
    // last entry.
    return massages[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(massages.size())))];
}

void NotificationController::ScheduleReminder() const {
    const NotificationMassage massage = SetUpNotifications();
    sdk::Notifications::Schedule(massage.Title, massage.Message, kReminderDelaySeconds);
}

void NotificationController::OnApplicationPause(bool paused) {
    if (paused) {
        ScheduleReminder();
    } else {
        // ScheduleReminder keeps no handle to what it scheduled, so a single reminder could not be
        // picked out here.
        sdk::Notifications::CancelAll();
    }
}

void NotificationController::OnApplicationQuit() {
    ScheduleReminder();
}

}  // namespace Zentrik

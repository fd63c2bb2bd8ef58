#pragma once

#include "engine/runtime/Component.h"
#include "game/services/NotificationMassage.h"

#include <array>

namespace Zentrik {

// Chooses the reminder's text whenever the app goes to the background or quits, and schedules it as a
// local notification a day later; coming back cancels it.
class NotificationController : public engine::Component {
public:
    static constexpr double kReminderDelaySeconds = 24.0 * 60.0 * 60.0;
    // The five reminders, one picked uniformly at random.
    static const std::array<NotificationMassage, 5>& Massages();

    void Init() {}
    // A new reminder with a random pair of the table.
    NotificationMassage ChooseMassage() const;
    NotificationMassage SetUpNotifications() const { return ChooseMassage(); }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ScheduleReminder() const;
};

}  // namespace Zentrik

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Event.h"
#include "game/services/SessionContainer.h"

namespace Orvex {

// Tracks the player's visits to the app for analytics. A visit goes on through breaks in the
// background of up to 30 minutes; a resume after a longer break reports the finished visit and counts
// consecutive calendar days of play. Started once by the boot sequence, then driven by the
// application's pause, resume and quit notifications.
class DateTimeModule : public engine::Component {
public:
    static constexpr const char* LAST_SESSION = "LastSession";
    static constexpr const char* SESSION_FINISHED_EVENT = "session_finished";
    static constexpr double SESSION_TIMEOUT_MINUTES = 30.0;
    // A local date at midnight, stored as its ticks.
    static constexpr const char* LAST_CONSECUTIVE_DAY = "LastConsecutiveDay";
    // Spelled so: the daily bonus keeps its own "ConsecutiveDays".
    static constexpr const char* CONSECUTIVE_DAYS = "ConscutiveDays";
    static constexpr const char* CONSECUTIVE_DAYS_EVENT = "consecutive_days";

    // Takes over the stored visit (or starts one now) and records today as the first day if none is.
    // Notifications that arrive before it are ignored.
    void Init();
    // The current streak of consecutive days (stored, 0 when none).
    int ConsecutiveDays() const;
    // Fired with the new streak length when a consecutive day is counted.
    engine::Event<int> ConsecutiveDayStarted;
    // The visit in progress; the zero record before Init.
    const SessionContainer& CurrentSession() const { return _currentSession; }

    // Pausing saves the last interaction; resuming ends the stored visit if it has timed out.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SaveLastInteraction();
    void HandlePreviousSession();
    void SendSessionFinished(const SessionContainer& session) const;
    void CheckConsecutiveDays();
    void StartNewSession();
    // Midnight of today in the device's zone.
    static engine::DateTime LocalToday();

    SessionContainer _currentSession;
    bool _initialized = false;
};

}  // namespace Orvex

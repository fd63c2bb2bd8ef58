#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// Keeps the streak of consecutive days of play (UTC calendar days) in the storage module; brought up
// at start-up and read by the daily bonus screen.
class DailyBonus : public engine::Component {
public:
    static constexpr const char* FirstLaunchKey = "FirstLaunch";
    static constexpr const char* LastDailyTimeKey = "LastDailyTime";
    static constexpr const char* ConsecutiveDaysKey = "ConsecutiveDays";
    static constexpr const char* ExConsecutiveDaysKey = "ExConsecutiveDays";

    // Marks the first launch, then updates the streak; a broken streak also forgets the day the bonus
    // screen was last shown for.
    void Init();
    // The stored streak length; -1 before the first update.
    int GetDaysCount() const;

    // The streak update shared with the played-days counter: counts today once, grows the streak
    // on the next calendar day, restarts it at 1 after a missed day (and, with `forgetShownDay`,
    // sets "ExConsecutiveDays" to -1).
    static void UpdateStreak(bool forgetShownDay);

private:
    bool _isInitialized = false;
};

}  // namespace Zentrik

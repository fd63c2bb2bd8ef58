/*
 * Counts consecutive UTC days of play from a stored midnight mark and a stored streak length. Each
 * update compares the mark with the clock, then leaves the streak, extends it or restarts it.
 */
#include "game/services/DailyBonus.h"

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "game/services/StorageModule.h"

namespace Zentrik {

using Orvex::StorageModule;

void DailyBonus::Init() {
    // Has to come before the update, which treats a missing first-launch key as a first day and
    // would restart the streak at 1.
    if (!StorageModule::HasKey(FirstLaunchKey)) StorageModule::SetValue<int>(FirstLaunchKey, 1);
    UpdateStreak(true);
}

int DailyBonus::GetDaysCount() const {
    return StorageModule::GetValue<int>(ConsecutiveDaysKey, -1);
}

void DailyBonus::UpdateStreak(bool forgetShownDay) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    const int64_t today = now.Date().Ticks();
    int64_t last = StorageModule::GetValue<int64_t>(LastDailyTimeKey, -1);
    if (last == -1 || !StorageModule::HasKey(FirstLaunchKey)) {
        last = today;
        StorageModule::SetValue<int64_t>(LastDailyTimeKey, today);
        StorageModule::SetValue<int>(ConsecutiveDaysKey, 1);
    }
    if (last > now.AddDays(1).Ticks()) {
        // Marked by a clock set forward: waiting for real time to catch up would lock the bonus for years.
        engine::Log::Warning(
            engine::Log::Format("DailyBonus: the last daily mark {0} is more than a day ahead of the clock; "
                                "taken as a clock error "
                                "and reset to today",
                                engine::DateTime(last).ToIsoString()));
        // The streak length is kept; with the mark back at today, the next calendar day extends
        // it.
        StorageModule::SetValue<int64_t>(LastDailyTimeKey, today);
        return;
    }
    // The mark is a midnight, so this counts calendar days. With a mark of 3 May 00:00, 4 May
    // 00:10 gives 1 and extends the streak, while 5 May 23:00 gives 2 and restarts it.
    const int days = (now - engine::DateTime(last)).Days();
    if (days <= 0) return;
    StorageModule::SetValue<int64_t>(LastDailyTimeKey, today);
    if (days == 1) {
        StorageModule::SetValue<int>(ConsecutiveDaysKey,
                                     StorageModule::GetValue<int>(ConsecutiveDaysKey, 0) + 1);
        return;
    }
    StorageModule::SetValue<int>(ConsecutiveDaysKey, 1);
    if (forgetShownDay) StorageModule::SetValue<int>(ExConsecutiveDaysKey, -1);
}

}  // namespace Zentrik
